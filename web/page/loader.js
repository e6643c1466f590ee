// Fetches the asset pack (with a progress bar) into the module's file system, registers its fonts,
// then lets the game start. The game's code downloads and compiles meanwhile.
(function () {
  'use strict';
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const loader = document.getElementById('loader');
  const PARALLEL = 8;

  function show(done, total) {
    progress.style.width = (total ? (100 * done) / total : 0).toFixed(1) + '%';
    status.textContent = 'Loading ' + (done / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB';
  }

  async function fetchBytes(url) {
    const r = await fetch(url);
    if (!r.ok) throw new Error(url + ': ' + r.status);
    return new Uint8Array(await r.arrayBuffer());
  }

  async function loadPack() {
    const manifest = await (await fetch('assets/manifest.json')).json();
    const files = manifest.files;
    const total = files.reduce((n, f) => n + f.size, 0);
    let done = 0;
    show(0, total);
    const fonts = {};
    let next = 0;
    async function worker() {
      while (next < files.length) {
        const f = files[next++];
        const bytes = await fetchBytes('assets/' + f.path);
        const path = '/assets/' + f.path;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes);
        if (/\.ttf$/i.test(f.path)) {
          const entry = await window.skorrathRegisterFont(bytes);
          if (entry) fonts[path] = entry;
        }
        done += f.size;
        show(done, total);
      }
    }
    await Promise.all(Array.from({ length: PARALLEL }, worker));
    Module.skrFonts = fonts;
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
    printErr: function (text) { console.warn(text); },
  };

  const script = document.createElement('script');
  script.src = 'skorrath.js';
  script.async = true;
  document.body.appendChild(script);
})();
