// game/save
