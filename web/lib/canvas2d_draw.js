// Drawing with a 2D canvas, where WebGL would be drawn in software (web/lib/draw.js chooses).
// The quads WebGL would draw, each as one drawImage (or fillRect) through the affine transform
// that puts the picture's source rectangle on the quad's corners. Canvases keep their pixels, so
// the renderer's partial redraws work as with WebGL.
mergeInto(LibraryManager.library, {
  $SkrCanvas2d: {
    ctx: null,
    textures: [null],  // {canvas, ctx, w, h, tints}
    freeIds: [],
    targets: [null],   // off-screen frames: {canvas, ctx, w, h}; 0 is the page's canvas
    stack: [],         // frames being drawn: {ctx, clipped}
    TINTS: 8,          // tinted copies kept per picture; a label's colour rarely changes
    OPTIONS: { alpha: false, willReadFrequently: true },

    size: function (target) {
      var t = SkrCanvas2d.targets[target];
      return target === 0 || !t ? [Module['canvas'].width, Module['canvas'].height] : [t.w, t.h];
    },

    surface: function (w, h, options) {
      var canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      return { canvas: canvas, ctx: canvas.getContext('2d', options), w: w, h: h };
    },

    init: function (canvas) {
      // Never backed by the GPU: where this way is chosen, the GPU is a software one.
      var ctx = canvas.getContext('2d', SkrCanvas2d.OPTIONS);
      if (!ctx) return false;
      SkrCanvas2d.ctx = ctx;
      return true;
    },

    targetCreate: function (w, h) {
      var s = SkrCanvas2d, t = s.surface(w, h, s.OPTIONS);
      if (!t.ctx) return 0;
      s.targets.push(t);
      return s.targets.length - 1;
    },

    targetDrop: function (id) {
      var s = SkrCanvas2d, t = s.targets[id];
      if (!id || !t) return;
      t.canvas.width = t.canvas.height = 0;  // its memory now, not at the next collection
      s.targets[id] = null;
    },

    unclip: function (f) {
      if (f.clipped) f.ctx.restore();
      f.clipped = false;
    },

    // A frame drawn while another is open (an off-screen picture made in the middle of the
    // canvas's frame) is stacked on it; its end goes back to the other.
    begin: function (target, r, g, b) {
      var s = SkrCanvas2d, t = s.targets[target], size = s.size(target);
      if (target === 0) {
        s.stack.forEach(s.unclip);
        s.stack = [];
      }
      var f = { ctx: target && t ? t.ctx : s.ctx, clipped: false };
      s.stack.push(f);
      var ctx = f.ctx;
      // Resizing a canvas resets its context: everything is set again each frame.
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = 'source-over';
      // Bilinear filtering without mipmaps, as the WebGL way samples. It steps its samples along
      // each row from where the row starts, so partial redraws span whole rows (canvas_renderer).
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'low';
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(0, 0, size[0], size[1]);
    },

    texture: function (pixels, w, h) {
      var s = SkrCanvas2d, t = s.surface(w, h, { willReadFrequently: true });
      if (!t.ctx) return 0;
      t.ctx.putImageData(new ImageData(new Uint8ClampedArray(pixels), w, h), 0, 0);
      t.tints = new Map();
      var id = s.freeIds.length ? s.freeIds.pop() : s.textures.length;
      s.textures[id] = t;
      return id;
    },

    dropTexture: function (id) {
      var s = SkrCanvas2d, t = s.textures[id];
      if (id <= 0 || !t) return;
      t.canvas.width = t.canvas.height = 0;
      t.tints.forEach(function (c) { c.width = c.height = 0; });
      s.textures[id] = null;
      s.freeIds.push(id);
    },

    // The picture with each colour multiplied by the tint (0..255 a channel), as WebGL's shader
    // multiplies it; kept for the next frames.
    tinted: function (t, r, g, b) {
      var key = (r << 16) | (g << 8) | b, copy = t.tints.get(key);
      if (copy) {
        t.tints.delete(key);  // the most recently used last
        t.tints.set(key, copy);
        return copy;
      }
      var px = t.ctx.getImageData(0, 0, t.w, t.h), d = px.data;
      for (var i = 0; i < d.length; i += 4) {
        d[i] = (d[i] * r) / 255;  // the clamped array rounds to the nearest
        d[i + 1] = (d[i + 1] * g) / 255;
        d[i + 2] = (d[i + 2] * b) / 255;
      }
      var made = SkrCanvas2d.surface(t.w, t.h, {});
      made.ctx.putImageData(px, 0, 0);
      if (t.tints.size >= SkrCanvas2d.TINTS) {
        var oldest = t.tints.keys().next().value;
        t.tints.get(oldest).width = 0;
        t.tints.delete(oldest);
      }
      t.tints.set(key, made.canvas);
      return made.canvas;
    },

    clip: function (x, y, w, h) {
      var s = SkrCanvas2d, f = s.stack[s.stack.length - 1];
      if (!f) return;
      s.unclip(f);
      var ctx = f.ctx;
      ctx.save();
      f.clipped = true;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },

    // Corners top-left (x0, y0), top-right, bottom-left, bottom-right; (u0, v0) at the top-left.
    quad: function (tex, x0, y0, x1, y1, x2, y2, x3, y3, u0, v0, u1, v1, r, g, b, a) {
      var s = SkrCanvas2d, f = s.stack[s.stack.length - 1];
      if (!f) return;
      var ctx = f.ctx, R = Math.round(r * 255), G = Math.round(g * 255), B = Math.round(b * 255);
      ctx.globalAlpha = a;
      if (tex === 0) {
        ctx.setTransform(x1 - x0, y1 - y0, x2 - x0, y2 - y0, x0, y0);
        ctx.fillStyle = 'rgb(' + R + ',' + G + ',' + B + ')';
        ctx.fillRect(0, 0, 1, 1);
        return;
      }
      var t = s.textures[tex];
      if (!t) return;
      var picture = R === 255 && G === 255 && B === 255 ? t.canvas : s.tinted(t, R, G, B);
      var su0 = u0 * t.w, su1 = u1 * t.w, sv0 = v0 * t.h, sv1 = v1 * t.h;
      // A piece that stretches one source pixel samples that pixel's middle throughout.
      var thin = 1 / 256;
      if (su0 === su1) { su0 -= thin / 2; su1 += thin / 2; }
      if (sv0 === sv1) { sv0 -= thin / 2; sv1 += thin / 2; }
      // Source pixels to canvas pixels: (su0, sv0) to the top-left corner, and so on.
      var ka = (x1 - x0) / (su1 - su0), kb = (y1 - y0) / (su1 - su0);
      var kc = (x2 - x0) / (sv1 - sv0), kd = (y2 - y0) / (sv1 - sv0);
      ctx.setTransform(ka, kb, kc, kd, x0 - ka * su0 - kc * sv0, y0 - kb * su0 - kd * sv0);
      var sx = Math.min(su0, su1), sy = Math.min(sv0, sv1);
      var sw = Math.abs(su1 - su0), sh = Math.abs(sv1 - sv0);
      ctx.drawImage(picture, sx, sy, sw, sh, sx, sy, sw, sh);
    },

    end: function () {
      var s = SkrCanvas2d, f = s.stack[s.stack.length - 1];
      if (!f) return;
      s.unclip(f);
      if (s.stack.length > 1) s.stack.pop();
    },

    // The frame's pixels, top row first.
    read: function (target, w, h) {
      var s = SkrCanvas2d, t = s.targets[target];
      return (target && t ? t.ctx : s.ctx).getImageData(0, 0, w, h).data;
    },
  },
});
