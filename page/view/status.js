// view/status
