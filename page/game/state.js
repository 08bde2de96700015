// game/state
