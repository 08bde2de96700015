// input/controls
