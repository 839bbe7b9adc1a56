// Backups as zips: what the module offers goes out as a download; what the user picks in the
// page's file picker is read, checked against the limits below and handed to the module packed.
import { packFiles, unpackFiles } from "./transfer.js";
import { ATTEMPT_MAX_FILES } from "../shared.js";

// What a backup zip may hold before the app looks at it; the app checks each file again.
export const MAX_ZIP_BYTES = 64 << 20;
export const MAX_ZIP_ENTRIES = 2 * ATTEMPT_MAX_FILES;  // each attempt may have its page file
export const MAX_ENTRY_BYTES = 16 << 20;
export const MAX_UNZIPPED_BYTES = 64 << 20;
const BACKUP_TIME = new Date("2000-01-01T00:00:00Z");  // the same files give the same zip

// The zip code serves only backups: it loads after the first frame (or when a backup needs it).
let fflate = null;
export const loadZip = () => import("../vendor/fflate.js").then((m) => (fflate = m));

// entries: {name: Uint8Array}; throws until the zip code has loaded.
export function zipFiles(entries) {
  if (!fflate) throw new Error("the zip code has not loaded yet");
  return fflate.zipSync(entries, { level: 6, mtime: BACKUP_TIME });
}

// The files of a backup zip (a Blob), or why they cannot be read; sizes are checked on the zip's
// own word before anything is inflated, and again after.
export async function readBackup(file) {
  if (file.size > MAX_ZIP_BYTES) return { error: `the file is too large (${file.size} bytes)` };
  const bytes = new Uint8Array(await file.arrayBuffer());
  const { unzipSync } = await loadZip();
  let count = 0;
  let total = 0;
  let tooLarge = null;
  let files;
  try {
    files = unzipSync(bytes, {
      filter(entry) {
        count++;
        total += entry.originalSize;
        if (entry.originalSize > MAX_ENTRY_BYTES && tooLarge === null) tooLarge = entry.name;
        return count <= MAX_ZIP_ENTRIES && tooLarge === null && total <= MAX_UNZIPPED_BYTES;
      },
    });
  } catch (e) {
    return { error: `not a zip file (${e.message ?? e})` };
  }
  if (count > MAX_ZIP_ENTRIES) return { error: `the backup holds ${count} files, more than ${MAX_ZIP_ENTRIES}` };
  if (tooLarge !== null) return { error: `"${tooLarge}" is too large for an attempt` };
  if (total > MAX_UNZIPPED_BYTES) return { error: `the backup unpacks to more than ${MAX_UNZIPPED_BYTES} bytes` };
  const entries = Object.entries(files);
  const big = entries.find(([, data]) => data.length > MAX_ENTRY_BYTES);
  if (big) return { error: `"${big[0]}" is too large for an attempt` };
  return { entries };
}

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: "application/zip" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The module's imports offerFiles and askForFiles, and the picker whose answer goes back to it
// (exam_files_chosen / exam_files_refused) in a frame run at once.
export function backupImports({ module, frames, stats }) {
  const picker = document.createElement("input");
  picker.type = "file";
  picker.accept = ".zip,application/zip";
  picker.hidden = true;
  document.body.append(picker);
  const answered = () => {
    frames.run();  // the app takes the answer now
    stats.filesAnswered++;
  };
  const refuse = (reason) => module.withText(reason, (p, n) => module.ex.exam_files_refused(p, n));
  picker.addEventListener("cancel", () => {
    refuse("no file chosen");
    answered();
  });
  picker.addEventListener("change", async () => {
    const file = picker.files?.[0];
    const read = file ? await readBackup(file) : { error: "no file chosen" };
    if (read.error) refuse(read.error);
    else module.withBytes(packFiles(read.entries), (p, n) => module.ex.exam_files_chosen(p, n));
    answered();
  });
  return {
    offerFiles(namePtr, nameLen, packPtr, packLen) {
      try {
        const entries = {};
        for (const [name, data] of unpackFiles(module.bytesAt(packPtr, packLen))) entries[name] = new Uint8Array(data);
        const zip = zipFiles(entries);
        stats.offered = { name: module.textAt(namePtr, nameLen), bytes: zip };
        download(stats.offered.name, zip);
        return 1;
      } catch (e) {
        console.error(`Cannot offer the backup: ${e}`);
        return 0;
      }
    },
    // Runs inside the tap's own pointer event (input.js), so the browser lets the picker open.
    askForFiles() {
      picker.value = "";
      picker.click();
      return 1;
    },
  };
}
