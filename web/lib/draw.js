// The engine's drawing calls (engine/ports/web/canvas_renderer.cpp), handed to one of two ways of
// drawing into the page's canvas: WebGL where a GPU does the work, else a 2D canvas. A browser
// without a GPU draws WebGL in software on a thread per core that every draw call wakes, which
// costs several times what its 2D canvas takes to draw the same few changed sprites.
// "?renderer=webgl" or "?renderer=canvas" in the address asks for one of them.
mergeInto(LibraryManager.library, {
  $SkrDraw__deps: ['$SkrWebGl', '$SkrCanvas2d'],
  $SkrDraw: {
    way: null,

    // The WebGL renderer's name says when the browser draws it in software (or refuses to draw it
    // without a "major performance caveat").
    hardwareWebGl: function () {
      var probe = document.createElement('canvas');
      var options = { failIfMajorPerformanceCaveat: true };
      var gl = probe.getContext('webgl2', options) || probe.getContext('webgl', options);
      if (!gl) return false;
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return !/swiftshader|llvmpipe|softpipe|lavapipe|software|basic render/i.test(name);
    },

    choose: function (canvas) {
      var asked = new URLSearchParams(location.search).get('renderer');
      var webgl = asked === 'webgl' || (asked !== 'canvas' && SkrDraw.hardwareWebGl());
      if (webgl && SkrWebGl.init(canvas)) return ['webgl', SkrWebGl, 1];
      if (SkrCanvas2d.init(canvas)) return ['canvas', SkrCanvas2d, 2];
      return null;
    },
  },

  skr_draw_init__deps: ['$SkrDraw'],
  skr_draw_init: function () {
    var canvas = Module['canvas'];
    var chosen = canvas && SkrDraw.choose(canvas);
    if (!chosen) return 0;
    Module['skrRenderer'] = chosen[0];
    SkrDraw.way = chosen[1];
    return chosen[2];  // the engine's DrawingWay
  },

  skr_draw_frame_width__deps: ['$SkrDraw'],
  skr_draw_frame_width: function (target) { return SkrDraw.way.size(target)[0]; },
  skr_draw_frame_height__deps: ['$SkrDraw'],
  skr_draw_frame_height: function (target) { return SkrDraw.way.size(target)[1]; },

  skr_draw_target_create__deps: ['$SkrDraw'],
  skr_draw_target_create: function (w, h) { return SkrDraw.way.targetCreate(w, h); },
  skr_draw_target_drop__deps: ['$SkrDraw'],
  skr_draw_target_drop: function (id) { SkrDraw.way.targetDrop(id); },

  skr_draw_begin__deps: ['$SkrDraw'],
  skr_draw_begin: function (target, r, g, b) { SkrDraw.way.begin(target, r, g, b); },

  skr_draw_texture__deps: ['$SkrDraw'],
  skr_draw_texture: function (ptr, w, h) {
    return SkrDraw.way.texture(HEAPU8.subarray(ptr, ptr + w * h * 4), w, h);
  },
  skr_draw_drop_texture__deps: ['$SkrDraw'],
  skr_draw_drop_texture: function (id) { SkrDraw.way.dropTexture(id); },

  skr_draw_clip__deps: ['$SkrDraw'],
  skr_draw_clip: function (x, y, w, h) { SkrDraw.way.clip(x, y, w, h); },

  skr_draw_quad__deps: ['$SkrDraw'],
  skr_draw_quad: function (tex, x0, y0, x1, y1, x2, y2, x3, y3, u0, v0, u1, v1, r, g, b, a) {
    SkrDraw.way.quad(tex, x0, y0, x1, y1, x2, y2, x3, y3, u0, v0, u1, v1, r, g, b, a);
  },

  skr_draw_end__deps: ['$SkrDraw'],
  skr_draw_end: function () { SkrDraw.way.end(); },

  skr_draw_read__deps: ['$SkrDraw'],
  skr_draw_read: function (target, ptr, w, h) {
    HEAPU8.set(SkrDraw.way.read(target, w, h), ptr);
    return 1;
  },
});
