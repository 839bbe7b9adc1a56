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

const ENTRY = "exam-back";  // history.state of the entry kept above the page's own

// One history entry above the page's own while the app's Back stays in the app, so that the
// browser's Back (Android's Back) lands on the page and does the app's Back; where the app's
// Back would end it (the start screen's choice), no entry is kept and Back leaves the site.
// stays(): whether the app's Back now stays in the app; back(): delivers it and runs a frame.
export class BackHistory {
  constructor({ stays, back }) {
    this.stays = stays;
    this.back = back;
    this.dropping = false;  // our history.back() whose popstate is ours, not the user's
    if (history.state?.[ENTRY]) {
      // Reloaded on the entry: the app starts again on its choice, so this is the page's own.
      history.replaceState(null, "");
    }
    this.armed = false;
    window.addEventListener("popstate", (e) => this.popped(e));
  }

  // After each frame: adds the entry or drops it as the app's state asks.
  sync() {
    if (this.dropping) return;
    const stays = this.stays();
    if (stays && !this.armed) {
      history.pushState({ [ENTRY]: true }, "");
      this.armed = true;
    } else if (!stays && this.armed) {
      // The app went to its choice by itself: drop the entry without a Back of the app's.
      this.dropping = true;
      this.armed = false;
      history.back();
    }
  }

  popped(e) {
    if (e.state?.[ENTRY]) {
      // Forward onto the entry: nothing of the app's changes; kept only while Back stays.
      this.dropping = false;
      this.armed = true;
      this.sync();
      return;
    }
    this.armed = false;
    if (this.dropping) {
      this.dropping = false;
      this.sync();
      return;
    }
    this.back();
  }
}
