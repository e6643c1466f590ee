// Drawing with WebGL, where the browser has a GPU for it (web/lib/draw.js chooses). Quads arrive
// in canvas pixels and are batched until the clip changes or a ninth texture is wanted: each quad
// names one of eight texture units, so a frame's few changed sprites take one draw call.
mergeInto(LibraryManager.library, {
  $SkrWebGl: {
    gl: null,
    program: null,
    buffer: null,
    textures: [null],
    freeIds: [],
    white: null,
    batch: null,
    count: 0,
    units: [],        // the texture ids the batch's quads use, by unit
    UNITS: 8,         // WebGL offers every page at least eight
    FLOATS: 9,        // a corner: x, y, u, v, premultiplied colour, texture unit
    locFrame: null,
    targets: [null],  // off-screen frames: {fb, texture, w, h}; 0 is the canvas
    stack: [],        // frames being drawn: {target, w, h, scissor}

    compile: function (gl, type, source) {
      var s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      return s;
    },

    size: function (target) {
      var t = SkrWebGl.targets[target];
      return target === 0 || !t ? [Module['canvas'].width, Module['canvas'].height] : [t.w, t.h];
    },
    // Makes a frame current: its framebuffer, viewport, pixel scale and clip.
    apply: function (f) {
      var g = SkrWebGl, gl = g.gl, t = g.targets[f.target];
      gl.bindFramebuffer(gl.FRAMEBUFFER, f.target && t ? t.fb : null);
      gl.viewport(0, 0, f.w, f.h);
      gl.uniform2f(g.locFrame, f.w, f.h);
      gl.scissor(f.scissor[0], f.scissor[1], f.scissor[2], f.scissor[3]);
    },

    flush: function () {
      var g = SkrWebGl, gl = g.gl;
      if (g.count === 0) return;
      gl.bindBuffer(gl.ARRAY_BUFFER, g.buffer);
      gl.bufferData(gl.ARRAY_BUFFER, g.batch.subarray(0, g.count * g.FLOATS), gl.STREAM_DRAW);
      for (var i = 0; i < g.units.length; i++) {
        gl.activeTexture(gl.TEXTURE0 + i);
        gl.bindTexture(gl.TEXTURE_2D, g.units[i] === 0 ? g.white : g.textures[g.units[i]]);
      }
      gl.activeTexture(gl.TEXTURE0);
      gl.drawArrays(gl.TRIANGLES, 0, g.count);
      g.count = 0;
      g.units = [];
    },

    init: function (canvas) {
      // The canvas keeps its pixels between frames: the renderer draws again only what changed.
      var gl = canvas.getContext('webgl2', {
        alpha: false, antialias: false, depth: false, stencil: false,
        premultipliedAlpha: true, preserveDrawingBuffer: true,
      }) || canvas.getContext('webgl', {
        alpha: false, antialias: false, depth: false, preserveDrawingBuffer: true,
      });
      if (!gl) return false;
      var g = SkrWebGl;
      g.gl = gl;
      g.batch = new Float32Array(6 * g.FLOATS * 512);
      var vs = 'attribute vec2 pos; attribute vec2 uv; attribute vec4 color; attribute float unit;' +
        'uniform vec2 frame; varying vec2 v_uv; varying vec4 v_color; varying float v_unit;' +
        'void main() { v_uv = uv; v_color = color; v_unit = unit;' +
        ' gl_Position = vec4(pos.x / frame.x * 2.0 - 1.0, 1.0 - pos.y / frame.y * 2.0, 0.0, 1.0); }';
      // The same picture sampled at the same point as with one texture bound: the unit only picks it.
      var pick = '';
      for (var u = 0; u < g.UNITS; u++) {
        pick += (u ? ' else ' : '') + (u < g.UNITS - 1 ? 'if (v_unit < ' + u + '.5) ' : '') +
          'c = texture2D(tex' + u + ', v_uv);';
      }
      var fs = 'precision mediump float; varying vec2 v_uv; varying vec4 v_color; varying float v_unit;';
      for (var u2 = 0; u2 < g.UNITS; u2++) fs += 'uniform sampler2D tex' + u2 + ';';
      fs += 'void main() { vec4 c; ' + pick + ' gl_FragColor = c * v_color; }';
      var p = gl.createProgram();
      gl.attachShader(p, g.compile(gl, gl.VERTEX_SHADER, vs));
      gl.attachShader(p, g.compile(gl, gl.FRAGMENT_SHADER, fs));
      gl.bindAttribLocation(p, 0, 'pos');
      gl.bindAttribLocation(p, 1, 'uv');
      gl.bindAttribLocation(p, 2, 'color');
      gl.bindAttribLocation(p, 3, 'unit');
      gl.linkProgram(p);
      if (!gl.getProgramParameter(p, gl.LINK_STATUS)) return false;
      g.program = p;
      gl.useProgram(p);
      g.locFrame = gl.getUniformLocation(p, 'frame');
      for (var t = 0; t < g.UNITS; t++) gl.uniform1i(gl.getUniformLocation(p, 'tex' + t), t);
      g.buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, g.buffer);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.enableVertexAttribArray(3);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, g.FLOATS * 4, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, g.FLOATS * 4, 8);
      gl.vertexAttribPointer(2, 4, gl.FLOAT, false, g.FLOATS * 4, 16);
      gl.vertexAttribPointer(3, 1, gl.FLOAT, false, g.FLOATS * 4, 32);
      // Pictures are straight alpha; premultiplied on upload so that filtering and blending agree.
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.enable(gl.SCISSOR_TEST);
      g.white = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, g.white);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE,
                    new Uint8Array([255, 255, 255, 255]));
      return true;
    },

    targetCreate: function (w, h) {
      var s = SkrWebGl, gl = s.gl;
      s.flush();
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      var fb = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      var ok = gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE;
      var top = s.stack[s.stack.length - 1];
      if (top) s.apply(top); else gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      if (!ok) { gl.deleteFramebuffer(fb); gl.deleteTexture(texture); return 0; }
      s.targets.push({ fb: fb, texture: texture, w: w, h: h });
      return s.targets.length - 1;
    },

    targetDrop: function (id) {
      var s = SkrWebGl, t = s.targets[id];
      if (!id || !t) return;
      s.gl.deleteFramebuffer(t.fb);
      s.gl.deleteTexture(t.texture);
      s.targets[id] = null;
    },

    // A frame drawn while another is open (an off-screen picture made in the middle of the
    // canvas's frame) is stacked on it; its end puts the other back.
    begin: function (target, r, g, b) {
      var s = SkrWebGl, gl = s.gl, size = s.size(target);
      s.flush();
      if (target === 0) s.stack = [];
      var f = { target: target, w: size[0], h: size[1], scissor: [0, 0, size[0], size[1]] };
      s.stack.push(f);
      s.apply(f);
      gl.disable(gl.SCISSOR_TEST);
      gl.clearColor(r / 255, g / 255, b / 255, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.enable(gl.SCISSOR_TEST);
    },

    texture: function (pixels, w, h) {
      var s = SkrWebGl, gl = s.gl;
      s.flush();
      var t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      var id = s.freeIds.length ? s.freeIds.pop() : s.textures.length;
      s.textures[id] = t;
      return id;
    },

    dropTexture: function (id) {
      var s = SkrWebGl;
      if (id <= 0 || !s.textures[id]) return;
      if (s.units.indexOf(id) >= 0) s.flush();
      s.gl.deleteTexture(s.textures[id]);
      s.textures[id] = null;
      s.freeIds.push(id);
    },

    clip: function (x, y, w, h) {
      var s = SkrWebGl, f = s.stack[s.stack.length - 1];
      if (!f) return;
      s.flush();
      f.scissor = [x, f.h - y - h, w, h];
      s.gl.scissor(f.scissor[0], f.scissor[1], f.scissor[2], f.scissor[3]);
    },

    quad: function (tex, x0, y0, x1, y1, x2, y2, x3, y3, u0, v0, u1, v1, r, g, b, a) {
      var s = SkrWebGl;
      if ((s.count + 6) * s.FLOATS > s.batch.length) s.flush();
      var unit = s.units.indexOf(tex);
      if (unit < 0) {
        if (s.units.length === s.UNITS) s.flush();
        unit = s.units.length;
        s.units.push(tex);
      }
      var pr = r * a, pg = g * a, pb = b * a, o = s.count * s.FLOATS, d = s.batch;
      var corner = function (x, y, u, v) {
        d[o++] = x; d[o++] = y; d[o++] = u; d[o++] = v;
        d[o++] = pr; d[o++] = pg; d[o++] = pb; d[o++] = a; d[o++] = unit;
      };
      // top-left, top-right, bottom-left; bottom-left, top-right, bottom-right
      corner(x0, y0, u0, v0); corner(x1, y1, u1, v0); corner(x2, y2, u0, v1);
      corner(x2, y2, u0, v1); corner(x1, y1, u1, v0); corner(x3, y3, u1, v1);
      s.count += 6;
    },

    end: function () {
      var s = SkrWebGl;
      s.flush();
      if (s.stack.length > 1) {
        s.stack.pop();
        s.apply(s.stack[s.stack.length - 1]);
      }
    },

    // The frame's pixels, top row first.
    read: function (target, w, h) {
      var s = SkrWebGl, gl = s.gl, t = s.targets[target];
      s.flush();
      gl.bindFramebuffer(gl.FRAMEBUFFER, target && t ? t.fb : null);
      var px = new Uint8Array(w * h * 4);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
      var top = s.stack[s.stack.length - 1];
      if (top) s.apply(top); else gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      var row = w * 4, out = new Uint8Array(w * h * 4);
      for (var y = 0; y < h; y++) out.set(px.subarray((h - 1 - y) * row, (h - y) * row), y * row);
      return out;
    },
  },
});
