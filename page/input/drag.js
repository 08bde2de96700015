// input/drag
