// game/cards
