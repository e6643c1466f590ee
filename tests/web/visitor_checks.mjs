// The page as visitors meet it: the plain address with no query, a phone, a second tab, a save
// the page cannot read, a browser without WebGL, canvas drawing or storage, a slow link, no network at all. Each
// visitor has a browser context of their own (their own storage, locks and service worker).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';
import {
  sleep, named, dump, dumpSays, firstFrame, started, monsterOnPage, watchErrors, drawnAsWhole,
  boxOf, designToPage, playEvent,
} from './helpers.mjs';

// The page's server behind a gate: the asset pack stops after the files a new game needs first,
// until open() lets the rest through.
async function gatedServer(www) {
  const inner = await serve(www, 0);
  const start = JSON.parse(fs.readFileSync(path.join(www, 'assets/manifest.json'), 'utf8')).start;
  let open;
  const opened = new Promise((resolve) => { open = resolve; });
  const front = http.createServer((req, res) => {
    if (req.url.split('?')[0] !== '/assets/pack.bin') {
      const ask = http.request({ host: '127.0.0.1', port: inner.address().port, path: req.url, method: req.method, headers: req.headers },
        (answer) => { res.writeHead(answer.statusCode, answer.headers); answer.pipe(res); });
      req.pipe(ask);
      return;
    }
    const pack = fs.readFileSync(path.join(www, 'assets/pack.bin'));
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': pack.length, 'Cache-Control': 'no-store' });
    res.write(pack.subarray(0, start));
    opened.then(() => res.end(pack.subarray(start)));
  });
  await new Promise((resolve) => front.listen(0, '127.0.0.1', resolve));
  return {
    base: `http://127.0.0.1:${front.address().port}/`,
    open,
    close() { open(); front.close(); inner.close(); },
  };
}

async function visitor(browser, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watchErrors(page);
  await page.setViewport(viewport);
  return { context, page };
}

// Taps the monster (page coordinates, found again before each tap: it moves between monsters).
async function tapMonster(page, times, gapMs, tap = (x, y) => page.mouse.click(x, y)) {
  for (let i = 0; i < times; i++) {
    const d = await dump(page);
    if (named(d, 'monster_sprite')) await tap(...(await monsterOnPage(page)));
    await sleep(gapMs);
  }
}

// A corner of the canvas as raw pixels, to see whether the statistics corner is drawn.
async function corner(page) {
  const shot = await page.screenshot({ encoding: 'base64', clip: { x: 0, y: 900, width: 160, height: 60 } });
  return page.evaluate(async (b64) => {
    const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(0, 0, img.width, img.height).data);
  }, shot);
}
const differs = (a, b) => a.filter((v, i) => Math.abs(v - b[i]) > 48).length / a.length;

// The bars beside the 9:16 play field of a screenshot against the world's blurred picture drawn
// to cover the whole window: the share of black pixels there, and how closely the colours follow.
function barsAgainstPicture(page, shotB64, pictureFile) {
  return page.evaluate(async (b64, file) => {
    const shot = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const picture = await createImageBitmap(new Blob([FS.readFile(file)], { type: 'image/png' }));
    const W = shot.width, H = shot.height;
    const pixels = (draw) => {
      const g = new OffscreenCanvas(W, H).getContext('2d');
      draw(g);
      return g.getImageData(0, 0, W, H).data;
    };
    const seen = pixels((g) => g.drawImage(shot, 0, 0));
    const cover = Math.max(W / picture.width, H / picture.height);
    const [pw, ph] = [picture.width * cover, picture.height * cover];
    const wanted = pixels((g) => g.drawImage(picture, (W - pw) / 2, (H - ph) / 2, pw, ph));
    const field = (H * 640) / 1136, left = (W - field) / 2 - 4, right = (W + field) / 2 + 4;
    const a = [], b = [];
    let dark = 0, count = 0;
    for (let y = 0; y < H; y += 2) {
      for (let x = 0; x < W; x += 2) {
        if ((x > left && x < right) || (x < 160 && y < 60)) continue;  // the field; the save button
        const i = (y * W + x) * 4;
        if (Math.max(seen[i], seen[i + 1], seen[i + 2]) < 24) dark++;
        count++;
        for (let c = 0; c < 3; c++) { a.push(seen[i + c]); b.push(wanted[i + c]); }
      }
    }
    const mean = (v) => v.reduce((s, x) => s + x, 0) / v.length;
    const [ma, mb] = [mean(a), mean(b)];
    let ab = 0, aa = 0, bb = 0;
    for (let i = 0; i < a.length; i++) {
      ab += (a[i] - ma) * (b[i] - mb);
      aa += (a[i] - ma) ** 2;
      bb += (b[i] - mb) ** 2;
    }
    return { dark: dark / count, likeness: ab / Math.sqrt(aa * bb) };
  }, shotB64, pictureFile);
}

const message = (page) => page.evaluate(() => {
  const box = document.getElementById('message');
  return box.hidden ? null : { text: document.getElementById('message-text').textContent, button: !document.getElementById('play-here').hidden };
});

export async function visitorChecks({ check, browser, base, www, out, figures }) {
  await check('a visitor at the plain address plays 30 s with no error, the statistics corner off until F3', async () => {
    const { context, page } = await visitor(browser, { width: 540, height: 960, deviceScaleFactor: 1 });
    try {
      await page.goto(base);
      await firstFrame(page);
      await started(page);
      // Headless Chromium draws WebGL with SwiftShader, in software: the 2D canvas is cheaper.
      assert.equal(await page.evaluate(() => Module.skrRenderer), 'canvas', 'where WebGL is software, the 2D canvas draws');
      const off = await corner(page);
      await page.keyboard.press('F3');
      await sleep(400);
      const on = await corner(page);
      await page.keyboard.press('F3');
      await sleep(400);
      const offAgain = await corner(page);
      assert.ok(differs(off, on) > 0.02, 'F3 shows the statistics corner');
      assert.ok(differs(off, offAgain) < 0.01, 'F3 again hides it; it was off to begin with');
      const t0 = Date.now();
      const begin = (await dump(page)).time;
      let partial = 0;
      while (Date.now() - t0 < 30000) {
        await tapMonster(page, 10, 120);
        const r = await drawnAsWhole(page, `${((Date.now() - t0) / 1000).toFixed(0)} s into the battle`);
        if (r.drawn > 0 && r.drawn < r.whole) partial++;
      }
      assert.ok(partial > 0, 'the battle was drawn in parts');
      const d = await dump(page);
      await page.screenshot({ path: path.join(out, 'web-plain-address.png') });
      assert.ok(d.time - begin > 25, `the game ran ${d.time - begin} s of the 30`);
      assert.ok(d.flags.player.player_exp > 0 || d.flags.player.player_level > 1, 'the taps killed monsters');
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });

  await check('on a laptop the bars beside the game show its world, taps land, and text ends where it is measured', async () => {
    const { context, page } = await visitor(browser, { width: 1280, height: 720, deviceScaleFactor: 1 });
    try {
      await page.goto(base);
      await firstFrame(page);
      await started(page);
      await sleep(500);
      const world = named(await dump(page), 'world_background').picture;
      const shot = await page.screenshot({ encoding: 'base64' });
      fs.writeFileSync(path.join(out, 'web-laptop.png'), Buffer.from(shot, 'base64'));
      const bars = await barsAgainstPicture(page, shot, '/assets/' + world.replace(/\.png$/, '_bars.png'));
      assert.ok(bars.dark < 0.02, `${Math.round(bars.dark * 100)} % of the bars beside the play field are black`);
      assert.ok(bars.likeness > 0.8, `the bars follow the world's blurred picture (correlation ${bars.likeness.toFixed(2)})`);
      const before = (await dump(page)).flags.monster.monster_hp;
      let hp = before;
      for (let i = 0; i < 10 && hp === before; i++) {
        await page.mouse.click(...(await monsterOnPage(page)));
        await sleep(150);
        hp = (await dump(page)).flags.monster.monster_hp;
      }
      assert.ok(hp < before, 'a click on the monster hits it');
      const overhang = await page.evaluate(() => {
        const font = Object.keys(Module.skrFonts)[0];
        const str = (s) => { const n = lengthBytesUTF8(s) + 1, p = _malloc(n); stringToUTF8(s, p, n); return p; };
        const cases = [['Treasure chest chance +0%', 21], ['(+99% WEAPON DMG)', 20], ['Gold 123.45K  Crystals 9999', 28],
          ['WWWWWWWWWWWWWWWWWWWW%', 36], ['iiiiiiiiiiiiiiiiiiiiiiiii%', 24]];
        const worst = [];
        for (const [text, size] of cases) {
          const f = str(font), t = str(text);
          const width = _skr_text_advance(f, size, t), w = width + 60, h = size * 2;
          _skr_text_begin(w, h);
          _skr_text_draw(f, size, t, 0, size * 1.3, 255, 255, 255, 0, 0, 0, 0);
          const px = SkrText.ctx.getImageData(0, 0, w, h).data;
          let right = -1;
          for (let x = w - 1; x >= 0 && right < 0; x--) {
            for (let y = 0; y < h; y++) if (px[(y * w + x) * 4 + 3] > 96) { right = x; break; }
          }
          worst.push([text, right + 1 - width]);
          _free(f);
          _free(t);
        }
        return worst;
      });
      for (const [text, over] of overhang) assert.ok(over <= 1, `"${text}" is drawn ${over} px past its measured width`);
    } finally {
      await context.close();
    }
  });

  await check('on a phone the game fills the width in portrait, asks to be turned in landscape, and takes taps', async () => {
    const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const { context, page } = await visitor(browser, phone);
    try {
      await page.goto(base);
      await firstFrame(page);
      await started(page);
      const canvasBox = () => page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, bottom: r.bottom };
      });
      const box = await canvasBox();
      assert.deepEqual([box.left, box.width], [0, 390], 'the full width');
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn-phone')).display), 'none');
      // A deep notch above and a home bar below, which the game keeps clear of.
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 100, bottom: 60, left: 0, right: 0 } });
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      const inset = await canvasBox();
      assert.ok(inset.top >= 100 && inset.bottom <= 844 - 60, `the canvas spans ${inset.top}..${inset.bottom}, clear of the notch and the bar`);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0, left: 0, right: 0 } });
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      const before = (await dump(page)).flags.monster.monster_hp;
      let hp = before;
      for (let i = 0; i < 10 && hp === before; i++) {
        await page.touchscreen.tap(...(await monsterOnPage(page)));
        await sleep(150);
        hp = (await dump(page)).flags.monster.monster_hp;
      }
      assert.ok(hp < before, 'a finger on the monster hits it');
      await page.screenshot({ path: path.join(out, 'web-phone-portrait.png') });
      // The page's Save corner keeps off the amulets button, which a phone has no key for, on a
      // phone whose shape the game fills to the top.
      await page.setViewport({ ...phone, width: 360, height: 640 });
      await dumpSays(page, (d) => d.frame.w === 360 * 3 && d.frame.h === 640 * 3, 5000);
      const [left, bottom, w, h] = boxOf(await dump(page), 'amulet_button');
      const [x0, y0] = await designToPage(page, left, bottom + h);
      const [x1, y1] = await designToPage(page, left + w, bottom);
      const corner = await page.evaluate(() => {
        const r = document.querySelector('#save-tools summary').getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      });
      const overlaps = corner.left < x1 && corner.right > x0 && corner.top < y1 && corner.bottom > y0;
      assert.ok(!overlaps, `the Save corner ${JSON.stringify(corner)} lies over the amulets button ` +
        `${JSON.stringify([x0, y0, x1, y1])}`);
      await page.screenshot({ path: path.join(out, 'web-phone-filled.png') });
      await page.setViewport({ ...phone, width: 844, height: 390, isLandscape: true });
      await sleep(300);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn-phone')).display), 'flex');
      await page.screenshot({ path: path.join(out, 'web-phone-landscape.png') });
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });

  // With Web Locks, and as a page served over plain http to another machine meets it: without.
  const noLocks = () => { Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }); };
  for (const [how, disable] of [['with Web Locks', null], ['without Web Locks', noLocks]]) {
    await check(`one tab plays (${how}): a second tab waits, writes nothing, and takes over only by its own button`, async () => {
      const { context, page: first } = await visitor(browser, { width: 540, height: 960, deviceScaleFactor: 1 });
      try {
        if (disable) await first.evaluateOnNewDocument(disable);
        await first.goto(base);
        assert.equal(await first.evaluate(() => Boolean(navigator.locks)), !disable);
        await firstFrame(first);
        await started(first);
        await tapMonster(first, 12, 120);
        const second = await context.newPage();
        watchErrors(second);
        if (disable) await second.evaluateOnNewDocument(disable);
        await second.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
        await second.goto(base);
        await second.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
        const waiting = await message(second);
        assert.match(waiting.text, /open in another tab/);
        assert.ok(waiting.button, 'with a button to play here');
        assert.equal(await second.evaluate(() => typeof window.Module), 'undefined', 'the waiting tab runs no game');
        // A tap where the monster stands in the first tab lands on the message, not on the button.
        await second.mouse.click(270, 500);
        await sleep(300);
        assert.ok(await message(second), 'still waiting');
        await tapMonster(first, 5, 120);
        const saved = (await dump(first)).flags.player;
        await second.click('#play-here');
        await firstFrame(second);
        await started(second);
        await first.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
        assert.match((await message(first)).text, /played in another tab/);
        assert.equal(await first.evaluate(() => Module._skr_paused()), 1, 'the first tab stands still');
        const taken = (await dump(second)).flags.player;
        for (const k of ['player_level', 'player_exp', 'gold']) assert.equal(taken[k], saved[k], `the second tab goes on from ${k}`);
        // Whatever the first tab still gets, it writes nothing.
        const rows = () => second.evaluate(() => JSON.stringify(window.skorrathSave.browserRows().sort()));
        await second.evaluate(() => Module._skr_page_hidden(1));  // the playing tab holds still meanwhile
        const before = await rows();
        await first.evaluate(() => Module._skr_page_hidden(0));
        // Attacks played into the displaced game itself, past the page's message and its button
        // (pressing that button is taking the game back, not a stray input).
        for (let i = 0; i < 6; i++) {
          assert.equal(await playEvent(first, 'key space'), '');
          await sleep(100);
        }
        assert.equal(await rows(), before, 'the first tab wrote nothing');
        assert.deepEqual(first.errors, []);
        assert.deepEqual(second.errors, []);
      } finally {
        await context.close();
      }
    });
  }

  await check('a save the page cannot read is kept aside, the player told, and it can still be exported', async () => {
    const { context, page } = await visitor(browser, { width: 540, height: 960, deviceScaleFactor: 1 });
    const downloads = path.join(out, 'aside-downloads');
    fs.mkdirSync(downloads, { recursive: true });
    try {
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
      await page.goto(base);
      await firstFrame(page);
      await started(page);
      const planted = await page.evaluate(() => {
        window.skorrathSaveReplaced = true;  // this game writes nothing over what is planted
        localStorage.setItem('skorrath/kv/player_level', 'int:12');
        localStorage.setItem('skorrath/kv/s_player_cola', 'text:1234\uD800');
        const all = {};
        for (let i = 0; i < localStorage.length; i++) {
          const k = localStorage.key(i);
          if (k.startsWith('skorrath/kv/')) all[k.substring('skorrath/kv/'.length)] = localStorage.getItem(k);
        }
        return all;
      });
      await page.reload();
      await firstFrame(page);
      await started(page);
      const notice = await page.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice-text').textContent);
      assert.match(notice || '', /could not be read/, 'the player is told');
      assert.equal((await dump(page)).flags.player.player_level, 1, 'a new game started');
      await tapMonster(page, 25, 110);
      const aside = await page.evaluate(() => {
        const all = {};
        for (let i = 0; i < localStorage.length; i++) {
          const k = localStorage.key(i);
          if (k.startsWith('skorrath/unreadable-1/kv/')) all[k.substring('skorrath/unreadable-1/kv/'.length)] = localStorage.getItem(k);
        }
        return all;
      });
      assert.deepEqual(aside, planted, 'every entry is kept aside as it was, after the new game wrote');
      await page.evaluate(() => { document.getElementById('save-tools').open = true; });
      await page.click('#export-aside');
      const file = path.join(downloads, 'save.sqlite.unreadable-1');
      for (let i = 0; i < 100 && !fs.existsSync(file); i++) await sleep(100);
      assert.ok(fs.existsSync(file), 'the kept save downloads');
      const { execFileSync } = await import('node:child_process');
      const level = execFileSync('sqlite3', [file, "SELECT type || ':' || value FROM kv WHERE key = 'player_level'"], { encoding: 'utf8' });
      assert.equal(level.trim(), 'int:12');
      assert.equal(page.errors.filter((e) => /cannot be read/.test(e)).length, 1, 'said once on the console');
    } finally {
      await context.close();
    }
  });

  await check('without WebGL the game draws on a 2D canvas; without canvas drawing or storage the page says why', async () => {
    // The canvas contexts whose kind matches `kinds` (a pattern's source) are refused.
    const blockContexts = (kinds) => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return new RegExp(kinds).test(kind) ? null : real.call(this, kind, ...rest);
      };
    };
    {
      const { context, page } = await visitor(browser, { width: 540, height: 960, deviceScaleFactor: 1 });
      try {
        await page.evaluateOnNewDocument(blockContexts, 'webgl');
        await page.goto(base);
        await firstFrame(page);
        await started(page);
        assert.equal(await page.evaluate(() => Module.skrRenderer), 'canvas');
        assert.equal(await message(page), null, 'no message');
        assert.ok(named(await dump(page), 'monster_sprite'), 'the monster stands there');
        await page.screenshot({ path: path.join(out, 'web-no-webgl.png') });
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
      }
    }
    const cases = [
      ['drawing', [blockContexts, 'webgl|2d'], /cannot draw/],
      ['storage', [() => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('blocked', 'SecurityError'); } });
      }], /keep data/],
    ];
    for (const [what, disable, says] of cases) {
      const { context, page } = await visitor(browser, { width: 540, height: 960, deviceScaleFactor: 1 });
      try {
        await page.evaluateOnNewDocument(...disable);
        await page.goto(base);
        await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
        const m = await message(page);
        assert.match(m.text, says, `without ${what}`);
        assert.equal(m.button, false);
        await page.screenshot({ path: path.join(out, `web-no-${what.toLowerCase()}.png`) });
      } finally {
        await context.close();
      }
    }
  });

  await check('a picture that arrives after the game started is drawn once it is in', async () => {
    const gate = await gatedServer(www);
    const { context, page } = await visitor(browser, { width: 540, height: 960, deviceScaleFactor: 1 });
    try {
      // A hero in the third world, whose pictures come after those of a new game.
      await page.evaluateOnNewDocument(() => {
        if (localStorage.getItem('skorrath/kv/player_stage')) return;
        for (const [k, v] of [['player_stage', 'int:35'], ['player_stage_record', 'int:35'], ['stage_35_boss_clear', 'int:1'],
          ['shown_t5_text', 'bool:1'], ['shown_t6_text', 'bool:1'], ['shown_t7_text', 'bool:1'], ['shown_t8_text', 'bool:1']]) {
          localStorage.setItem('skorrath/kv/' + k, v);
        }
      });
      await page.goto(gate.base);
      await started(page);
      const shown = named(await dump(page), 'monster_sprite');
      const monster = shown && shown.picture;
      assert.ok(monster, 'a monster stands there');
      const wasStandIn = await page.evaluate((f) => FS.stat('/assets/' + f).size === 33 && !window.skorrathPackMs, monster);
      assert.ok(wasStandIn, `${monster} was still on its way when the game started`);
      const [x, y] = await monsterOnPage(page);
      const clip = { x: x - 40, y: y - 40, width: 80, height: 80 };
      const before = await page.screenshot({ encoding: 'base64', clip });
      gate.open();
      await page.waitForFunction(() => window.skorrathPackMs, { timeout: 60000 });
      await sleep(800);
      const after = await page.screenshot({ encoding: 'base64', clip });
      const share = await page.evaluate(async (a, b) => {
        const px = async (b64) => {
          const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
          const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
          g.drawImage(img, 0, 0);
          return g.getImageData(0, 0, img.width, img.height).data;
        };
        const [pa, pb] = [await px(a), await px(b)];
        let off = 0;
        for (let i = 0; i < pa.length; i += 4) if (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]) > 96) off++;
        return off / (pa.length / 4);
      }, before, after);
      assert.ok(share > 0.2, `the monster's middle changed in ${(share * 100).toFixed(1)} % of its pixels once its picture arrived`);
      await page.screenshot({ path: path.join(out, 'web-arrived-late.png') });
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      gate.close();
    }
  });

  // A server of its own (an origin of its own), stopped halfway.
  const own = await serve(www, 0);
  const ownBase = `http://127.0.0.1:${own.address().port}/`;
  let stopped = false;
  try {
    await check('on a 20 Mbit/s link the loading picture shows at once; offline after one visit (figures)', async () => {
      const { context, page } = await visitor(browser, { width: 540, height: 960, deviceScaleFactor: 1 });
      try {
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        const link = { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
        await cdp.send('Network.emulateNetworkConditions', link);
        const t0 = Date.now();
        await page.goto(ownBase);
        await firstFrame(page);
        await started(page);
        figures.slow_link_first_paint_ms = await page.evaluate(() =>
          Math.round((performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || -1));
        figures.slow_link_loading_picture_ms = await page.evaluate(() =>
          Math.round((performance.getEntriesByName(new URL('loading.png', location.href).href)[0] || {}).responseEnd || -1));
        figures.slow_link_first_frame_ms = Math.round(await page.evaluate(() => window.skorrathFirstFrameMs));
        figures.slow_link_playable_s = (Date.now() - t0) / 1000;
        await page.waitForFunction(() => window.skorrathPackMs, { timeout: 60000 });
        figures.slow_link_pack_ms = Math.round(await page.evaluate(() => window.skorrathPackMs));
        assert.ok(figures.slow_link_first_frame_ms < figures.slow_link_pack_ms, 'the game ran before the whole pack was in');
        const standIns = await page.evaluate(() => {
          const left = [];
          const walk = (dir) => FS.readdir(dir).filter((f) => f !== '.' && f !== '..').forEach((f) => {
            const full = dir + '/' + f;
            if (FS.isDir(FS.stat(full).mode)) walk(full);
            else if (/\.png$/.test(f) && FS.stat(full).size === 33) left.push(full);
          });
          walk('/assets');
          return left;
        });
        assert.deepEqual(standIns, [], 'every stand-in is replaced by its picture');
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 });
        await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

        let bytes = 0;
        cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
        await page.reload();
        await firstFrame(page);
        await started(page);
        figures.second_visit_bytes = bytes;
        const { installabilityErrors: installable } = await cdp.send('Page.getInstallabilityErrors');
        // (A browser context of its own counts as private, which alone never installs.)
        assert.deepEqual(installable.filter((e) => e.errorId !== 'in-incognito'), [], 'the browser would install it as an app');
        const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
        assert.deepEqual([manifest.name, manifest.display, manifest.orientation], ['Skorrath', 'standalone', 'portrait']);
        assert.ok(bytes < 100000, `a second visit downloaded ${bytes} bytes`);

        await tapMonster(page, 20, 110);
        const before = (await dump(page)).flags.player;
        await new Promise((resolve) => own.close(resolve));
        own.closeAllConnections();
        stopped = true;
        await page.reload();
        await firstFrame(page);
        await started(page);
        const after = (await dump(page)).flags.player;
        assert.equal(after.player_exp, before.player_exp, 'the progress is there offline');
        await tapMonster(page, 5, 110);
        await page.screenshot({ path: path.join(out, 'web-offline.png') });
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
      }
    });
  } finally {
    if (!stopped) own.close();
  }
}
