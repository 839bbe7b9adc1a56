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

// The page's own imports: the local time's offset, and links opened in a new tab.
export function pageImports(module) {
  return {
    utcOffsetSeconds(seconds) {
      return -new Date(seconds * 1000).getTimezoneOffset() * 60;
    },
    openUrl(ptr, len) {
      return window.open(module.textAt(ptr, len), "_blank", "noopener") ? 1 : 0;
    },
  };
}
