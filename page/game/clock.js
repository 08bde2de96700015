// game/clock
