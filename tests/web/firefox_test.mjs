// The browser build in Firefox (Debian's firefox-esr, under a virtual X server: its headless mode
// draws no WebGL), driven over WebDriver BiDi: the plain address, 20 taps on the monster, partial
// redraws that leave the frame drawn whole, and a reload that keeps the progress.
//   node tests/web/firefox_test.mjs --www build-web/www [--out DIR]
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { serve } from '../../web/serve.mjs';
import {
  sleep, parseArgs, checks, named, dump, firstFrame, started, monsterOnPage, watchErrors, drawnAsWhole,
} from './helpers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../web/package.json'));
const puppeteer = require('puppeteer-core');

const args = parseArgs(process.argv.slice(2));
const WWW = path.resolve(args.www || 'build-web/www');
const OUT = args.out ? path.resolve(args.out) : fs.mkdtempSync(path.join(os.tmpdir(), 'skorrath-firefox-'));
fs.mkdirSync(OUT, { recursive: true });
const { check, finish } = checks();

// A display of its own: the first free number from 90 on.
async function startX() {
  for (let n = 90; n < 140; n++) {
    if (fs.existsSync(`/tmp/.X11-unix/X${n}`) || fs.existsSync(`/tmp/.X${n}-lock`)) continue;
    const x = spawn('Xvfb', [`:${n}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
    for (let i = 0; i < 50 && !fs.existsSync(`/tmp/.X11-unix/X${n}`); i++) await sleep(100);
    if (x.exitCode === null && fs.existsSync(`/tmp/.X11-unix/X${n}`)) return { x, display: `:${n}` };
    x.kill();
  }
  throw new Error('no free display for Xvfb');
}

const server = await serve(WWW, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const { x, display } = await startX();
let browser;
try {
  browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: false,
    env: { ...process.env, DISPLAY: display }, protocolTimeout: 120000,
  });
  const page = await browser.newPage();
  watchErrors(page);
  await page.setViewport({ width: 540, height: 960 });

  await check('Firefox plays the plain address: 20 taps on the monster, and a reload keeps the progress', async () => {
    await page.goto(base);
    await firstFrame(page);
    await started(page);
    // Twenty taps, and more while misses have kept the first monster alive: the reload needs
    // saved progress to keep.
    const killed = (d) => d.flags.player.player_exp > 0 || d.flags.player.player_level > 1;
    for (let i = 0; i < 60 && (i < 20 || !killed(await dump(page))); i++) {
      const d = await dump(page);
      if (named(d, 'monster_sprite')) await page.mouse.click(...(await monsterOnPage(page)));
      await sleep(150);
    }
    await sleep(1500);  // the last coin lands
    const played = (await dump(page)).flags;
    assert.ok(killed({ flags: played }), 'the taps killed a monster');
    await page.screenshot({ path: path.join(OUT, 'firefox-played.png') });
    console.log('Firefox draws with', await page.evaluate(() => Module.skrRenderer));
    // Firefox's 2D canvas may shade the edge row of a quad one level apart where a redrawn band
    // starts or ends; anything left over from an earlier frame differs by far more.
    await drawnAsWhole(page, 'Firefox after the taps', 1);
    await page.reload();
    await firstFrame(page);
    await started(page);
    const again = (await dump(page)).flags.player;
    for (const k of ['player_level', 'player_exp', 'gold']) assert.equal(again[k], played.player[k], `${k} after the reload`);
    assert.deepEqual(page.errors, []);
  });
} finally {
  if (browser) await browser.close();
  server.close();
  x.kill();
}
console.log('screenshots in', OUT);
process.exit(finish('Firefox'));
