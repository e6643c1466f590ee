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
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
      return 'This browser cannot draw the game: WebGL is switched off or not available. Turn on ' +
        'hardware acceleration (or WebGL) in the browser\'s settings, or try another browser.';
    }
    return '';
  }

  // The pack is one file; it is read as it arrives, for the progress bar.
  async function fetchPack(size) {
    const r = await fetch('assets/pack.bin');
    if (!r.ok || !r.body) throw new Error('assets/pack.bin: ' + r.status);
    const bytes = new Uint8Array(size);
    const reader = r.body.getReader();
    let done = 0;
    for (;;) {
      const { value, done: end } = await reader.read();
      if (end) break;
      if (done + value.length > size) throw new Error('the asset pack is larger than its list says');
      bytes.set(value, done);
      done += value.length;
      show(done, size);
    }
    if (done !== size) throw new Error('the asset pack arrived incomplete');
    return bytes;
  }

  async function loadPack() {
    const manifest = await (await fetch('assets/manifest.json')).json();
    show(0, manifest.size);
    const pack = await fetchPack(manifest.size);
    const fonts = {};
    for (const f of manifest.files) {
      const path = '/assets/' + f.path;
      const bytes = pack.subarray(f.offset, f.offset + f.size);
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes);
      if (/\.ttf$/i.test(f.path)) {
        const entry = await window.skorrathRegisterFont(bytes.slice());
        if (entry) fonts[path] = entry;
      }
    }
    Module.skrFonts = fonts;
    window.skorrathPackMs = performance.now();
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
        loadPack().then(() => Module.removeRunDependency('asset-pack'), (e) => {
          status.textContent = 'The game could not load: ' + e.message + '. Reload the page to try again.';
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
