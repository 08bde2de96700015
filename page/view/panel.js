// The modal dialog panel and the short notice at the bottom.

/* global $, panel -- view/dom.js */
/* global say, hush -- view/speech.js */

let notice; // the pending timer that empties the notice
const panelWordsDelay = 400; // ms from a panel's opening to its own spoken words: a screen reader
                           // must have seen the panel's live region empty before its words come

// The help's text as markup: the rules and play by pointer.
const helpText = "Build each suit from ace to king in the four upper piles.<p>Stack cards below in descending order, alternating red and black. Only kings can fill empty columns.</p>Drag a card or stack until the destination glows gold, then release. You can also tap a card and then its destination. Double-tap to send a card up. Tap the deck to draw or recycle.<p>Earn 10 points for sending a card up and 5 for revealing a card or moving from the waste to a column. Bringing a card back down costs 15.</p>";
// Keyboard play in words, the most used keys first, which the help adds to its description for
// assistive technology.
const helpKeys = "With the keyboard, Tab to the board. Arrows move over it; 1 to 7 go to a column's top card, and again to its lowest face-up card; w, s and f go to the waste, the stock and the home piles; Home and End go to a column's ends. Enter or Space draws, picks up a card with the cards on it, or puts them down. m moves a card where it fits, u sends it home, z undoes, h shows a hint, n goes where the selected card fits, and Escape drops the selection. Shift+S reads the whole board, Shift+1 to 7, W or F a pile. Shift+U finishes once every card can go home. The question mark says the keys again.";

// Fills the panel with a title and a message, both markup, described with `more` words besides,
// with the given buttons, each [label, action, style, name], and last one labelled `closing` that
// only closes it; then opens it at its top. The live region is emptied first: the page behind the
// open panel is hidden from assistive technology, and whatever the region held would be read again
// as news when it comes back. Buttons that deal a new game stand in a toolbar with the closing one:
// on a toolbar's button Orca keeps passing keys to the page, as on the board, where a new deal or
// the closing gives the focus back, and which it may take back silently, in the mode it had.
function showPanel(title, msg, more, buttons, closing) {
  panel.innerHTML = `<h2>${title}</h2>${msg}`;
  describe(more);
  const row = buttons.length ? buttonRow() : panel;
  for (const [label, fn, style, spoken] of buttons) add(label, fn, style, spoken, row);
  add(closing, null, "", "", row);
  hush();
  panel.showModal();
  panel.scrollTop = 0; // a panel taller than the window is read from its title, not from the focused button
}

// The panel's row of buttons, as a toolbar laid out from top to bottom.
function buttonRow() {
  const row = document.createElement("div");
  row.setAttribute("role", "toolbar");
  row.setAttribute("aria-orientation", "vertical");
  panel.append(row);
  return row;
}

// Names the panel by its heading and describes it by its message and any more words, so that a
// screen reader reads them when the panel opens; a middle dot that parts figures is read as a comma.
function describe(more) {
  const [heading, ...message] = panel.childNodes;
  panel.setAttribute("aria-label", heading.textContent);
  panel.setAttribute("aria-description", [...message.map(n => n.textContent), more].join(" ").trim().replaceAll(" · ", ", "));
}

// Appends a button that closes the panel and then runs its action, if it has one; `spoken`, if
// given, is what assistive technology reads instead of the label; it goes into `row`. The gold
// button, the current game's, takes the focus as the panel opens, so that Enter continues the
// variant.
function add(label, fn, style = "", spoken = "", row = panel) {
  const button = document.createElement("button");
  button.textContent = label;
  button.className = style;
  button.autofocus = style === "gold";
  if (spoken) button.setAttribute("aria-label", spoken);
  button.onclick = () => {
    panel.close();
    if (fn) fn();
  };
  row.append(button);
}

// Shows a notice for 2400 ms, and speaks it; a newer notice replaces it at once.
function tell(t) {
  const out = $("output");
  clearTimeout(notice);
  out.textContent = t;
  say(t);
  notice = setTimeout(() => {
    out.textContent = "";
  }, 2400);
}

// Speaks words from a live region of the open panel's own, shortly after it opened, ending with the
// name of the button that has the focus: the page's region is hidden behind the open panel, and a
// screen reader that was on the board may announce the panel's opening, and its button, silently.
function panelSays(words) {
  const region = document.createElement("p");
  region.className = "unseen";
  region.setAttribute("aria-live", "polite");
  panel.append(region);
  setTimeout(() => {
    const button = document.activeElement;
    region.textContent = panel.contains(button) ? `${words}. ${button.getAttribute("aria-label") || button.textContent} button` : words;
  }, panelWordsDelay);
}
