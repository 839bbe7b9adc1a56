// One tab at a time runs the app on the data folder, as the native app's folder lock keeps one
// app on it: two tabs would each number new attempts from their own copy of the folder and
// replace each other's files. The first tab holds a Web Lock for its whole life; another tab
// shows a panel over the canvas and starts only once the user asks and the lock is free.
const LOCK_NAME = "exam-practice-data-folder";

// Resolves true once this page holds the lock (kept until the page is gone), false when
// ifAvailable is asked and another page holds it.
function hold(options) {
  return new Promise((resolve, reject) => {
    navigator.locks.request(LOCK_NAME, options, (lock) => {
      resolve(lock !== null);
      return lock === null ? undefined : new Promise(() => {});
    }).catch(reject);
  });
}

// Waits on the panel: its button asks for the lock, which comes when the other tab closes.
function takeOverOnRequest() {
  const panel = document.getElementById("tab-lock");
  const text = document.getElementById("tab-lock-text");
  const button = document.getElementById("tab-lock-use");
  panel.hidden = false;
  button.focus();
  return new Promise((resolve) => {
    button.addEventListener("click", async () => {
      button.disabled = true;
      text.textContent = "Waiting for the other tab: close it, and the exam opens here with every attempt.";
      try {
        await hold({});
        panel.remove();
        resolve();
      } catch (e) {
        button.disabled = false;
        text.textContent = `Cannot take the exam over: ${e.message ?? e}`;
      }
    });
  });
}

// Resolves when this page may read and write the data folder. Without Web Locks (an old
// browser) every tab goes on as its own.
export async function holdDataFolder() {
  if (!navigator.locks?.request) return;
  let held;
  try {
    held = await hold({ ifAvailable: true });
  } catch (e) {
    console.warn(`No lock on the data folder: ${e}`);
    return;
  }
  if (!held) await takeOverOnRequest();
}
