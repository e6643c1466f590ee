// The canvas fills the window's safe area at any aspect, one backing pixel per screen pixel so it
// stays crisp on high-DPI screens; the game letterboxes itself inside it, its bars filled with the
// current world's picture. The page's own pictures over the game (loading, notices) keep to the
// play field in the middle, which a phone in portrait fills. ?frame=WxH fixes the backing size
// instead (tests).
(function () {
  'use strict';
  const FIELD_ASPECT = 640 / 1136;  // the game's design size
  const SAVE_CORNER_ROOM = 64;  // px of side bar the Save corner needs
  const SKY_RIGHT_OF_AMULETS = 0.14;  // of the field's width: past the amulets button's right edge
  const fixed = /^(\d+)x(\d+)$/.exec(new URLSearchParams(location.search).get('frame') || '');

  function fit() {
    const stage = document.getElementById('stage');
    const field = document.getElementById('field');
    const canvas = document.getElementById('canvas');
    const dpr = window.devicePixelRatio || 1;
    let w, h, css;
    if (fixed) {
      w = Number(fixed[1]);
      h = Number(fixed[2]);
      css = [w / dpr, h / dpr];
    } else {
      // Inside the body's padding: the safe area of a phone with a notch.
      const pad = getComputedStyle(document.body);
      const vw = window.innerWidth - parseFloat(pad.paddingLeft) - parseFloat(pad.paddingRight);
      const vh = window.innerHeight - parseFloat(pad.paddingTop) - parseFloat(pad.paddingBottom);
      css = [vw, vh];
      w = Math.round(vw * dpr);
      h = Math.round(vh * dpr);
    }
    stage.style.width = css[0] + 'px';
    stage.style.height = css[1] + 'px';
    const fieldWidth = Math.min(css[0], css[1] * FIELD_ASPECT);
    field.style.width = fieldWidth + 'px';
    // The Save corner sits in a side bar when there is room for it; where the game fills the width
    // (a phone in portrait) it moves into the sky right of the amulets button, off the button.
    const bar = (css[0] - fieldWidth) / 2;
    const pad = fixed ? 0 : parseFloat(getComputedStyle(document.body).paddingLeft);
    document.getElementById('save-tools').style.left =
      bar >= SAVE_CORNER_ROOM ? '' : pad + bar + fieldWidth * SKY_RIGHT_OF_AMULETS + 'px';
    field.style.height = css[1] + 'px';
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
