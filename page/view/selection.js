// view/selection
