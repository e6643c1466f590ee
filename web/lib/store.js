// The browser-kept save for engine/web/browser_store.cpp: one localStorage entry per key, its
// value "type:value". web/page/save_transfer.js reads and writes the same entries.
mergeInto(LibraryManager.library, {
  skr_store_load: function () {
    var out = [], prefix = 'skorrath/kv/';
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (!k || k.indexOf(prefix) !== 0) continue;
        var v = localStorage.getItem(k), colon = v.indexOf(':');
        if (colon < 0) continue;
        out.push([k.substring(prefix.length), v.substring(0, colon), v.substring(colon + 1)]);
      }
    } catch (e) {
      err('skorrath: the browser keeps no save here (' + e + ')');
    }
    var json = JSON.stringify(out), n = lengthBytesUTF8(json) + 1, p = _malloc(n);
    stringToUTF8(json, p, n);
    return p;
  },

  // Written in one go; if the browser refuses one entry, the ones already written are put back.
  skr_store_commit: function (json) {
    // An imported save has replaced this one and the page is reloading to read it: the frames the
    // old game still runs until then must not write over it.
    if (window.skorrathSaveReplaced) return 1;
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
