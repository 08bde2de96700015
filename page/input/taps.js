// input/taps
