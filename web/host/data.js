// The data folder /data wired to the page's store: the store's files with the journal folded
// over them (journal.js), the module's imports keepFile and forgetFile, and the browser's answer
// on keeping the store, which the settings panel tells.
import { DataFolder, Journal } from "../journal.js";

export async function openDataFolder(store, { module, frames }) {
  const persisted = (granted) => {
    module.ex.exam_storage_persisted(granted ? 1 : 0);
    frames.request();
  };
  // The first save asks the browser to keep the store.
  const askToPersist = () => navigator.storage?.persist?.().then(persisted, () => {});
  const data = new DataFolder(store, await store.readAll(), Journal.open(), { onFirstSave: askToPersist });
  return {
    data,
    imports: {
      keepFile(namePtr, nameLen, ptr, len) {
        return data.keep(module.textAt(namePtr, nameLen), module.bytesAt(ptr, len));
      },
      forgetFile(namePtr, nameLen) {
        return data.forget(module.textAt(namePtr, nameLen));
      },
    },
    // What the browser said already, once the module runs.
    tellPersisted: () => navigator.storage?.persisted?.().then(persisted, () => {}),
  };
}
