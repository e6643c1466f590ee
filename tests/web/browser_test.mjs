// The browser build in headless Chromium: start-up, the main screen against the desktop's
// headless picture of the same moment, taps, the saved progress across a reload, the back key,
// hiding the page, and carrying a save between the browser and the desktop game both ways.
//   node tests/web/browser_test.mjs --www build-web/www --desktop build/skorrath --assets build/assets
// Screenshots and figures go to --out (default a fresh temporary folder).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { serve } from '../../web/serve.mjs';
import { serverChecks } from './server_checks.mjs';
import { visitorChecks } from './visitor_checks.mjs';
import {
  sleep, parseArgs, checks, nodes, named, tagged, labels, dump, dumpSays, firstFrame, started, centreOf,
  monsterOnPage, watchErrors, drawnAsWhole, playEvent as playEventIn,
} from './helpers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../web/package.json'));
const puppeteer = require('puppeteer-core');

const args = parseArgs(process.argv.slice(2));
const WWW = path.resolve(args.www || 'build-web/www');
const DESKTOP = path.resolve(args.desktop || 'build/skorrath');
const ASSETS = path.resolve(args.assets || 'build/assets');
const OUT = args.out ? path.resolve(args.out) : fs.mkdtempSync(path.join(os.tmpdir(), 'skorrath-web-'));
const SEED = 7;
const FRAME = [640, 1136];
if (args.out) fs.rmSync(OUT, { recursive: true, force: true });
fs.mkdirSync(OUT, { recursive: true });

const { check, finish } = checks();

// ---- the browser ----
const server = await serve(WWW, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skorrath-chromium-'));
const chromeArgs = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) chromeArgs.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile, args: chromeArgs,
});

// Downloads (an exported save, a share without a share sheet) land here.
const downloads = path.join(OUT, 'downloads');
fs.mkdirSync(downloads, { recursive: true });
await (await browser.target().createCDPSession()).send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await sleep(100);
  assert.ok(fs.existsSync(file), `${name} was downloaded`);
  return file;
}
// The page's save buttons sit folded in a corner.
async function pressSaveButton(page, id) {
  await page.evaluate(() => { document.getElementById('save-tools').open = true; });
  await page.click('#' + id);
}

async function openGame(page, query = '') {
  watchErrors(page);
  await page.setViewport({ width: FRAME[0], height: FRAME[1], deviceScaleFactor: 1 });
  await page.goto(`${base}?seed=${SEED}&frame=${FRAME[0]}x${FRAME[1]}${query}`);
  await firstFrame(page);
}
// Design point (y up) to a click on the canvas.
async function tapDesign(page, x, y) {
  await page.mouse.click(x, FRAME[1] - y);
}
async function monsterCentre(page) {
  const d = await dump(page);
  const m = named(d, 'monster_sprite');
  assert.ok(m, 'the monster is on screen');
  return [m.position[0], m.position[1]];
}
// Pixels compared in the page: the share of pixels whose channels differ by more than `by`.
async function pictureDifference(page, a, b, by) {
  return page.evaluate(async (a, b, by) => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [ia, ib] = [await load(a), await load(b)];
    if (ia.width !== ib.width || ia.height !== ib.height) return { sizes: [ia.width, ia.height, ib.width, ib.height] };
    const px = (img) => {
      const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const [pa, pb] = [px(ia), px(ib)];
    let off = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) > by || Math.abs(pa[i + 1] - pb[i + 1]) > by || Math.abs(pa[i + 2] - pb[i + 2]) > by) off++;
    }
    return { share: off / (pa.length / 4) };
  }, a, b, by);
}
// The game's frame alone, without the page's save buttons over it.
async function canvasShot(page, file) {
  await page.evaluate(() => { document.getElementById('save-tools').style.visibility = 'hidden'; });
  await page.screenshot({ path: file, clip: { x: 0, y: 0, width: FRAME[0], height: FRAME[1] } });
  await page.evaluate(() => { document.getElementById('save-tools').style.visibility = ''; });
  return file;
}
function desktop(dataDir, extra) {
  return execFileSync(DESKTOP, ['--headless', '--data-dir', dataDir, '--assets', ASSETS, '--seed', String(SEED),
    '--frame', `${FRAME[0]}x${FRAME[1]}`, ...extra], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}
function sqliteRows(file) {
  const out = execFileSync('sqlite3', ['-separator', '\t', file, "SELECT key, type, CAST(value AS TEXT) FROM kv ORDER BY key"],
    { encoding: 'utf8' });
  return out.split('\n').filter(Boolean).map((l) => l.split('\t'));
}
const sortRows = (rows) => rows.map((r) => r.map(String)).sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
const figures = {};

const page = await browser.newPage();

await serverChecks({ check, server, www: WWW, assets: ASSETS });
await visitorChecks({ check, browser, base, www: WWW, out: OUT, figures });

await check('the page loads, shows the loading picture, then the main screen', async () => {
  const t0 = Date.now();
  await openGame(page);
  const first = await dump(page);
  const loading = nodes(first).find((n) => n.picture === 'skr_loading.png');
  assert.ok(loading && loading.visible !== false, 'the loading picture is the first thing shown');
  assert.equal(first.flags.game_started, false);
  await canvasShot(page, path.join(OUT, 'web-loading.png'));
  await started(page);
  const main = await dump(page);
  assert.ok(!nodes(main).some((n) => n.picture === 'skr_loading.png'), 'the loading picture is gone');
  assert.ok(named(main, 'monster_sprite'), 'a monster stands on the main screen');
  assert.deepEqual(page.errors, []);
  figures.first_frame_ms = Math.round(await page.evaluate(() => window.skorrathFirstFrameMs));
  figures.pack_loaded_ms = Math.round(await page.evaluate(() => window.skorrathPackMs));
  figures.load_to_play_s = (Date.now() - t0) / 1000;
});

// Waits until the game has run `seconds`.
const gameTime = (page, seconds) => page.waitForFunction((seconds) => {
  const p = Module._skr_dump_scene();
  const d = JSON.parse(UTF8ToString(p));
  Module._free(p);
  return d.time >= seconds;
}, { timeout: 30000, polling: 50 }, seconds);
const b64 = (f) => fs.readFileSync(f).toString('base64');

await check('the main screen matches the desktop headless picture of the same moment', async () => {
  // Both at rest 5 s in: the monster has appeared, nothing has been tapped.
  await gameTime(page, 5);
  const web = await dump(page);
  const webShot = await canvasShot(page, path.join(OUT, 'web-main.png'));
  const redrawn = await drawnAsWhole(page, 'the main screen');
  assert.ok(redrawn.drawn > 0 && redrawn.drawn < redrawn.whole / 2, `a frame of the swaying monster drew ${redrawn.drawn} of ${redrawn.whole} pixels`);
  figures.main_screen_redrawn_share = Math.round((1000 * redrawn.drawn) / redrawn.whole) / 1000;
  const dataDir = fs.mkdtempSync(path.join(OUT, 'desktop-main-'));
  const deskShot = path.join(OUT, 'desktop-main.png');
  const deskDump = path.join(OUT, 'desktop-main.json');
  desktop(dataDir, ['--run-for', String(web.time), '--screenshot', deskShot, '--dump-scene', deskDump]);
  const desk = JSON.parse(fs.readFileSync(deskDump, 'utf8'));

  // Text is measured like the desktop: every label's size within 2 pixels.
  const webLabels = new Map(labels(web).filter((l) => l.name).map((l) => [l.name + '|' + l.text, l]));
  let compared = 0, widest = 0;
  const off = [];
  for (const l of labels(desk).filter((l) => l.name)) {
    const w = webLabels.get(l.name + '|' + l.text);
    if (!w) continue;
    compared++;
    widest = Math.max(widest, Math.abs(w.size[0] - l.size[0]), Math.abs(w.size[1] - l.size[1]));
    if (Math.abs(w.size[0] - l.size[0]) > 2 || Math.abs(w.size[1] - l.size[1]) > 2) {
      off.push(`${l.name} "${l.text}" ${w.size} here, ${l.size} on the desktop`);
    }
  }
  assert.ok(compared >= 20, `only ${compared} labels to compare`);
  figures.labels_compared = compared;
  figures.label_size_largest_difference = widest;
  assert.deepEqual(off, [], 'labels measure as on the desktop');

  const diff = await pictureDifference(page, b64(webShot), b64(deskShot), 64);
  assert.ok(!diff.sizes, `picture sizes differ: ${diff.sizes}`);
  figures.main_screen_pixels_off = diff.share;
  // Font rasterisation, filtering and the moving tutorial pointer account for a few per cent.
  assert.ok(diff.share < 0.05, `${(diff.share * 100).toFixed(2)} % of the pixels differ`);
});

await check('asked for in the address, WebGL draws as the 2D canvas does: the main screen as on the desktop, partial redraws as whole ones', async () => {
  // A visitor of its own: this browser's main page holds the game's one tab.
  const context = await browser.createBrowserContext();
  const gl = await context.newPage();
  try {
    await openGame(gl, '&renderer=webgl');
    await started(gl);
    assert.equal(await gl.evaluate(() => Module.skrRenderer), 'webgl');
    await gameTime(gl, 5);
    const at = (await dump(gl)).time;
    const shot = await canvasShot(gl, path.join(OUT, 'web-main-webgl.png'));
    await drawnAsWhole(gl, 'the main screen drawn with WebGL');
    const deskShot = path.join(OUT, 'desktop-main-webgl.png');
    desktop(fs.mkdtempSync(path.join(OUT, 'desktop-webgl-')), ['--run-for', String(at), '--screenshot', deskShot]);
    const diff = await pictureDifference(gl, b64(shot), b64(deskShot), 64);
    assert.ok(!diff.sizes && diff.share < 0.05, `${JSON.stringify(diff)} of the pixels differ from the desktop's`);
    for (let i = 0; i < 8; i++) {
      await tapDesign(gl, ...(await monsterCentre(gl)));
      await sleep(120);
    }
    await drawnAsWhole(gl, 'a battle drawn with WebGL');
    assert.deepEqual(gl.errors, []);
  } finally {
    await context.close();
    await page.bringToFront();
  }
});

await check('frame rate on the main screen (figure only)', async () => {
  figures.fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const t0 = performance.now();
    const tick = () => { if (++n < 120) requestAnimationFrame(tick); else resolve(Math.round((n * 10000) / (performance.now() - t0)) / 10); };
    requestAnimationFrame(tick);
  }));
});

await check('a tap resumes suspended sound, and the world music is decoded from Ogg Vorbis', async () => {
  // Browsers that want a gesture first start the context suspended (headless Chromium may not).
  await page.evaluate(() => Module.skrAudioContext.suspend());
  assert.equal(await page.evaluate(() => Module.skrAudioContext.state), 'suspended');
  await tapDesign(page, 320, 150);  // on the bottom panel: no attack
  await page.waitForFunction(() => Module.skrAudioContext.state === 'running', { timeout: 5000 });
  await page.waitForFunction(() => Module.skrAudio.music !== null, { timeout: 10000 });
  assert.match(await page.evaluate(() => Module.skrAudio.music.path), /\/bgm1\.ogg$/);
});

await check('a second finger on a touch screen taps while the first stays down', async () => {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const before = (await dump(page)).flags.monster.monster_hp;
  const [mx, my] = await monsterCentre(page);
  const resting = { x: 600, y: FRAME[1] - 40, id: 1 };  // on the bottom panel
  const monster = { x: mx, y: FRAME[1] - my, id: 2 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [resting] });
  let hp = before;
  // Misses happen: a few taps of the second finger.
  for (let i = 0; i < 10 && hp === before; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [resting, monster] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [resting] });
    await sleep(150);
    hp = (await dump(page)).flags.monster.monster_hp;
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });
  assert.ok(hp < before, 'the second finger hit the monster');
});

const playEvent = (line) => playEventIn(page, line);

await check('script events play in the page: a tap, the background, a dump and a screenshot', async () => {
  await dumpSays(page, (d) => d.flags.monster_attack_able && d.flags.input_enabled &&
    !JSON.stringify(d.scene).includes('"damage_label"'), 10000);
  const [mx, my] = await monsterCentre(page);
  assert.equal(await playEvent(`tap ${mx} ${FRAME[1] - my}`), '');
  await dumpSays(page, (d) => JSON.stringify(d.scene).includes('"damage_label"'), 5000);  // it hit

  assert.equal(await playEvent('background'), '');
  assert.equal(await page.evaluate(() => Module._skr_paused()), 1);
  assert.equal(await playEvent('dump /tmp/scene.json'), '');
  assert.equal(await playEvent('screenshot /tmp/frame.png'), '');
  const [written, png] = await page.evaluate(() => [
    JSON.parse(Module.FS.readFile('/tmp/scene.json', { encoding: 'utf8' })),
    Array.from(Module.FS.readFile('/tmp/frame.png')),
  ]);
  assert.equal(written.flags.on_background, true, 'the dump is of the game as it is now');
  assert.deepEqual(png.slice(0, 8), [137, 80, 78, 71, 13, 10, 26, 10], 'a PNG');
  fs.writeFileSync(path.join(OUT, 'web-script-screenshot.png'), Buffer.from(png));
  assert.equal(await playEvent('foreground'), '');
  assert.equal(await page.evaluate(() => Module._skr_paused()), 0);
  assert.match(await playEvent('tap 1'), /^event:1: /, 'a bad line names itself');
  assert.deepEqual(page.errors, []);
});

await check('taps on the monster show damage numbers and kill it', async () => {
  const before = await dump(page);
  const [mx, my] = await monsterCentre(page);
  await tapDesign(page, mx, my);
  await page.waitForFunction(() => {
    const p = Module._skr_dump_scene();
    const d = JSON.parse(UTF8ToString(p));
    Module._free(p);
    const all = [];
    const walk = (n) => { all.push(n); (n.children || []).forEach(walk); };
    walk(d.scene);
    return all.some((n) => n.name === 'damage_label');
  }, { timeout: 5000, polling: 20 });
  let now = await dump(page);
  assert.ok(now.flags.monster.monster_hp < before.flags.monster.monster_hp || now.flags.last_tap_critical !== undefined);
  for (let i = 0; i < 80 && now.flags.player.player_exp === 0; i++) {
    await tapDesign(page, mx, my);
    await sleep(110);
    now = await dump(page);
  }
  assert.ok(now.flags.player.player_exp > 0, 'the monster died and paid experience');
  await drawnAsWhole(page, 'after the kill');
  assert.deepEqual(page.errors, []);
});

await check('a reload keeps the progress', async () => {
  const before = (await dump(page)).flags.player;
  await page.reload();
  await page.waitForFunction(() => window.skorrathFirstFrameMs, { timeout: 60000 });
  await started(page);
  const after = (await dump(page)).flags.player;
  assert.equal(after.player_exp, before.player_exp);
  assert.equal(after.player_level, before.player_level);
  assert.equal(after.gold, before.gold);
});

await check('writes the browser refuses are kept, warned about, and land once there is room', async () => {
  const storedPlayer = () => page.evaluate(() => {
    const get = (k) => localStorage.getItem('skorrath/kv/' + k);
    return { player_exp: get('player_exp'), gold: get('s_player_cola') };
  });
  const inGame = (p) => ({ player_exp: 'int:' + p.player_exp, gold: 'text:' + p.gold });
  const dropJunk = () => page.evaluate(() => {
    for (let i = localStorage.length - 1; i >= 0; i--) {
      const k = localStorage.key(i);
      if (k.startsWith('junk-')) localStorage.removeItem(k);
    }
  });
  try {
    // Fill the origin's storage to the last byte.
    await page.evaluate(() => {
      let i = 0;
      for (let size = 1 << 20; size >= 1; size >>= 1) {
        try {
          for (;;) localStorage.setItem('junk-' + i++, 'x'.repeat(size));
        } catch (e) { /* full at this size: go on with smaller pieces */ }
      }
    });
    const [mx, my] = await monsterCentre(page);
    let d = await dump(page);
    for (let i = 0; i < 120 && !named(d, 'save_warning'); i++) {
      await tapDesign(page, mx, my);
      await sleep(110);
      d = await dump(page);
    }
    assert.ok(named(d, 'save_warning'), 'the player is told progress is not being saved');
    assert.match(named(d, 'save_warning').text, /browser's storage for this site/, 'and where to make room');
    assert.notDeepEqual(await storedPlayer(), inGame(d.flags.player), 'the refused writes are not in the browser');
    await dropJunk();
    for (let i = 0; i < 120 && named(d, 'save_warning'); i++) {
      await tapDesign(page, mx, my);
      await sleep(110);
      d = await dump(page);
    }
    assert.ok(!named(d, 'save_warning'), 'the warning goes once writes land');
    assert.equal(page.errors.filter((e) => /refuses to keep the save/.test(e)).length, 1, 'said once on the console');
    page.errors.length = 0;
    assert.deepEqual(await storedPlayer(), inGame(d.flags.player), 'the kept writes landed');
  } finally {
    await dropJunk();
  }
});

await check('the back key opens the quit dialog, once', async () => {
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  const d = await dump(page);
  assert.equal(d.flags.quit_dialog_open, true);
  assert.equal(tagged(d, 900).length, 1, 'one dialog');
  assert.ok(labels(d).some((l) => l.text === 'Quit game?'));
  await canvasShot(page, path.join(OUT, 'web-quit-dialog.png'));
  await drawnAsWhole(page, 'the quit dialog');
});

// The page as the browser shows it when its tab is switched away from and back.
const setHidden = (hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

await check('hiding the page pauses the game and showing it resumes', async () => {
  await setHidden(true);
  const t1 = (await dump(page)).time;
  assert.equal(await page.evaluate(() => Module._skr_paused()), 1);
  assert.equal((await dump(page)).flags.on_background, true);
  await sleep(700);
  assert.equal((await dump(page)).time, t1, 'no game time passes while hidden');
  await setHidden(false);
  await sleep(300);
  const d = await dump(page);
  assert.equal(d.flags.on_background, false);
  assert.ok(d.time > t1, 'time runs again');
});

await check('an exported save opens in the desktop game with the same rows', async () => {
  await setHidden(true);  // a coin still in flight would pay between the two reads
  const browserRows = await page.evaluate(() => window.skorrathSave.browserRows());
  await pressSaveButton(page, 'export-save');
  const dataDir = fs.mkdtempSync(path.join(OUT, 'desktop-import-'));
  const file = path.join(dataDir, 'save.sqlite');
  fs.renameSync(await downloaded('save.sqlite'), file);
  assert.deepEqual(sortRows(sqliteRows(file)), sortRows(browserRows));
  const dumpFile = path.join(dataDir, 'dump.json');
  const stderr = desktop(dataDir, ['--run-for', '4', '--dump-scene', dumpFile]);
  assert.ok(!fs.readdirSync(dataDir).some((f) => f.includes('unreadable')), `the desktop set the save aside: ${stderr}`);
  const desk = JSON.parse(fs.readFileSync(dumpFile, 'utf8')).flags.player;
  const web = (await dump(page)).flags.player;
  for (const k of ['player_level', 'player_exp', 'gold', 'stage', 'weapon_level']) assert.equal(desk[k], web[k], k);
  assert.deepEqual(sortRows(sqliteRows(file)), sortRows(browserRows), 'the desktop kept every row');
  await setHidden(false);
});

await check('a desktop save imports into the browser, and a file that is no save is refused', async () => {
  // A save the desktop game wrote (in its own WAL mode), with progress set beside the game.
  const dataDir = fs.mkdtempSync(path.join(OUT, 'desktop-export-'));
  const file = path.join(dataDir, 'save.sqlite');
  desktop(dataDir, ['--run-for', '0.5']);
  execFileSync('sqlite3', [file, `INSERT OR REPLACE INTO kv VALUES
    ('player_level','int',12), ('s_player_cola','text','123456789012'), ('player_garbage','int',42),
    ('shown_t5_text','bool',1), ('shown_t6_text','bool',1), ('shown_t7_text','bool',1), ('shown_t8_text','bool',1),
    ('player_stage_record','int',23), ('stage_21_boss_clear','int',1), ('stage_22_boss_clear','int',1);`]);
  const deskRows = sqliteRows(file);
  // Through the page's button and file chooser; resolves to the page's question or notice.
  const importFile = async (chosen) => {
    const dialog = new Promise((resolve) => page.once('dialog', async (d) => {
      const message = d.message();
      await d.accept();
      resolve(message);
    }));
    const [chooser] = await Promise.all([page.waitForFileChooser(), pressSaveButton(page, 'import-save')]);
    await chooser.accept([chosen]);
    return dialog;
  };
  await setHidden(true);  // a coin still in flight would pay between the two reads
  const before = await page.evaluate(() => window.skorrathSave.browserRows());
  const junk = path.join(dataDir, 'not-a-save.sqlite');
  fs.writeFileSync(junk, 'not a save at all'.repeat(10));
  assert.match(await importFile(junk), /not imported/, 'a file that is not a save is refused');
  assert.deepEqual(await page.evaluate(() => window.skorrathSave.browserRows()), before, 'and nothing changed');
  await setHidden(false);

  const [, question] = await Promise.all([page.waitForNavigation(), importFile(file)]);
  assert.match(question, /Replace the progress/);
  await page.waitForFunction(() => window.skorrathFirstFrameMs, { timeout: 60000 });
  await started(page);
  assert.deepEqual(sortRows(await page.evaluate(() => window.skorrathSave.browserRows())), sortRows(deskRows));
  const p = (await dump(page)).flags.player;
  assert.equal(p.player_level, 12);
  assert.equal(p.gold, 123456789012);
  assert.equal(p.crystals, 42);
});

await check('Rate & Review and More Games open their addresses in a new tab', async () => {
  let d = await dump(page);
  await tapDesign(page, ...centreOf(d, 'option_button'));
  await sleep(500);
  d = await dump(page);
  for (const [button, address] of [['review_button', /store\/apps\/details/], ['more_games_button', /store\/apps\/developer/]]) {
    const [tab] = await Promise.all([
      browser.waitForTarget((t) => address.test(t.url()), { timeout: 5000 }),
      tapDesign(page, ...centreOf(d, button)),
    ]);
    const opened = await tab.page();
    if (opened) await opened.close();
    await page.bringToFront();
  }
  await tapDesign(page, ...centreOf(d, 'option_close_button'));
  await sleep(500);
  assert.ok(!named(await dump(page), 'option_menu'), 'the options are closed again');
});

await check('tabs and the world map open from the unlocked main screen (screenshots)', async () => {
  await sleep(1500);
  await canvasShot(page, path.join(OUT, 'web-main-unlocked.png'));
  let d = await dump(page);
  await tapDesign(page, ...centreOf(d, 'equipment_tab_button'));
  await sleep(500);
  d = await dump(page);
  assert.equal(d.flags.equipment_tab_open, true, 'the equipment tab is open');
  await canvasShot(page, path.join(OUT, 'web-tab-equipment.png'));
  await drawnAsWhole(page, 'the equipment tab');
  await tapDesign(page, ...centreOf(d, 'map_button'));
  await sleep(800);
  d = await dump(page);
  assert.ok(named(d, 'world_map'), 'the world map is up');
  await canvasShot(page, path.join(OUT, 'web-map.png'));
  await drawnAsWhole(page, 'the world map');
  assert.deepEqual(page.errors, []);
});

await check('a system that asks for reduced motion gets the tutorial arrow standing still', async () => {
  for (const [wish, still] of [['reduce', true], ['no-preference', false]]) {
    // A browser profile of its own: a new game, whose first arrow points at the monster.
    const context = await browser.createBrowserContext();
    const calm = await context.newPage();
    try {
      await calm.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: wish }]);
      await openGame(calm);
      await started(calm);
      const arrow = named(await dump(calm), 'tutorial_arrow');
      assert.ok(arrow, `${wish}: a new game shows the tutorial arrow`);
      assert.equal(!(arrow.actions && arrow.actions.length), still, `${wish}: the arrow bounces unless asked not to`);
      assert.deepEqual(calm.errors, []);
    } finally {
      await context.close();
    }
  }
  await page.bringToFront();
});

await check('the desktop keys and the wheel play the page as on the desktop', async () => {
  // The world map is up: the wheel over its list scrolls it by 80 design units a notch.
  let d = await dump(page);
  const list = () => nodes(d).find((n) => n.name === 'map_stage_list');
  const [lx, ly] = centreOf(d, 'map_stage_list');
  const offset = list().offset;
  await page.mouse.move(lx, FRAME[1] - ly);
  await page.mouse.wheel({ deltaY: 200 });
  await sleep(300);
  d = await dump(page);
  assert.equal(list().offset, offset + 160, 'two notches towards the player');
  await tapDesign(page, ...centreOf(d, 'map_close_button'));
  await sleep(500);
  // (The shop tab stays shut for this hero, on the desktop too.)
  const cases = [['Digit3', 'spell_tab_open'], ['Digit1', 'stats_tab_open'], ['Numpad2', 'equipment_tab_open']];
  for (const [key, flag] of cases) {
    await page.keyboard.press(key);
    await sleep(300);
    assert.equal((await dump(page)).flags[flag], true, `${key} opens ${flag}`);
  }
  await page.keyboard.press('KeyO');
  await sleep(400);
  d = await dump(page);
  assert.ok(named(d, 'option_menu'), 'O opens the options');
  await tapDesign(page, ...centreOf(d, 'option_close_button'));
  await sleep(400);
  await page.keyboard.press('KeyM');
  await sleep(600);
  d = await dump(page);
  assert.ok(named(d, 'world_map'), 'M opens the world map');
  await tapDesign(page, ...centreOf(d, 'map_close_button'));
  await sleep(500);
  // Space held down is a finger held on the monster.
  const before = (await dump(page)).flags;
  await page.keyboard.down('Space');
  await sleep(300);
  const held = (await dump(page)).flags;
  await page.keyboard.up('Space');
  assert.ok(held.touchcount > before.touchcount, `Space touched the monster (${before.touchcount} -> ${held.touchcount})`);
  assert.deepEqual(page.errors, []);
});

await check('the arrow keys show the focus on the popup\'s main button, and Enter presses it', async () => {
  await page.keyboard.press('KeyO');
  await sleep(400);
  let d = await dump(page);
  assert.ok(named(d, 'option_menu'), 'O opens the options');
  const musicOn = named(d, 'bgm_toggle').selected_index;
  await page.keyboard.press('ArrowDown');  // the first focus key only shows where the focus is
  await sleep(200);
  d = await dump(page);
  const ring = named(d, 'focus_ring');
  assert.ok(ring && ring.visible, 'the focus shows');
  const [bx, by] = centreOf(d, 'bgm_toggle');
  assert.ok(ring.position[0] < bx && bx < ring.position[0] + ring.size[0] &&
            ring.position[1] < by && by < ring.position[1] + ring.size[1], 'around the music switch');
  for (const want of [1 - musicOn, musicOn]) {
    await page.keyboard.press('Enter');
    await sleep(300);
    assert.equal(named(await dump(page), 'bgm_toggle').selected_index, want, 'Enter switched the music');
  }
  await tapDesign(page, ...centreOf(await dump(page), 'option_close_button'));
  await sleep(400);
  assert.equal(named(await dump(page), 'focus_ring').visible, false, 'a tap hides the focus');
  assert.deepEqual(page.errors, []);
});

await check('a wide high-DPI window is filled by the canvas at two pixels a point; taps land on the game, not on its bars', async () => {
  // A visitor of its own: this browser's main page holds the game's one tab.
  const hiContext = await browser.createBrowserContext();
  const hi = await hiContext.newPage();
  try {
    await hi.setViewport({ width: 900, height: 800, deviceScaleFactor: 2 });
    await hi.goto(`${base}?seed=${SEED}`);
    await hi.waitForFunction(() => window.skorrathFirstFrameMs, { timeout: 60000 });
    await started(hi);
    const box = await hi.evaluate(() => {
      const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, left: r.left, top: r.top, cssW: r.width, cssH: r.height };
    });
    assert.deepEqual([box.cssW, box.cssH, box.left, box.top], [900, 800, 0, 0], 'the whole window');
    assert.deepEqual([box.w, box.h], [1800, 1600], 'one canvas pixel per screen pixel');
    const d = await dump(hi);
    assert.deepEqual([d.frame.w, d.frame.h], [1800, 1600]);
    assert.deepEqual([d.visible_size.w, d.visible_size.h], [640, 1136], 'the whole design shows, between bars');
    // The design point of the monster, through the view, to page coordinates.
    const [mx, my] = centreOf(d, 'monster_sprite');
    const scale = Math.min(1800 / 640, 1600 / 1136);
    const left = (1800 - 640 * scale) / 2;
    const fx = left + mx * scale, fy = (1600 - 1136 * scale) / 2 + (1136 - my) * scale;
    const firstTapAwaited = () => hi.evaluate(() => {
      const p = Module._skr_dump_scene();
      const d = JSON.parse(UTF8ToString(p));
      Module._free(p);
      return d.flags.awaiting_first_tap;
    });
    // Level with the monster, on the bar left of the play field: nothing is hit.
    await hi.mouse.click(left / 4, box.top + fy / 2);
    await sleep(400);
    assert.equal(await firstTapAwaited(), true, 'a click on the bar does not hit the monster');
    await hi.mouse.click(box.left + fx / 2, box.top + fy / 2);
    await hi.waitForFunction(() => {
      const p = Module._skr_dump_scene();
      const d = JSON.parse(UTF8ToString(p));
      Module._free(p);
      return d.flags.awaiting_first_tap === false;
    }, { timeout: 5000, polling: 20 });
  } finally {
    await hiContext.close();
    await page.bringToFront();
  }
});

await check('a beaten boss shares its picture: without a share sheet the picture and text are downloaded', async () => {
  // A hero strong enough to beat the boss of stage 12 in a tap or two.
  await Promise.all([page.waitForNavigation(), page.evaluate(() => {
    const rows = window.skorrathSave.browserRows().filter(([k]) => !/^player_(stage|level_weapon)/.test(k));
    rows.push(['player_stage', 'int', '12'], ['player_stage_record', 'int', '12'], ['player_level_weapon', 'int', '3000']);
    window.skorrathSave.replaceBrowserSave(rows);
    location.reload();
  })]);
  await page.waitForFunction(() => window.skorrathFirstFrameMs, { timeout: 60000 });
  await started(page);
  const hasShareSheet = await page.evaluate(() => typeof navigator.share === 'function');
  const [mx, my] = await monsterCentre(page);
  let d = await dump(page);
  for (let i = 0; i < 60 && !named(d, 'share_button'); i++) {
    await tapDesign(page, mx, my);
    await sleep(150);
    d = await dump(page);
  }
  assert.ok(named(d, 'share_button'), 'the share menu is up after the boss');
  await tapDesign(page, ...centreOf(d, 'share_button'));
  if (hasShareSheet) return;  // a real share sheet waits for a person: nothing more to see
  await page.waitForFunction(() => {
    const p = Module._skr_dump_scene();
    const d = JSON.parse(UTF8ToString(p));
    Module._free(p);
    return d.flags.share_succeed === 1 || !d.timers.some((t) => t.name === 'check_share_succeed');
  }, { timeout: 10000, polling: 50 });
  const png = fs.readFileSync(await downloaded('skorrath_share.png'));
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  // The stage's share picture drawn off-screen, the right way up, over a random backdrop that
  // only its transparent corners let through.
  const source = fs.readFileSync(path.join(ASSETS, 'share_1_2.png'));
  const diff = await pictureDifference(page, png.toString('base64'), source.toString('base64'), 24);
  assert.ok(!diff.sizes, `the shared picture is ${diff.sizes} instead of the stage's picture's size`);
  assert.ok(diff.share < 0.02, `${(diff.share * 100).toFixed(2)} % of the shared picture differs`);
  assert.ok(fs.readFileSync(path.join(downloads, 'skorrath_share.txt'), 'utf8').includes('http'), 'the text came too');
});

await check('a rewarded video is the local countdown over the game, and pays its bonus at its end', async () => {
  // A hero who falls to the final boss's first blow, the video offer explained before.
  await Promise.all([page.waitForNavigation(), page.evaluate(() => {
    const rows = window.skorrathSave.browserRows().filter(([k]) => !/^(player_stage|player_level_(weapon|shield)|ad_offer_to_player)/.test(k));
    rows.push(['player_stage', 'int', '75'], ['player_stage_record', 'int', '75'], ['ad_offer_to_player', 'bool', '1']);
    window.skorrathSave.replaceBrowserSave(rows);
    location.reload();
  })]);
  await page.waitForFunction(() => window.skorrathFirstFrameMs, { timeout: 60000 });
  await started(page);
  const [mx, my] = await monsterCentre(page);
  await tapDesign(page, mx, my);
  const watch = () => page.waitForFunction(() => {
    const p = Module._skr_dump_scene();
    const text = UTF8ToString(p);
    Module._free(p);
    return text.includes('"revive_watch_video_button"');
  }, { timeout: 30000, polling: 100 });
  await watch();
  let d = await dump(page);
  assert.equal(d.flags.player_down, true, 'the hero fell');
  await tapDesign(page, ...centreOf(d, 'revive_watch_video_button'));
  await sleep(1000);
  d = await dump(page);
  assert.equal(d.flags.ad_playing, true, 'the video plays');
  assert.equal(d.flags.hide_succeed, 1, 'the game knows a video is on screen');
  await canvasShot(page, path.join(OUT, 'web-video.png'));
  // The stand-in lasts five seconds of real time; then the game has the video's result and its
  // bonus (a notice to collect, or gold taps with the hero back).
  await page.waitForFunction(() => {
    const p = Module._skr_dump_scene();
    const d = JSON.parse(UTF8ToString(p));
    Module._free(p);
    return d.flags.hide_succeed === 0 && d.flags.ad_invincible;
  }, { timeout: 15000, polling: 100 });
});

await check('a browser asking for German gets the German captions, as the desktop under LANG=de_DE.UTF-8 shows them', async () => {
  // A fresh profile (no save yet) whose browser asks pages for German first.
  const german = await browser.createBrowserContext();
  try {
    const dePage = await german.newPage();
    await (await dePage.createCDPSession()).send('Emulation.setUserAgentOverride',
      { userAgent: await browser.userAgent(), acceptLanguage: 'de-DE,de' });
    await openGame(dePage);
    await started(dePage);
    const shown = new Map(labels(await dump(dePage)).map((n) => [n.name, n.text]));
    await canvasShot(dePage, path.join(OUT, 'german.png'));
    const desktopTexts = (lang) => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'skorrath-de-'));
      execFileSync(DESKTOP, ['--headless', '--data-dir', dir, '--assets', ASSETS, '--seed', String(SEED), '--frame',
        `${FRAME[0]}x${FRAME[1]}`, '--run-for', '5', '--dump-scene', path.join(dir, 'd.json')],
      { env: { ...process.env, LANG: lang, LANGUAGE: '', LC_ALL: '', LC_MESSAGES: '' }, stdio: 'ignore' });
      const texts = new Map(labels(JSON.parse(fs.readFileSync(path.join(dir, 'd.json'), 'utf8'))).map((n) => [n.name, n.text]));
      fs.rmSync(dir, { recursive: true, force: true });
      return texts;
    };
    const de = desktopTexts('de_DE.UTF-8'), en = desktopTexts('C.UTF-8');
    let compared = 0, translated = 0;
    for (const [name, text] of shown) {
      if (!de.has(name)) continue;
      assert.equal(text, de.get(name), `${name} reads as on the desktop`);
      compared++;
      if (en.get(name) !== text) translated++;
    }
    assert.ok(compared > 10, `${compared} labels compared`);
    assert.ok(translated > 5, `${translated} of them differ from the English captions`);
    assert.deepEqual(dePage.errors, []);
  } finally {
    await german.close();
  }
});

await check('OK in the quit dialog ends the game, and the page says how to play again', async () => {
  await page.keyboard.press('Escape');
  const d = await dump(page);
  assert.equal(d.flags.quit_dialog_open, true);
  await tapDesign(page, ...centreOf(d, 'quit_dialog_ok'));
  await page.waitForFunction(() => /ended/.test(document.getElementById('status').textContent), { timeout: 5000 });
  const frames = await page.evaluate(() => Module._skr_frames());
  await sleep(300);
  assert.equal(await page.evaluate(() => Module._skr_frames()), frames, 'no more frames');
});

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });

const zlib = await import('node:zlib');
for (const f of ['skorrath.js', 'skorrath.wasm']) {
  figures[`${f}_gzip_bytes`] = zlib.gzipSync(fs.readFileSync(path.join(WWW, f)), { level: 9 }).length;
}
console.log('figures', JSON.stringify(figures));
console.log('screenshots in', OUT);
process.exit(finish('browser'));
