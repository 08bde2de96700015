// view/panel
