// The data folder kept in IndexedDB: one record per file. A save reaches the store in one
// transaction, so a file is there whole or not at all, and a reload finds it.
const DB_NAME = "exam-practice";
const STORE = "files";

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

export class BrowserStore {
  static async open() {
    const store = new BrowserStore(null);
    await store.connect();
    return store;
  }

  constructor(db) {
    this.db = db;
  }

  // The database closes under the page (eviction, a newer version elsewhere): the next commit
  // opens it again.
  async connect() {
    if (this.db) return this.db;
    const r = indexedDB.open(DB_NAME, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(STORE);
    const db = await request(r);
    const lost = () => {
      if (this.db === db) this.db = null;
    };
    db.onclose = lost;
    db.onversionchange = () => {
      lost();
      db.close();
    };
    this.db = db;
    return db;
  }

  // name -> {data: Uint8Array, mtime: seconds}
  async readAll() {
    const tx = this.db.transaction(STORE, "readonly");
    const store = tx.objectStore(STORE);
    const [keys, values] = await Promise.all([
      request(store.getAllKeys()),
      request(store.getAll()),
    ]);
    const files = new Map();
    keys.forEach((k, i) => files.set(k, values[i]));
    return files;
  }

  // puts: [[name, {data, mtime}]], removes: [name]; resolves once committed, all or nothing.
  async commit(puts, removes) {
    const db = await this.connect();
    return new Promise((resolve, reject) => {
      let tx;
      try {
        tx = db.transaction(STORE, "readwrite", { durability: "strict" });
      } catch (e) {
        if (this.db === db) this.db = null;  // closed: open again next time
        reject(e);
        return;
      }
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error ?? new Error("the store's transaction was aborted"));
      try {
        const store = tx.objectStore(STORE);
        for (const [name, record] of puts) store.put(record, name);
        for (const name of removes) store.delete(name);
      } catch (e) {
        // A request refused before it began would let the others commit alone.
        tx.onabort = () => reject(e);
        tx.abort();
      }
    });
  }
}
