// The page's side of the web host (host/web): events in, platform services out.
mergeInto(LibraryManager.library, {
  skr_page_share: function (textPtr, picturePtr) {
    var text = UTF8ToString(textPtr), path = UTF8ToString(picturePtr);
    var files = [];
    try {
      files.push(new File([FS.readFile(path)], 'skorrath_share.png', { type: 'image/png' }));
    } catch (e) { /* no picture was made: share the text alone */ }
    var done = function (result) { setTimeout(function () { Module['_skr_share_finished'](result); }, 0); };
    var download = function () {
      var save = function (blob, name) {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
      };
      files.forEach(function (f) { save(f, f.name); });
      save(new Blob([text], { type: 'text/plain' }), 'skorrath_share.txt');
      done(1);
    };
    var data = { text: text };
    if (files.length && navigator.canShare && navigator.canShare({ files: files })) data.files = files;
    if (!navigator.share) { download(); return; }
    navigator.share(data).then(function () { done(1); }, function (e) {
      // Cancelled by the player: not shared. Refused by the browser: fall back to the download.
      if (e && e.name === 'AbortError') done(0); else download();
    });
  },

  skr_page_open: function (urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
  },

  skr_page_has_seed: function () {
    return /^\d+$/.test(new URLSearchParams(location.search).get('seed') || '') ? 1 : 0;
  },
  skr_page_seed: function () { return Number(new URLSearchParams(location.search).get('seed')); },

  skr_page_languages: function () {
    var list = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || '']).join(':');
    var n = lengthBytesUTF8(list) + 1, p = _malloc(n);
    stringToUTF8(list, p, n);
    return p;
  },

  skr_page_ended: function () { if (Module['onEnded']) Module['onEnded'](); },

  skr_page_first_frame: function () { if (Module['onFirstFrame']) Module['onFirstFrame'](); },

  skr_page_listen: function () {
    var canvas = Module['canvas'];
    var at = function (e) {
      var r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
    };
    var resumeAudio = function () {
      var ctx = Module['skrAudioContext'];
      if (ctx && ctx.state === 'suspended') ctx.resume();
    };
    canvas.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      resumeAudio();
      canvas.setPointerCapture(e.pointerId);
      var p = at(e);
      Module['_skr_pointer_down'](e.pointerId, p[0], p[1]);
    });
    canvas.addEventListener('pointermove', function (e) {
      var p = at(e);
      Module['_skr_pointer_move'](e.pointerId, p[0], p[1]);
    });
    canvas.addEventListener('pointerup', function (e) {
      var p = at(e);
      Module['_skr_pointer_up'](e.pointerId, p[0], p[1]);
    });
    canvas.addEventListener('pointercancel', function (e) { Module['_skr_pointer_cancel'](e.pointerId); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    window.addEventListener('keydown', function (e) {
      resumeAudio();
      if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') e.preventDefault();
    });
    // The back key acts on release, as on the desktop.
    window.addEventListener('keyup', function (e) {
      if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
        e.preventDefault();
        Module['_skr_back_key']();
      }
    });
    document.addEventListener('visibilitychange', function () {
      Module['_skr_page_hidden'](document.visibilityState === 'hidden' ? 1 : 0);
    });
    if (Module['onListening']) Module['onListening']();
  },
});
