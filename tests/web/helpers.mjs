// What the browser tests share: named checks with a summary, the scene dump as the desktop's
// --dump-scene writes it, waiting for the game, and a page's errors.
import assert from 'node:assert/strict';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function parseArgs(argv) {
  return Object.fromEntries(
    argv.reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
}

export function checks() {
  const results = [];
  return {
    async check(name, body) {
      try {
        await body();
        results.push([name, 'ok']);
        console.log(`ok      ${name}`);
      } catch (e) {
        results.push([name, e]);
        console.log(`FAILED  ${name}\n${e.stack || e}`);
      }
    },
    // Prints the closing line and gives the exit code.
    finish(what) {
      const failed = results.filter(([, r]) => r !== 'ok');
      console.log(`${results.length - failed.length} of ${results.length} ${what} checks passed`);
      console.log(`${results.length - failed.length} passed, ${failed.length} failed`);
      return failed.length ? 1 : 0;
    },
  };
}

export function nodes(dump) {
  const out = [];
  const walk = (n) => { out.push(n); (n.children || []).forEach(walk); };
  if (dump.scene) walk(dump.scene);  // a tab that runs no game dumps {}
  return out;
}
export const named = (dump, name) => nodes(dump).find((n) => n.name === name);
export const tagged = (dump, tag) => nodes(dump).filter((n) => n.tag === tag);
export const labels = (dump) => nodes(dump).filter((n) => n.type === 'label' && n.text);

export const dump = (page) => page.evaluate(() => {
  const p = Module._skr_dump_scene();
  const text = UTF8ToString(p);
  Module._free(p);
  return JSON.parse(text);
});

// Waits until the scene dump satisfies `test` (a function of the dump, run in the page).
export function dumpSays(page, test, timeout = 30000) {
  return page.waitForFunction((source) => {
    if (!window.Module || !Module._skr_dump_scene || !Module.calledRun) return false;
    const p = Module._skr_dump_scene();
    const d = JSON.parse(UTF8ToString(p));
    Module._free(p);
    return new Function('d', 'return (' + source + ')(d)')(d);
  }, { timeout, polling: 100 }, test.toString());
}

export const firstFrame = (page) => page.waitForFunction(() => window.skorrathFirstFrameMs, { timeout: 60000 });
export const started = (page) => dumpSays(page, (d) => d.flags.game_started && d.flags.monster_attack_able, 60000);

// A node's box in world design units, [left, bottom, width, height] (each node's position is in its
// parent's local frame, whose origin is the parent's bottom-left corner).
export function boxOf(dump, name) {
  let found = null;
  const walk = (n, ox, oy) => {
    const [px, py] = n.position || [0, 0];
    const [ax, ay] = n.anchor || [0, 0];
    const [w, h] = n.size || [0, 0];
    const left = ox + px - ax * w, bottom = oy + py - ay * h;
    if (n.name === name && !found) found = [left, bottom, w, h];
    (n.children || []).forEach((c) => walk(c, left, bottom));
  };
  walk(dump.scene, 0, 0);
  assert.ok(found, `${name} is in the scene`);
  return found;
}

// World centre of a node in design units.
export function centreOf(dump, name) {
  const [left, bottom, w, h] = boxOf(dump, name);
  return [left + w / 2, bottom + h / 2];
}

// A design point (y up) as page coordinates, through the game's view and the canvas's box.
export async function designToPage(page, x, y) {
  const d = await dump(page);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  const { w: fw, h: fh } = d.frame, vis = d.visible_size, o = d.visible_origin;
  const scale = Math.min(fw / vis.w, fh / vis.h);
  const fx = (fw - vis.w * scale) / 2 + (x - o.x) * scale;
  const fy = (fh - vis.h * scale) / 2 + (vis.h - (y - o.y)) * scale;
  return [box[0] + (fx * box[2]) / fw, box[1] + (fy * box[3]) / fh];
}

// Where the monster stands, as page coordinates.
export async function monsterOnPage(page) {
  const d = await dump(page);
  return designToPage(page, ...centreOf(d, 'monster_sprite'));
}

// Everything a visitor would see go wrong: uncaught errors, console errors, the game's complaints.
export function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' || /^skorrath:|^Aborted/.test(m.text())) errors.push(`${m.type()}: ${m.text()}`);
  });
  page.errors = errors;
  return errors;
}

// Waits (up to `frames` frames) for a frame the game drew only in part, then reads the canvas,
// has the game draw that same frame again whole and reads it again. Gives the pixels that differ
// by more than `by` in a channel (with the first of them, from the top-left), and how many pixels
// the compared frame drew.
export const partialAgainstWhole = (page, frames = 120, by = 0) => page.evaluate((frames, by) => new Promise((resolve) => {
  const canvas = document.getElementById('canvas');
  const [w, h] = [canvas.width, canvas.height];
  // The canvas answers only for the kind of context the game made on it: rows top first.
  const c2d = canvas.getContext('2d');
  const gl = c2d ? null : canvas.getContext('webgl2') || canvas.getContext('webgl');
  const read = () => {
    if (c2d) return c2d.getImageData(0, 0, w, h).data;
    const bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    const px = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
    gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
    const rows = new Uint8Array(w * h * 4);
    for (let y = 0; y < h; y++) rows.set(px.subarray((h - 1 - y) * w * 4, (h - y) * w * 4), y * w * 4);
    return rows;
  };
  let left = frames;
  const tick = () => {
    const drawn = Module._skr_last_drawn_pixels();
    if ((drawn <= 0 || drawn >= w * h) && --left > 0) {
      requestAnimationFrame(tick);
      return;
    }
    const partial = read();
    Module._skr_redraw_whole();
    const whole = read();
    let off = 0, first = null;
    for (let i = 0; i < partial.length; i += 4) {
      if (Math.abs(partial[i] - whole[i]) > by || Math.abs(partial[i + 1] - whole[i + 1]) > by ||
          Math.abs(partial[i + 2] - whole[i + 2]) > by) {
        off++;
        if (!first) first = [(i / 4) % w, Math.floor(i / 4 / w), [...partial.subarray(i, i + 3)], [...whole.subarray(i, i + 3)]];
      }
    }
    resolve({ drawn, whole: w * h, off, first });
  };
  requestAnimationFrame(tick);
}), frames, by);

// What partial redraws left on the canvas is, pixel for pixel (within `by` levels), the frame drawn whole.
export async function drawnAsWhole(page, what, by = 0) {
  const r = await partialAgainstWhole(page, 120, by);
  assert.equal(r.off, 0, `${what}: ${r.off} pixels differ from the frame drawn whole; the first (x, y, partial, whole): ${JSON.stringify(r.first)}`);
  return r;
}

// A script's event ("tap 100 200", no time), played by the page's game as the headless game plays
// it; what went wrong, empty when nothing did.
export const playEvent = (page, line) => page.evaluate((line) => {
  const bytes = new TextEncoder().encode(line + '\0');
  const at = Module._malloc(bytes.length);
  Module.HEAPU8.set(bytes, at);
  const p = Module._skr_play_event(at);
  Module._free(at);
  const said = UTF8ToString(p);
  Module._free(p);
  return said;
}, line);
