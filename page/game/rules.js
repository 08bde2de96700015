// game/rules
