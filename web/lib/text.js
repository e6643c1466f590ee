// Canvas text for the engine's web text engine (engine/ports/web/canvas_text_engine.cpp). The page
// registers each TTF of the pack through FontFace and records its metrics in Module.skrFonts
// (web/page/fonts.js); "" means the browser's bold sans-serif.
mergeInto(LibraryManager.library, {
  $SkrText: {
    canvas: null,
    ctx: null,
    advances: null,

    context: function () {
      if (!SkrText.ctx) {
        SkrText.advances = new Map();
        SkrText.canvas = typeof OffscreenCanvas !== 'undefined'
          ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
        SkrText.ctx = SkrText.canvas.getContext('2d', { willReadFrequently: true });
      }
      return SkrText.ctx;
    },
    font: function (file) {
      var fonts = Module['skrFonts'] || {};
      return fonts[file] || null;
    },
    // One glyph's advance in whole pixels; ctx.font must be the font's already.
    advance: function (ctx, file, size, glyph) {
      var k = file + '|' + size + '|' + glyph, v = SkrText.advances.get(k);
      if (v === undefined) { v = Math.round(ctx.measureText(glyph).width); SkrText.advances.set(k, v); }
      return v;
    },
    cssFont: function (file, size) {
      var f = SkrText.font(file);
      return f ? size + 'px "' + f.family + '"' : 'bold ' + size + 'px sans-serif';
    },
  },

  skr_text_font_ready__deps: ['$SkrText'],
  skr_text_font_ready: function (file) { return SkrText.font(UTF8ToString(file)) ? 1 : 0; },

  skr_text_metrics__deps: ['$SkrText'],
  skr_text_metrics: function (file, size, ascentPtr, heightPtr, skipPtr) {
    var f = SkrText.font(UTF8ToString(file));
    var ascent, descent, gap;
    if (f) {
      // The font's own vertical metrics scaled to the size and rounded up, as FreeType does.
      var scale = size / f.unitsPerEm;
      ascent = f.ascender * scale;
      descent = f.descender * scale;
      gap = f.lineGap * scale;
    } else {
      var ctx = SkrText.context();
      ctx.font = SkrText.cssFont('', size);
      var m = ctx.measureText('Hg');
      ascent = m.fontBoundingBoxAscent;
      descent = -m.fontBoundingBoxDescent;
      gap = 0;
    }
    HEAP32[ascentPtr >> 2] = Math.ceil(ascent);
    HEAP32[heightPtr >> 2] = Math.ceil(ascent - descent);
    HEAP32[skipPtr >> 2] = Math.ceil(ascent - descent + gap);
  },

  // The width of a run of text: each glyph's advance rounded to whole pixels, as hinted glyphs
  // advance on the desktop, which applies no pair kerning either.
  skr_text_advance__deps: ['$SkrText'],
  skr_text_advance: function (file, size, textPtr) {
    var name = UTF8ToString(file), text = UTF8ToString(textPtr);
    if (!text) return 0;
    var ctx = SkrText.context();
    ctx.font = SkrText.cssFont(name, size);
    var chars = Array.from(text), total = 0;
    for (var i = 0; i < chars.length; i++) total += SkrText.advance(ctx, name, size, chars[i]);
    return total;
  },

  skr_text_begin__deps: ['$SkrText'],
  skr_text_begin: function (w, h) {
    var ctx = SkrText.context(), c = SkrText.canvas;
    if (c.width < w || c.height < h) {
      c.width = Math.max(c.width, w);
      c.height = Math.max(c.height, h);
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, w, h);
  },

  skr_text_draw__deps: ['$SkrText'],
  skr_text_draw: function (file, size, textPtr, x, y, r, g, b, outline, or, og, ob) {
    var ctx = SkrText.context();
    ctx.font = SkrText.cssFont(UTF8ToString(file), size);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    if ('fontKerning' in ctx) ctx.fontKerning = 'none';
    var name = UTF8ToString(file), chars = Array.from(UTF8ToString(textPtr));
    // Glyph by glyph at the whole-pixel advances the line was measured with, so the last glyph
    // ends where the measured width does.
    var places = [], pen = x;
    for (var i = 0; i < chars.length; i++) {
      places.push(pen);
      pen += SkrText.advance(ctx, name, size, chars[i]);
    }
    if (outline > 0) {
      ctx.lineJoin = 'round';
      ctx.lineWidth = outline * 2;
      ctx.strokeStyle = 'rgb(' + or + ',' + og + ',' + ob + ')';
      for (i = 0; i < chars.length; i++) ctx.strokeText(chars[i], places[i], y);
    }
    ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    for (i = 0; i < chars.length; i++) ctx.fillText(chars[i], places[i], y);
  },

  skr_text_end__deps: ['$SkrText'],
  skr_text_end: function (ptr, w, h) {
    var data = SkrText.context().getImageData(0, 0, w, h).data;
    HEAPU8.set(data, ptr);
  },
});
