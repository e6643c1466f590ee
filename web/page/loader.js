// Checks that this browser can run the game, makes sure only one tab plays (one_tab.js), then
// fetches the asset pack (with a progress bar over the loading picture) into the module's file
// system, registers its fonts and lets the game start. The game's code downloads meanwhile.
(function () {
  'use strict';
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const loader = document.getElementById('loader');
  const TAKE_OVER = 'skorrath/take-over';

  // A message in place of the game, with the "Play here" button when a tab may take the game.
  function message(text, playHere) {
    const box = document.getElementById('message');
    const button = document.getElementById('play-here');
    document.getElementById('message-text').textContent = text;
    box.hidden = !text;
    button.hidden = !playHere;
    button.onclick = playHere ? () => { box.hidden = true; playHere(); } : null;
    if (text) loader.classList.add('done');
  }
  function notice(text) {
    document.getElementById('notice-text').textContent = text;
    document.getElementById('notice').hidden = false;
  }
  document.getElementById('notice-close').addEventListener('click', () => {
    document.getElementById('notice').hidden = true;
  });

  function show(done, total) {
    progress.style.width = (total ? (100 * done) / total : 0).toFixed(1) + '%';
    status.textContent = 'Loading ' + (done / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB';
  }

  function cannotRun() {
    let storage;
    try {
      storage = window.localStorage;
      if (storage) storage.getItem(TAKE_OVER);
    } catch (e) {
      storage = null;
    }
    if (!storage) {
      return 'This browser does not let this site keep data, so the game could not keep your ' +
        'progress. Allow site data (cookies and storage) for this address, then reload the page.';
    }
    // The game draws with WebGL or, without it, on a 2D canvas (web/lib/draw.js).
    const probe = () => document.createElement('canvas');
    if (!probe().getContext('2d') && !(probe().getContext('webgl2') || probe().getContext('webgl'))) {
      return 'This browser cannot draw the game: drawing on the page (canvas and WebGL) is switched ' +
        'off or not available. Allow it in the browser\'s settings, or try another browser.';
    }
    return '';
  }

  // The pack is one file, read as it arrives: each file goes into the module's file system as
  // soon as it is whole. Once the files a new game needs first are in ("start" bytes), the game
  // starts: every picture still on its way stands in as a header of its size (the web PNG reader
  // draws it as nothing), and each arrival is handed to the game to redraw.
  async function streamPack(manifest, ready) {
    const r = await fetch('assets/pack.bin');
    if (!r.ok || !r.body) throw new Error('assets/pack.bin: ' + r.status);
    const bytes = new Uint8Array(manifest.size);
    const reader = r.body.getReader();
    const files = manifest.files;
    const pending = new Map();  // path -> resolve of its arrival
    const arrivals = new Map();  // path -> Promise of its arrival
    let done = 0, next = 0, started = false, arrived = [];
    Module.skrPending = (path) => arrivals.get(path) && pending.has(path) ? arrivals.get(path) : null;
    const tellGame = () => {
      if (!arrived.length || !Module.calledRun) return;
      const json = JSON.stringify(arrived), n = lengthBytesUTF8(json) + 1, p = _malloc(n);
      stringToUTF8(json, p, n);
      Module._skr_assets_arrived(p);
      _free(p);
      arrived = [];
    };
    const timer = setInterval(tellGame, 250);
    try {
      for (;;) {
        const { value, done: end } = await reader.read();
        if (end) break;
        if (done + value.length > manifest.size) throw new Error('the asset pack is larger than its list says');
        bytes.set(value, done);
        done += value.length;
        if (!started) show(done, manifest.start);
        for (; next < files.length && files[next].offset + files[next].size <= done; next++) {
          const f = files[next];
          await place(f, bytes.subarray(f.offset, f.offset + f.size));
          if (pending.has(f.path)) {
            pending.get(f.path)();
            pending.delete(f.path);
            arrived.push(f.path);
          }
        }
        if (!started && done >= manifest.start) {
          started = true;
          for (let i = next; i < files.length; i++) {
            const f = files[i];
            arrivals.set(f.path, new Promise((resolve) => pending.set(f.path, resolve)));
            if (f.head) place(f, Uint8Array.from(atob(f.head), (c) => c.charCodeAt(0)));
          }
          ready();
        }
      }
      if (done !== manifest.size) throw new Error('the asset pack arrived incomplete');
    } finally {
      clearInterval(timer);
    }
    tellGame();
    window.skorrathPackMs = performance.now();
  }

  const fonts = {};
  async function place(f, bytes) {
    const path = '/assets/' + f.path;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
    if (/\.ttf$/i.test(f.path)) {
      const entry = await window.skorrathRegisterFont(bytes.slice());
      if (entry) fonts[path] = entry;
    }
  }

  async function loadPack(ready) {
    const manifest = await (await fetch('assets/manifest.json')).json();
    show(0, manifest.start);
    Module.skrFonts = fonts;
    await streamPack(manifest, ready);
  }

  // Another tab has taken the game: this one writes nothing more and stands still.
  function handedOver() {
    window.skorrathSaveHandedOver = true;
    if (window.Module) {
      Module.skrHandedOver = true;
      if (Module.calledRun && Module._skr_page_hidden) Module._skr_page_hidden(1);
    }
    message('The game is now played in another tab.', () => {
      sessionStorage.setItem(TAKE_OVER, '1');
      location.reload();
    });
  }

  function startGame() {
    window.Module = {
      canvas: document.getElementById('canvas'),
      preRun: [function () {
        Module.addRunDependency('asset-pack');
        loadPack(() => Module.removeRunDependency('asset-pack')).catch((e) => {
          status.textContent = 'The game could not load: ' + e.message + '. Reload the page to try again.';
          loader.classList.remove('done');
          console.error(e);
        });
      }],
      onFirstFrame: function () {
        loader.classList.add('done');
        window.skorrathFirstFrameMs = performance.now();
        if (Module.skrHandedOver) Module._skr_page_hidden(1);
        // Cached for offline play once the game runs, so the caching does not slow its start.
        if ('serviceWorker' in navigator) {
          navigator.serviceWorker.register('sw.js').catch((e) => console.warn('skorrath: no offline play:', e.message));
        }
      },
      onCannotStart: function (why) {
        message('The game cannot start in this browser: ' + why + '.');
      },
      onSaveSetAside: function (aside) {
        window.skorrathSave.noteAside(aside);
        notice('The save in this browser could not be read, so a new game has started. The old ' +
          'save is kept: "Save", then "Export unreadable save" downloads it.');
      },
      onEnded: function () {
        status.textContent = 'The game has ended. Reload the page to play again.';
        progress.parentElement.style.display = 'none';
        loader.classList.remove('done');
      },
      printErr: function (text) { console.warn(text); },
    };
    const script = document.createElement('script');
    script.src = 'skorrath.js';
    script.async = true;
    document.body.appendChild(script);
  }

  const why = cannotRun();
  if (why) {
    message(why);
    return;
  }
  if (sessionStorage.getItem(TAKE_OVER)) {
    sessionStorage.removeItem(TAKE_OVER);
    window.skorrathOneTab.start(startGame, () => window.skorrathOneTab.takeOver(startGame), handedOver);
  } else {
    window.skorrathOneTab.start(startGame, () => {
      message('Skorrath is open in another tab. Only one tab at a time plays, so that your ' +
        'progress is never mixed up.', () => window.skorrathOneTab.takeOver(startGame));
    }, handedOver);
  }
})();
