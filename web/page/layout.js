// Fits the 9:16 canvas into the window's safe area (letterboxed; a phone in portrait fills its
// width) and gives it one backing pixel per screen pixel, so it stays crisp on high-DPI screens.
// ?frame=WxH fixes the backing size instead (tests).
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
      // Inside the body's padding: the safe area of a phone with a notch.
      const pad = getComputedStyle(document.body);
      const vw = window.innerWidth - parseFloat(pad.paddingLeft) - parseFloat(pad.paddingRight);
      const vh = window.innerHeight - parseFloat(pad.paddingTop) - parseFloat(pad.paddingBottom);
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
