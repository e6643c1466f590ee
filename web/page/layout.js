// Fits the 9:16 canvas into the window (letterboxed) and gives it one backing pixel per screen
// pixel, so it stays crisp on high-DPI screens. ?frame=WxH fixes the backing size instead (tests).
(function () {
  'use strict';
  const ASPECT = 9 / 16;
  const fixed = /^(\d+)x(\d+)$/.exec(new URLSearchParams(location.search).get('frame') || '');

  function fit() {
    const stage = document.getElementById('stage');
    const canvas = document.getElementById('canvas');
    let w, h, css;
    if (fixed) {
      w = Number(fixed[1]);
      h = Number(fixed[2]);
      const dpr = window.devicePixelRatio || 1;
      css = [w / dpr, h / dpr];
    } else {
      const vw = window.innerWidth, vh = window.innerHeight;
      css = vw / vh > ASPECT ? [vh * ASPECT, vh] : [vw, vw / ASPECT];
      const dpr = window.devicePixelRatio || 1;
      w = Math.round(css[0] * dpr);
      h = Math.round(css[1] * dpr);
    }
    stage.style.width = css[0] + 'px';
    stage.style.height = css[1] + 'px';
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      if (window.Module && Module._skr_resize && Module.calledRun) Module._skr_resize(w, h);
    }
  }

  window.skorrathFit = fit;
  window.addEventListener('resize', fit);
  fit();
})();
