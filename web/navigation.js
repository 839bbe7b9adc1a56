// The browser's Back and the keyboard, given to the app as its native build has them.

// KeyboardEvent.key values the app names otherwise. The native app gets SDL's key names
// (SDL_GetKeyName), with a printable key as its lower-case character; so does the page.
const KEY_NAMES = {
  ArrowLeft: "Left",
  ArrowRight: "Right",
  ArrowUp: "Up",
  ArrowDown: "Down",
  Enter: "Return",
  Esc: "Escape",
  Spacebar: " ",
  BrowserBack: "AC Back",
  GoBack: "AC Back",
};
// Keys the page itself would act on (scrolling); the app takes them instead.
const OWN_KEYS = new Set([" ", "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End"]);

// The app's name of the key, or null for one it has no name for (modifiers, dead keys, IME).
export function appKeyName(key) {
  if (Object.hasOwn(KEY_NAMES, key)) return KEY_NAMES[key];
  if ([...key].length === 1) return key.toLowerCase();
  if (/^(F[0-9]{1,2}|Escape|Backspace|Tab|Delete|Insert|PageUp|PageDown|Home|End)$/.test(key)) return key;
  return null;
}

// Where typing belongs to the page: a text field, or a panel of the page's own (the tab lock).
function typingElsewhere(target) {
  if (!(target instanceof Element)) return false;
  return target.closest("input, textarea, select, [contenteditable=''], [contenteditable=true], .page-panel") !== null;
}

// Hands key presses to send(name). Shortcuts with Ctrl, Meta or Alt stay the browser's.
export function listenForKeys(send) {
  window.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing || typingElsewhere(e.target)) return;
    const name = appKeyName(e.key);
    if (name === null) return;
    if (OWN_KEYS.has(name)) e.preventDefault();
    send(name);
  });
}

const LEVEL = "examBackLevel";  // history.state of our entries: how far above the page's own

// History entries above the page's own, one for each Back that keeps the user in the app, so
// that the browser's Back (Android's Back) does the app's Back; where the app's Back would end
// it (the start screen's choice) none is left and Back leaves the site. Entries are added only
// as the app opens something, that is after a tap of the user's: Chrome's Back skips the
// entries of a page that adds one without a user activation since its last Back.
// backs(): how many Backs stay in the app (-1: not known now); back(): delivers one, runs a frame.
export class BackHistory {
  constructor({ backs, back }) {
    this.backs = backs;
    this.back = back;
    this.dropping = null;  // the level our own history.go() goes to; its popstate is ours
    this.delivering = false;  // the frames of the app's Backs run: no entry changes meanwhile
    if (history.state?.[LEVEL]) {
      // Reloaded on one of our entries: the app starts again on its choice, so this one is the
      // page's own (the entries below it belonged to the page before).
      history.replaceState(null, "");
    }
    this.level = 0;
    window.addEventListener("popstate", (e) => this.popped(e.state?.[LEVEL] ?? 0));
  }

  // After each frame: as many entries as the app has Backs.
  sync() {
    if (this.dropping !== null || this.delivering) return;
    const want = this.backs();
    if (want < 0) return;
    while (this.level < want) {
      this.level++;
      history.pushState({ [LEVEL]: this.level }, "");
    }
    if (this.level > want) {
      // The app closed something by itself: the extra entries go without a Back of the app's.
      this.dropping = want;
      history.go(want - this.level);
    }
  }

  popped(level) {
    if (this.dropping !== null && level === this.dropping) {
      this.dropping = null;
      this.level = level;
      this.sync();
      return;
    }
    this.dropping = null;
    // Back, by one entry or several (a long press on the button): the app's Back for each.
    // Forward onto an entry changes nothing of the app's; sync drops what it does not need.
    const backs = Math.max(this.level - level, 0);
    this.level = level;
    this.delivering = true;
    try {
      for (let i = 0; i < backs; i++) this.back();
    } finally {
      this.delivering = false;
    }
    this.sync();
  }
}
