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
    const r = indexedDB.open(DB_NAME, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(STORE);
    return new BrowserStore(await request(r));
  }

  constructor(db) {
    this.db = db;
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

  // puts: [[name, {data, mtime}]], removes: [name]; resolves once committed.
  commit(puts, removes) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(STORE, "readwrite", { durability: "strict" });
      const store = tx.objectStore(STORE);
      for (const [name, record] of puts) store.put(record, name);
      for (const name of removes) store.delete(name);
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    });
  }
}
