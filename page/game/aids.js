// game/aids
