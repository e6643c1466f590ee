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

  skr_store_put: function (key, type, value) {
    try {
      localStorage.setItem('skorrath/kv/' + UTF8ToString(key), UTF8ToString(type) + ':' + UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
