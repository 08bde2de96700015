// The modal dialog panel (new game, how to play, the win) and the short notice at the bottom.

let notice; // the pending timer that empties the notice

const helpText = "Build each suit from ace to king in the four upper piles.<p>Stack cards below in descending order, alternating red and black. Only kings can fill empty columns.</p>Drag a card or stack until the destination glows gold, then release. You can also tap a card and then its destination. Double-tap to send a card up. Tap the deck to draw or recycle.<p>Earn 10 points for sending a card up and 5 for revealing a card or moving from the waste to a column. Bringing a card back down costs 15.</p>";

// Fills the panel with a title and a message, both markup, and opens it. Every panel but the help
// offers a new game of either variant, the current one in gold.
function menu(title, msg, help = false) {
  panel.innerHTML = `<h2>${title}</h2>${msg}`;
  describe();
  if (!help) {
    for (const d of [1, 3]) add("New game · Draw " + d, () => start(deal(d)), d === g.draw ? "gold" : "");
  }
  add(help ? "Got it" : "Close");
  panel.showModal();
}

// Names the panel by its heading and describes it by its message, so that a screen reader reads
// both when the panel opens.
function describe() {
  const [heading, ...message] = panel.childNodes;
  panel.setAttribute("aria-label", heading.textContent);
  panel.setAttribute("aria-description", message.map(n => n.textContent).join(" "));
}

// Appends a button that closes the panel and then runs its action, if it has one.
function add(label, fn, style = "") {
  const button = document.createElement("button");
  button.textContent = label;
  button.className = style;
  button.onclick = () => {
    panel.close();
    if (fn) fn();
  };
  panel.append(button);
}

// Shows a notice for 2400 ms; a newer notice replaces it at once.
function tell(t) {
  const out = $("output");
  clearTimeout(notice);
  out.textContent = t;
  notice = setTimeout(() => {
    out.textContent = "";
  }, 2400);
}

// Announces a won game with its moves, the time as shown, and its points, and celebrates it around
// the dialog, which opens at once.
function win() {
  const time = $("#time").textContent;
  say(`You won! ${g.moves} moves, ${time}, ${g.score} points`);
  menu("You won!", `${g.moves} moves · ${time} · ${g.score} points`);
  celebrate();
}
