// What the module hears of the page itself: its colour scheme (for the System theme), and the
// page going to the background, where it may be killed.
export function followColorScheme({ module, frames }) {
  const dark = matchMedia("(prefers-color-scheme: dark)");
  module.ex.exam_color_scheme(dark.matches ? 1 : 0);
  dark.addEventListener("change", (e) => {
    module.ex.exam_color_scheme(e.matches ? 1 : 0);
    frames.request();
  });
}

// Once hidden, what is saved goes to the store now.
export function saveWhenHidden({ module, frames, data }) {
  const background = () => {
    module.ex.exam_background();  // saves the page shown, as a phone's background does
    module.ex.exam_frame(performance.now() / 1000);
    data.hurry();
  };
  window.addEventListener("pagehide", background);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") background();
    else frames.request();
  });
}

const encoder = new TextEncoder();

// The user's own forms for a date and time (the browser's languages), as the desktop's locale
// gives them: the short date, then the time with its seconds.
// The locale's short date, a space, then its time with seconds (as the desktop's locale forms
// give it): two formats, since one joining both puts the locale's own separator between them.
function localTimeFormat() {
  const make = (languages) => {
    const date = new Intl.DateTimeFormat(languages, { dateStyle: "short" });
    const time = new Intl.DateTimeFormat(languages, { timeStyle: "medium" });
    return { format: (when) => `${date.format(when)} ${time.format(when)}` };
  };
  try {
    return make(navigator.languages);
  } catch {
    return make(undefined);
  }
}

// The page's own imports: the local time's offset and its text, and links opened in a new tab.
export function pageImports(module) {
  const timeFormat = localTimeFormat();
  return {
    localTimeText(seconds, ptr, capacity) {
      const bytes = encoder.encode(timeFormat.format(new Date(seconds * 1000)));
      if (bytes.length > capacity) return 0;
      module.bytesAt(ptr, bytes.length).set(bytes);
      return bytes.length;
    },
    utcOffsetSeconds(seconds) {
      return -new Date(seconds * 1000).getTimezoneOffset() * 60;
    },
    openUrl(ptr, len) {
      return window.open(module.textAt(ptr, len), "_blank", "noopener") ? 1 : 0;
    },
  };
}
