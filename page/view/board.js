// view/board
