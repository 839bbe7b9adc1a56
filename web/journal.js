// The data folder /data of the module, kept across visits. The app tells the host of each change
// before it counts it saved (keepFile / forgetFile): the change goes at once, synchronously, into
// a journal in localStorage, then into IndexedDB; once the store holds it, the journal entry is
// dropped. A start folds the journal over what the store holds, so a save is kept from the moment
// keepFile returns, whatever happens to the page after.
import { File, PreopenDirectory } from "./vendor/browser_wasi_shim/index.js";
import { KEEP_FAILING, KEEP_FULL, TEMP_PREFIX } from "./shared.js";

const KEY_PREFIX = "exam-journal:";
// Characters the journal may hold: a store that keeps failing ends in a visible "not saved"
// instead of a journal that grows until the browser refuses.
export const JOURNAL_CAP = 4 << 20;
// What keepFile and forgetFile answer (src/platform/web/WebKeepAnswer.h).
export const KEEP = { kept: 0, full: KEEP_FULL, failing: KEEP_FAILING };
const RETRY_FIRST_MS = 250;
const RETRY_LAST_MS = 5000;
const nowNs = () => BigInt(Date.now()) * 1000000n;

function toBase64(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(text);
}

function fromBase64(text) {
  const chars = atob(text);
  const out = new Uint8Array(chars.length);
  for (let i = 0; i < chars.length; i++) out[i] = chars.charCodeAt(i);
  return out;
}

// One localStorage entry per file: {"t": mtime, "d": base64 bytes}, or {"gone": true}.
export class Journal {
  static open() {
    try {
      const storage = window.localStorage;
      storage.length;  // throws where storage is refused (blocked cookies)
      return new Journal(storage);
    } catch (e) {
      console.warn(`No journal for saves: ${e}`);
      return new Journal(null);
    }
  }

  constructor(storage) {
    this.storage = storage;
    this.sizes = new Map();  // name -> characters of its entry
    this.ids = new Map();  // name -> the id of its entry
    this.total = 0;
    this.written = 0;
    for (const key of this.keys()) this.count(key.slice(KEY_PREFIX.length), this.storage.getItem(key)?.length ?? 0);
  }

  keys() {
    if (!this.storage) return [];
    const keys = [];
    for (let i = 0; i < this.storage.length; i++) {
      const key = this.storage.key(i);
      if (key?.startsWith(KEY_PREFIX)) keys.push(key);
    }
    return keys;
  }

  count(name, size) {
    this.total += size - (this.sizes.get(name) ?? 0);
    if (size) this.sizes.set(name, size);
    else this.sizes.delete(name);
  }

  // name -> {data, mtime} or {removed: true}; an unreadable entry is left out (and logged).
  entries() {
    const out = new Map();
    for (const key of this.keys()) {
      const name = key.slice(KEY_PREFIX.length);
      try {
        const entry = JSON.parse(this.storage.getItem(key));
        if (typeof entry.i === "string") this.ids.set(name, entry.i);
        if (entry.gone === true) out.set(name, { removed: true });
        else out.set(name, { data: fromBase64(entry.d), mtime: Number(entry.t) || 0 });
      } catch (e) {
        console.error(`Journal entry of ${name} unreadable, left out: ${e}`);
      }
    }
    return out;
  }

  // Writes the entry now: null when kept, else why not ("missing", "too-large", "full").
  put(name, record) {
    if (!this.storage) return "missing";
    // The entry's id leads its text, so that a drop can tell it from a newer entry written since.
    const id = `${Date.now().toString(36)}-${(++this.written).toString(36)}-${Math.random().toString(36).slice(2, 8)}`;
    const text = JSON.stringify(record ? { i: id, t: record.mtime, d: toBase64(record.data) } : { i: id, gone: true });
    if (text.length > JOURNAL_CAP) return "too-large";
    if (this.total - (this.sizes.get(name) ?? 0) + text.length > JOURNAL_CAP) return "full";
    try {
      this.storage.setItem(KEY_PREFIX + name, text);
    } catch (e) {
      console.warn(`Journal cannot take ${name}: ${e}`);
      return e?.name === "QuotaExceededError" ? "full" : "missing";
    }
    this.count(name, text.length);
    this.ids.set(name, id);
    return null;
  }

  // Drops the file's entry unless another page wrote a newer one since ours.
  drop(name) {
    if (!this.storage || !this.sizes.has(name)) return;
    try {
      const id = this.ids.get(name);
      if (id === undefined || this.storage.getItem(KEY_PREFIX + name)?.startsWith(`{"i":${JSON.stringify(id)},`)) {
        this.storage.removeItem(KEY_PREFIX + name);
      }
    } catch {}
    this.ids.delete(name);
    this.count(name, 0);
  }
}

// The shim's folder /data, filled from the store with the journal folded over it, and the
// commits of each change to the store, retried while the store fails.
export class DataFolder {
  // records: name -> {data, mtime} as the store holds them.
  constructor(store, records, journal, { onFirstSave } = {}) {
    this.store = store;
    this.journal = journal;
    this.onFirstSave = onFirstSave ?? null;
    this.dir = new PreopenDirectory("/data", new Map());
    this.pending = new Map();  // name -> {seq, record (null: removed), journaled}
    this.seq = 0;
    this.storeGood = true;  // the store was read; no commit has failed since the last success
    this.lastError = null;
    this.committing = false;
    this.flushQueued = false;
    this.retryMs = 0;
    this.retryTimer = 0;
    this.waiters = [];  // {strict, resolve}
    const files = new Map(records);
    // Every journal entry is newer than the store: it was written before its commit began.
    for (const [name, entry] of journal.entries()) {
      if (entry.removed) files.delete(name);
      else files.set(name, entry);
      this.pending.set(name, { seq: ++this.seq, record: entry.removed ? null : entry, journaled: true });
    }
    for (const [name, record] of files) {
      const file = new File(record.data);
      file.mtime = BigInt(record.mtime ?? 0);
      this.dir.dir.contents.set(name, file);
    }
    if (this.pending.size) this.schedule();
  }

  files() {
    const out = [];
    for (const [name, entry] of this.dir.dir.contents) {
      if (entry instanceof File && !name.startsWith(TEMP_PREFIX)) out.push([name, entry]);
    }
    return out;
  }

  // The file's new bytes (a view into the module's memory: copied here).
  keep(name, bytes) {
    return this.change(name, { data: new Uint8Array(bytes), mtime: Number(nowNs()) });
  }

  forget(name) {
    return this.change(name, null);
  }

  change(name, record) {
    const refused = this.journal.put(name, record);
    // The page's storage is full: the store would not take the bytes either. Without a journal
    // at all (or for a file larger than it), a change is taken while the store is known to work.
    if (refused === "full") return KEEP.full;
    if (refused && !this.storeGood) return KEEP.failing;
    this.pending.set(name, { seq: ++this.seq, record, journaled: !refused });
    if (this.onFirstSave) {
      const first = this.onFirstSave;
      this.onFirstSave = null;
      queueMicrotask(first);
    }
    this.schedule();
    return KEEP.kept;
  }

  // A commit of everything pending, once the module's call has returned.
  schedule() {
    if (this.flushQueued || this.committing || this.retryTimer) return;
    this.flushQueued = true;
    queueMicrotask(() => {
      this.flushQueued = false;
      this.flush();
    });
  }

  // Retries now instead of at the backoff's time (the page is going away).
  hurry() {
    if (this.retryTimer) {
      clearTimeout(this.retryTimer);
      this.retryTimer = 0;
    }
    this.schedule();
  }

  async flush() {
    if (this.committing) return;
    if (this.pending.size === 0) {
      this.wake(true);
      return;
    }
    const batch = [...this.pending].map(([name, p]) => [name, p.seq, p.record]);
    this.committing = true;
    let failure = null;
    try {
      await this.store.commit(
        batch.filter(([, , r]) => r).map(([name, , r]) => [name, r]),
        batch.filter(([, , r]) => !r).map(([name]) => name));
    } catch (e) {
      failure = e ?? new Error("the store refused the commit");
    }
    this.committing = false;
    if (failure) {
      this.storeGood = false;
      this.lastError = failure;
      this.retryMs = Math.min(Math.max(this.retryMs * 2, RETRY_FIRST_MS), RETRY_LAST_MS);
      console.error(`Cannot keep the data folder (again in ${this.retryMs} ms): ${failure}`);
      this.retryTimer = setTimeout(() => {
        this.retryTimer = 0;
        this.flush();
      }, this.retryMs);
      this.wake(false);
      return;
    }
    this.storeGood = true;
    this.lastError = null;
    this.retryMs = 0;
    for (const [name, seq] of batch) {
      // A newer change that came meanwhile keeps its journal entry for its own commit.
      if (this.pending.get(name)?.seq === seq) {
        this.pending.delete(name);
        this.journal.drop(name);
      }
    }
    if (this.pending.size) this.schedule();
    else this.wake(true);
  }

  wake(done) {
    const waiting = this.waiters;
    this.waiters = [];
    for (const w of waiting) {
      if (done || !w.strict) w.resolve(done);
      else this.waiters.push(w);
    }
  }

  // Resolves once the store holds every change.
  saved() {
    if (this.pending.size === 0 && !this.committing) return Promise.resolve(true);
    return new Promise((resolve) => this.waiters.push({ strict: true, resolve }));
  }

  // Resolves once the store holds every change (true) or a commit failed (false).
  settled() {
    if (this.pending.size === 0 && !this.committing) return Promise.resolve(true);
    if (!this.committing && !this.flushQueued && this.retryTimer) return Promise.resolve(false);
    return new Promise((resolve) => this.waiters.push({ strict: false, resolve }));
  }
}
