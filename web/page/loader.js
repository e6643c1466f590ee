// Fetches the asset pack (with a progress bar) into the module's file system, registers its fonts,
// then lets the game start. The game's code downloads and compiles meanwhile.
(function () {
  'use strict';
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const loader = document.getElementById('loader');

  function show(done, total) {
    progress.style.width = (total ? (100 * done) / total : 0).toFixed(1) + '%';
    status.textContent = 'Loading ' + (done / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB';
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

  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [function () {
      Module.addRunDependency('asset-pack');
      loadPack().then(() => Module.removeRunDependency('asset-pack'), (e) => {
        status.textContent = 'The game could not load: ' + e.message;
        console.error(e);
      });
    }],
    onFirstFrame: function () {
      loader.classList.add('done');
      window.skorrathFirstFrameMs = performance.now();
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
})();
