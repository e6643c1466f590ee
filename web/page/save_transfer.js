// "Export save" writes the browser's save as a save.sqlite the desktop game opens; "Import save"
// replaces the browser's save with one from the desktop. Both go through sql.js (SQLite compiled
// to WebAssembly), loaded only when one of them is used.
(function () {
  'use strict';
  const PREFIX = 'skorrath/kv/';
  const SCHEMA = "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN " +
    "('bool','int','text')), value NOT NULL);";
  const TYPES = ['bool', 'int', 'text'];
  let sqlReady = null;

  function sql() {
    if (!sqlReady) {
      sqlReady = new Promise((resolve, reject) => {
        const s = document.createElement('script');
        s.src = 'vendor/sql-wasm.js';
        s.onload = () => initSqlJs({ locateFile: (f) => 'vendor/' + f }).then(resolve, reject);
        s.onerror = () => reject(new Error('the SQLite library did not load'));
        document.head.appendChild(s);
      });
    }
    return sqlReady;
  }

  // The rows under a prefix: the save ("skorrath/kv/"), or one kept aside because it could not
  // be read, whose unreadable entries come out as text holding what was stored.
  function browserRows(prefix = PREFIX) {
    const rows = [];
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i);
      if (!k || !k.startsWith(prefix)) continue;
      const v = localStorage.getItem(k), colon = v.indexOf(':');
      const type = v.substring(0, colon);
      if (colon >= 0 && TYPES.includes(type)) rows.push([k.substring(prefix.length), type, v.substring(colon + 1)]);
      else if (prefix !== PREFIX) rows.push([k.substring(prefix.length), 'text', v]);
    }
    return rows;
  }

  // The saves kept aside, newest first.
  function asideSaves() {
    const found = [];
    for (let i = 0; i < localStorage.length; i++) {
      const m = /^skorrath\/(unreadable-\d+)\/count$/.exec(localStorage.key(i) || '');
      if (m) found.push('skorrath/' + m[1] + '/');
    }
    return found.sort((a, b) => Number(b.match(/\d+/)[0]) - Number(a.match(/\d+/)[0]));
  }

  // Numbers stay exact 64-bit integers: SQLite converts the decimal text itself.
  async function exportBytes(prefix = PREFIX) {
    const SQL = await sql();
    const db = new SQL.Database();
    try {
      db.run('PRAGMA page_size = 1024');
      db.run(SCHEMA);
      const insert = db.prepare(
        "INSERT INTO kv (key, type, value) VALUES (?, ?, CASE ? WHEN 'text' THEN ? ELSE CAST(? AS INTEGER) END)");
      db.run('BEGIN');
      for (const [key, type, value] of browserRows(prefix)) insert.run([key, type, type, value, value]);
      db.run('COMMIT');
      insert.free();
      return db.export();
    } finally {
      db.close();
    }
  }

  // The rows of a desktop save, or an Error saying why the file is not one. A save written in WAL
  // mode is read as a plain rollback-journal file (the header's two version bytes), which is what
  // the file alone holds once the desktop game has closed it.
  async function importRows(bytes) {
    const SQL = await sql();
    const head = new TextDecoder().decode(bytes.subarray(0, 15));
    if (bytes.length < 100 || head !== 'SQLite format 3') throw new Error('this is not a SQLite file');
    const copy = new Uint8Array(bytes);
    if (copy[18] === 2) copy[18] = 1;
    if (copy[19] === 2) copy[19] = 1;
    let db;
    try {
      db = new SQL.Database(copy);
      const shape = db.exec('PRAGMA table_info(kv)');
      const cols = shape.length ? shape[0].values.map((c) => [String(c[1]).toLowerCase(), String(c[2]).toUpperCase(), c[3], c[5]]) : [];
      const want = [['key', 'TEXT', 0, 1], ['type', 'TEXT', 1, 0], ['value', '', 1, 0]];
      if (JSON.stringify(cols) !== JSON.stringify(want)) throw new Error('this file is not a Skorrath save');
      const check = db.exec('PRAGMA quick_check');
      if (!check.length || check[0].values[0][0] !== 'ok') throw new Error('this save is damaged');
      const out = [];
      const res = db.exec("SELECT key, type, CAST(value AS TEXT) FROM kv");
      for (const [key, type, value] of res.length ? res[0].values : []) {
        if (!TYPES.includes(type)) throw new Error('this save holds a value of an unknown type');
        out.push([String(key), type, type === 'bool' ? (Number(value) ? '1' : '0') : String(value)]);
      }
      return out;
    } catch (e) {
      throw e instanceof Error && /Skorrath|damaged|unknown type/.test(e.message) ? e : new Error('this file cannot be read as a save');
    } finally {
      if (db) db.close();
    }
  }

  function replaceBrowserSave(rows) {
    window.skorrathSaveReplaced = true;  // the running game writes nothing more (web/lib/store.js)
    const old = [];
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i);
      if (k && k.startsWith(PREFIX)) old.push(k);
    }
    old.forEach((k) => localStorage.removeItem(k));
    for (const [key, type, value] of rows) localStorage.setItem(PREFIX + key, type + ':' + value);
  }

  function download(bytes, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/vnd.sqlite3' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function noteAside() {
    document.getElementById('export-aside').hidden = asideSaves().length === 0;
  }

  window.skorrathSave = { exportBytes, importRows, replaceBrowserSave, browserRows, asideSaves, noteAside };

  window.addEventListener('DOMContentLoaded', () => {
    const file = document.getElementById('import-file');
    try {
      noteAside();
    } catch (e) { /* no storage at all: the page says so */ }
    document.getElementById('export-aside').addEventListener('click', async () => {
      try {
        const aside = asideSaves()[0];
        const name = aside.substring('skorrath/'.length, aside.length - 1);
        download(await exportBytes(aside + 'kv/'), 'save.sqlite.' + name);
      } catch (e) {
        alert('The unreadable save could not be exported: ' + e.message);
      }
    });
    document.getElementById('export-save').addEventListener('click', async () => {
      try {
        download(await exportBytes(), 'save.sqlite');
      } catch (e) {
        alert('The save could not be exported: ' + e.message);
      }
    });
    document.getElementById('import-save').addEventListener('click', () => file.click());
    file.addEventListener('change', async () => {
      const chosen = file.files[0];
      file.value = '';
      if (!chosen) return;
      try {
        const rows = await importRows(new Uint8Array(await chosen.arrayBuffer()));
        if (!confirm('Replace the progress in this browser with the imported save?')) return;
        const apply = () => {
          replaceBrowserSave(rows);
          location.reload();  // the game reads its save once, at start-up
        };
        // A tab that does not play first stops the one that does, so that nothing writes over it.
        const tabs = window.skorrathOneTab;
        if (tabs && !tabs.playing()) tabs.takeOver(apply); else apply();
      } catch (e) {
        alert('The save was not imported: ' + e.message + '. Your progress here is unchanged.');
      }
    });
  });
})();
