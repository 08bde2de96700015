// True when the player asked the system for less motion (Windows' "Show animations" off).
function reducedMotion() {
  return matchMedia("(prefers-reduced-motion: reduce)").matches;
}
