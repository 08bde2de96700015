// The modal dialog panel (new game, how to play, the win) and the short notice at the bottom.

let notice; // the pending timer that empties the notice
const winWordsDelay = 400; // ms from the win dialog's opening to its spoken words: a screen reader
                           // must have seen the dialog's live region empty before its words come

// The help's text as markup: the rules and play by pointer.
const helpText = "Build each suit from ace to king in the four upper piles.<p>Stack cards below in descending order, alternating red and black. Only kings can fill empty columns.</p>Drag a card or stack until the destination glows gold, then release. You can also tap a card and then its destination. Double-tap to send a card up. Tap the deck to draw or recycle.<p>Earn 10 points for sending a card up and 5 for revealing a card or moving from the waste to a column. Bringing a card back down costs 15.</p>";
// Keyboard play in words, which the help adds to its description for assistive technology.
const helpKeys = "With the keyboard, Tab to the board and move over the piles and the face-up cards with the arrow keys. Enter or Space draws from the stock, selects a card with the cards on it, or moves the selection onto the pile there. u sends a card home, z undoes, h gives a hint, and Escape clears the selection.";

// Fills the panel with a title and a message, both markup, and opens it. Every panel but the help
// offers a new game of either variant, the current one in gold and named as current. The live
// region is emptied first: the page behind the open panel is hidden from assistive technology,
// and whatever the region held would be read again as news when it comes back.
function menu(title, msg, help = false) {
  panel.innerHTML = `<h2>${title}</h2>${msg}`;
  describe(help ? helpKeys : "");
  if (!help) {
    for (const d of [1, 3]) {
      const now = d === g.draw;
      add("New game · Draw " + d, () => newDeal(d), now ? "gold" : "", `New game, Draw ${d}${now ? ", current" : ""}`);
    }
  }
  add(help ? "Got it" : "Close");
  hush();
  panel.showModal();
}

// Deals a new game of variant d, gives the board the focus and says so: the game is played on
// the board, and a screen reader there takes the arrow keys as the page's. The sentence comes last,
// after any the board's focus brings.
function newDeal(d) {
  start(deal(d));
  board.focus();
  say(`new game, Draw ${d}, ${cardCount(g.p[12].length)} in the stock`);
}

// Names the panel by its heading and describes it by its message and any more words, so that a
// screen reader reads them when the panel opens; a middle dot that parts figures is read as a comma.
function describe(more) {
  const [heading, ...message] = panel.childNodes;
  panel.setAttribute("aria-label", heading.textContent);
  panel.setAttribute("aria-description", [...message.map(n => n.textContent), more].join(" ").trim().replaceAll(" · ", ", "));
}

// Appends a button that closes the panel and then runs its action, if it has one; name, if given,
// is what assistive technology reads instead of the label.
function add(label, fn, style = "", name = "") {
  const button = document.createElement("button");
  button.textContent = label;
  button.className = style;
  if (name) button.setAttribute("aria-label", name);
  button.onclick = () => {
    panel.close();
    if (fn) fn();
  };
  panel.append(button);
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

// Announces a won game with its moves, the time as shown, and its points, and celebrates it around
// the dialog, which opens at once. The dialog shows the figures, and a live region of its own speaks
// them once it is open: the page's region is hidden behind the open dialog, and a screen reader
// that was on the board may announce the dialog's opening silently.
function win() {
  const time = $("#time").textContent, region = document.createElement("p");
  const words = `You won! ${g.moves} moves, ${time}, ${g.score} points`;
  menu("You won!", `${g.moves} moves · ${time} · ${g.score} points`);
  region.className = "unseen";
  region.setAttribute("aria-live", "polite");
  panel.append(region);
  setTimeout(() => {
    region.textContent = words;
  }, winWordsDelay);
  celebrate();
}
