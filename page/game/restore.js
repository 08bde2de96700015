// game/restore
