// The browser's Back and the keyboard, given to the app as its native build has them.

// KeyboardEvent.key values the app names otherwise. The native app gets SDL's key names
// (SDL_GetKeyName), with a printable key as its lower-case character; so does the page.
// BrowserBack is left out: the browser goes back by itself, and a history entry does the rest.
const KEY_NAMES = {
  ArrowLeft: "Left",
  ArrowRight: "Right",
  ArrowUp: "Up",
  ArrowDown: "Down",
  Enter: "Return",
  Esc: "Escape",
  Spacebar: " ",
};
// Keys the page itself would act on (scrolling, Tab's focus); the app takes them instead.
const OWN_KEYS = new Set([" ", "Tab", "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End"]);

// The app's name of the key, or null for one it has no name for (modifiers, dead keys, IME).
export function appKeyName(key) {
  if (typeof key !== "string") return null;  // an autofill's keydown has none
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

// Hands key presses to send(name, shift). Shortcuts with Ctrl, Meta or Alt stay the browser's.
export function listenForKeys(send) {
  window.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing || typingElsewhere(e.target)) return;
    const name = appKeyName(e.key);
    if (name === null) return;
    if (OWN_KEYS.has(name)) e.preventDefault();
    send(name, e.shiftKey);
  });
}

const LEVEL = "examBackLevel";  // history.state of our entries: how far above the page's own
const DROP_DELAY_MS = 300;

// History entries above the page's own, at least one for each Back that keeps the user in the
// app, so that the browser's Back (Android's Back) does the app's Back; on the start screen's
// choice Back leaves the site. Entries are added only as the app opens something, that is after
// a tap of the user's: Chrome's Back skips every entry of a page that adds one without a user
// activation since its last Back. What the app closes by itself leaves its entries in place, to
// be used again, since a history step of the page's own at that time could cancel a reload the
// user just started; only a return to the choice drops them. A Back that finds the app on its
// choice takes the user off the site itself.
// backs(): how many Backs stay in the app (-1: not known now); back(): delivers one, runs a frame.
export class BackHistory {
  constructor({ backs, back }) {
    this.backs = backs;
    this.back = back;
    this.returning = null;  // the level our own history.go() goes to; its popstate is ours
    this.delivering = false;  // the frames of the app's Backs run: no entry is added meanwhile
    this.dropTimer = 0;
    if (history.state?.[LEVEL]) {
      // Reloaded on one of our entries: the app starts again on its choice, so this one is the
      // page's own (the entries below it belonged to the page before).
      history.replaceState(null, "");
    }
    this.level = 0;
    window.addEventListener("popstate", (e) => this.popped(e.state?.[LEVEL] ?? 0));
    // A history step of the page's own while it is being left (a reload) would cancel that
    // navigation; a later tap or key means the page stayed after all.
    this.leaving = false;
    window.addEventListener("beforeunload", () => { this.leaving = true; });
    const stayed = () => { this.leaving = false; };
    for (const type of ["pointerdown", "keydown", "pageshow"]) window.addEventListener(type, stayed, true);
  }

  // After each frame: an entry for each Back the app has more than there are entries.
  sync() {
    if (this.returning !== null || this.delivering) return;
    const want = this.backs();
    while (this.level < want) {
      this.level++;
      history.pushState({ [LEVEL]: this.level }, "");
    }
    if (want === 0 && this.level > 0 && this.dropTimer === 0) {
      // Back to the choice by a tap: the entries go, so that the next Back leaves the site also
      // where no page comes before this one (an installed app). Not at once: a reload started
      // right after the tap would be cancelled by the step, and is known once it has begun.
      this.dropTimer = setTimeout(() => {
        this.dropTimer = 0;
        if (this.leaving || this.returning !== null || this.level === 0 || this.backs() !== 0) return;
        this.returning = 0;
        history.go(-this.level);
        this.level = 0;
      }, DROP_DELAY_MS);
    }
  }

  popped(level) {
    if (this.returning !== null && level === this.returning) {
      this.returning = null;
      return;
    }
    this.returning = null;
    if (level > this.level) {
      // Forward onto an entry: it opens nothing in the app, so the page steps back onto its own.
      this.returning = this.level;
      history.go(this.level - level);
      return;
    }
    // Back, by one entry or several (a long press on the button): the app's Back for each,
    // and off the site once the app is on its choice.
    const steps = this.level - level;
    this.level = level;
    this.delivering = true;
    try {
      for (let i = 0; i < steps; i++) {
        if (this.backs() === 0) {
          this.leaving = true;
          history.go(-(level + 1));
          return;
        }
        this.back();
      }
    } finally {
      this.delivering = false;
    }
    this.sync();
  }
}
