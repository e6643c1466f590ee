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

  skr_page_cannot_start: function (whyPtr) {
    if (Module['onCannotStart']) Module['onCannotStart'](UTF8ToString(whyPtr));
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
    canvas.addEventListener('wheel', function (e) {
      e.preventDefault();
      // Notches as the desktop counts them, above 0 away from the user; a touchpad gives parts.
      var perNotch = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
      var p = at(e);
      if (e.deltaY) Module['_skr_wheel'](-e.deltaY / perNotch, p[0], p[1]);
    }, { passive: false });
    var isBack = function (e) { return e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack'; };
    // The desktop's keys, by where they sit on the keyboard, named as scripts name them.
    var arrows = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down' };
    var keyOf = function (code, shift) {
      if (arrows[code]) return arrows[code];
      if (code === 'Tab') return shift ? 'shift-tab' : 'tab';
      if (code === 'F3') return 'f3';
      if (code === 'Space') return 'space';
      if (code === 'Enter' || code === 'NumpadEnter') return 'enter';
      var digit = /^(?:Digit|Numpad)([1-4])$/.exec(code);
      if (digit) return digit[1];
      if (code === 'KeyM' || code === 'KeyA' || code === 'KeyO') return code.charAt(3).toLowerCase();
      return null;
    };
    // Left to the browser: its shortcuts, and keys on the page's own buttons (Space presses them).
    var leftToPage = function (e) {
      if (e.ctrlKey || e.altKey || e.metaKey) return true;
      var t = e.target;
      return e.code !== 'F3' && t && t !== canvas && t !== document.body &&
        /^(BUTTON|INPUT|SUMMARY|A|SELECT|TEXTAREA)$/.test(t.tagName);
    };
    var held = {};
    var sendKey = function (name, down) {
      var n = lengthBytesUTF8(name) + 1, p = _malloc(n);
      stringToUTF8(name, p, n);
      Module['_skr_key'](p, down ? 1 : 0);
      _free(p);
    };
    window.addEventListener('keydown', function (e) {
      resumeAudio();
      if (isBack(e)) { e.preventDefault(); return; }
      var name = keyOf(e.code, e.shiftKey);
      if (!name || leftToPage(e)) return;
      e.preventDefault();
      // The focus keys step again while held; they press nothing, so nothing is held.
      if (arrows[e.code] || e.code === 'Tab') { sendKey(name, true); return; }
      if (e.repeat || held[name]) return;
      held[name] = true;
      sendKey(name, true);
    });
    // The back key acts on release, as on the desktop.
    window.addEventListener('keyup', function (e) {
      if (isBack(e)) {
        e.preventDefault();
        Module['_skr_back_key']();
        return;
      }
      var name = keyOf(e.code, e.shiftKey);
      if (!name || !held[name]) return;
      e.preventDefault();
      delete held[name];
      sendKey(name, false);
    });
    // A key held as a finger lets go when the page loses the keyboard: its release goes elsewhere.
    window.addEventListener('blur', function () {
      Object.keys(held).forEach(function (name) { delete held[name]; sendKey(name, false); });
    });
    document.addEventListener('visibilitychange', function () {
      if (Module['skrHandedOver']) return;  // another tab plays: this one stays still
      Module['_skr_page_hidden'](document.visibilityState === 'hidden' ? 1 : 0);
    });
    if (Module['onListening']) Module['onListening']();
  },
});
