// The browser-kept save for engine/ports/web/browser_store.cpp: one localStorage entry per key, its
// value "type:value". web/page/save_transfer.js reads and writes the same entries.
mergeInto(LibraryManager.library, {
  // A save with any entry the game cannot read is kept aside whole, under keys of its own
  // ("skorrath/unreadable-N/kv/..."), and the game starts fresh; the page tells the player and can
  // still export it (web/page/save_transfer.js). Nothing of it is overwritten.
  skr_store_load: function () {
    var out = [], prefix = 'skorrath/kv/', keys = [], broken = [];
    var wellFormed = function (s) {
      return typeof s.isWellFormed === 'function' ? s.isWellFormed()
        : !/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/.test(s);
    };
    var readable = function (type, value) {
      if (type === 'bool') return value === '0' || value === '1';
      if (type === 'int') return /^-?\d{1,19}$/.test(value);
      return type === 'text' && wellFormed(value);
    };
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (!k || k.indexOf(prefix) !== 0) continue;
        keys.push(k);
        var v = localStorage.getItem(k), colon = v.indexOf(':');
        var key = k.substring(prefix.length), type = v.substring(0, colon), value = v.substring(colon + 1);
        if (colon < 0 || !wellFormed(key) || !readable(type, value)) broken.push(key);
        else out.push([key, type, value]);
      }
      if (broken.length) {
        var n = 1;
        while (localStorage.getItem('skorrath/unreadable-' + n + '/count') !== null) n++;
        var aside = 'skorrath/unreadable-' + n + '/';
        // Copied whole before anything is removed: a refusal halfway leaves the save where it was.
        keys.forEach(function (k) { localStorage.setItem(aside + k.substring('skorrath/'.length), localStorage.getItem(k)); });
        localStorage.setItem(aside + 'count', String(keys.length));
        keys.forEach(function (k) { localStorage.removeItem(k); });
        out = [];
        err('skorrath: the save in this browser cannot be read (' + broken.slice(0, 3).join(', ') +
            '); it is kept aside as "' + aside + '" and a new game starts');
        if (Module['onSaveSetAside']) Module['onSaveSetAside'](aside, broken);
      }
    } catch (e) {
      err('skorrath: the browser keeps no save here (' + e + ')');
      Module['skrSaveUnusable'] = true;
    }
    var json = JSON.stringify(out), n2 = lengthBytesUTF8(json) + 1, p = _malloc(n2);
    stringToUTF8(json, p, n2);
    return p;
  },

  // Written in one go; if the browser refuses one entry, the ones already written are put back.
  skr_store_commit: function (json) {
    // An imported save has replaced this one and the page is reloading to read it: the frames the
    // old game still runs until then must not write over it.
    if (window.skorrathSaveReplaced || window.skorrathSaveHandedOver || Module['skrSaveUnusable']) {
      return Module['skrSaveUnusable'] ? 0 : 1;
    }
    var entries = JSON.parse(UTF8ToString(json)), undo = [];
    try {
      for (var i = 0; i < entries.length; i++) {
        var k = 'skorrath/kv/' + entries[i][0];
        undo.push([k, localStorage.getItem(k)]);
        localStorage.setItem(k, entries[i][1] + ':' + entries[i][2]);
      }
      return 1;
    } catch (e) {
      try {
        undo.forEach(function (u) {
          if (u[1] === null) localStorage.removeItem(u[0]); else localStorage.setItem(u[0], u[1]);
        });
      } catch (ignored) { /* storage is gone altogether */ }
      return 0;
    }
  },
});
