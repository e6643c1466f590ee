// WebAudio for engine/ports/web/web_audio.cpp. Files are decoded from the module's file system once
// and kept. The context starts suspended until the page resumes it at the first tap or key.
mergeInto(LibraryManager.library, {
  // Library objects are copied into the output as source text, so the maps are made on first use.
  $SkrAudio: {
    ctx: null,
    musicGain: null,
    effectsGain: null,
    buffers: null,  // path -> Promise<AudioBuffer|null>
    music: null,         // {path, source}
    musicWanted: null,
    effects: null,  // id -> {buffer, source, started, offset, paused}
    paused: false,
    reported: null,

    context: function () {
      var a = SkrAudio;
      if (!a.buffers) {
        a.buffers = new Map();
        a.effects = new Map();
        a.reported = new Set();
      }
      if (!a.ctx) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return null;
        a.ctx = new Ctx();
        a.musicGain = a.ctx.createGain();
        a.musicGain.connect(a.ctx.destination);
        a.effectsGain = a.ctx.createGain();
        a.effectsGain.connect(a.ctx.destination);
        Module['skrAudioContext'] = a.ctx;
        Module['skrAudio'] = a;  // for the page's tests: what plays
      }
      return a.ctx;
    },
    // A sound the page is still downloading (web/page/loader.js): the promise of its arrival.
    arriving: function (path) {
      var pending = Module['skrPending'];
      return pending ? pending(path.replace(/^\/assets\//, '')) : null;
    },
    buffer: function (path) {
      var a = SkrAudio, ctx = a.context();
      if (!ctx) return Promise.resolve(null);
      var p = a.buffers.get(path);
      if (p) return p;
      var arrival = a.arriving(path);
      if (arrival) return arrival.then(function () { return a.buffer(path); });
      p = new Promise(function (resolve) {
        var bytes;
        try {
          bytes = FS.readFile(path);
        } catch (e) {
          if (!a.reported.has(path)) { a.reported.add(path); err('skorrath: sound "' + path + '" is missing'); }
          resolve(null);
          return;
        }
        ctx.decodeAudioData(bytes.slice().buffer, resolve, function () {
          err('skorrath: sound "' + path + '" cannot be decoded');
          resolve(null);
        });
      });
      a.buffers.set(path, p);
      return p;
    },
    startEffect: function (id, e) {
      var a = SkrAudio, src = a.ctx.createBufferSource();
      src.buffer = e.buffer;
      src.connect(a.effectsGain);
      src.onended = function () { if (e.source === src && !e.paused) a.effects.delete(id); };
      e.source = src;
      e.started = a.ctx.currentTime;
      src.start(0, e.offset);
    },
  },

  skr_audio_preload__deps: ['$SkrAudio'],
  skr_audio_preload: function (file) { SkrAudio.buffer(UTF8ToString(file)); },

  skr_audio_play_music__deps: ['$SkrAudio'],
  skr_audio_play_music: function (file, loop) {
    var a = SkrAudio, path = UTF8ToString(file);
    if (a.music) { a.music.source.stop(); a.music = null; }
    var wanted = { path: path };
    a.musicWanted = wanted;
    a.buffer(path).then(function (buffer) {
      if (!buffer || a.musicWanted !== wanted) return;
      var src = a.ctx.createBufferSource();
      src.buffer = buffer;
      src.loop = !!loop;
      src.connect(a.musicGain);
      src.start();
      a.music = { path: path, source: src };
    });
  },

  skr_audio_stop_music__deps: ['$SkrAudio'],
  skr_audio_stop_music: function () {
    var a = SkrAudio;
    a.musicWanted = null;
    if (a.music) { a.music.source.stop(); a.music = null; }
  },

  skr_audio_music_volume__deps: ['$SkrAudio'],
  skr_audio_music_volume: function (v) { if (SkrAudio.context()) SkrAudio.musicGain.gain.value = v; },

  skr_audio_effects_volume__deps: ['$SkrAudio'],
  skr_audio_effects_volume: function (v) { if (SkrAudio.context()) SkrAudio.effectsGain.gain.value = v; },

  skr_audio_play_effect__deps: ['$SkrAudio'],
  skr_audio_play_effect: function (id, file) {
    if (!SkrAudio.context()) return;
    // An effect that has not arrived yet is left out rather than heard late.
    if (SkrAudio.arriving(UTF8ToString(file))) return;
    var a = SkrAudio, e = { buffer: null, source: null, started: 0, offset: 0, paused: false };
    a.effects.set(id, e);
    a.buffer(UTF8ToString(file)).then(function (buffer) {
      if (!buffer || a.effects.get(id) !== e) { a.effects.delete(id); return; }
      e.buffer = buffer;
      if (a.paused) { e.paused = true; return; }
      a.startEffect(id, e);
    });
  },

  skr_audio_stop_effect__deps: ['$SkrAudio'],
  skr_audio_stop_effect: function (id) {
    if (!SkrAudio.context()) return;
    var a = SkrAudio, e = a.effects.get(id);
    if (!e) return;
    a.effects.delete(id);
    if (e.source && !e.paused) e.source.stop();
  },

  // WebAudio sources cannot pause: each playing effect is stopped where it is and started again
  // from there on resume.
  skr_audio_pause_effects__deps: ['$SkrAudio'],
  skr_audio_pause_effects: function () {
    if (!SkrAudio.context()) return;
    var a = SkrAudio;
    if (a.paused) return;
    a.paused = true;
    a.effects.forEach(function (e) {
      if (!e.source || e.paused) return;
      e.paused = true;
      e.offset += a.ctx.currentTime - e.started;
      e.source.stop();
    });
  },

  skr_audio_resume_effects__deps: ['$SkrAudio'],
  skr_audio_resume_effects: function () {
    if (!SkrAudio.context()) return;
    var a = SkrAudio;
    if (!a.paused) return;
    a.paused = false;
    a.effects.forEach(function (e, id) {
      if (!e.paused || !e.buffer) return;
      e.paused = false;
      if (e.offset >= e.buffer.duration) { a.effects.delete(id); return; }
      a.startEffect(id, e);
    });
  },

  skr_audio_stop_effects__deps: ['$SkrAudio'],
  skr_audio_stop_effects: function () {
    if (!SkrAudio.context()) return;
    var a = SkrAudio;
    a.effects.forEach(function (e) { if (e.source && !e.paused) e.source.stop(); });
    a.effects.clear();
  },
});
