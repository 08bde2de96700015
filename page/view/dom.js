// view/dom
