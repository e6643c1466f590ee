// Completes build-web/www once the game is linked: the icons, /favicon.ico, the web app manifest,
// the service worker with the list of every file to cache, and a gzip copy beside each text file
// so that a server hands those out compressed without compressing on every request.
//   node finish_site.mjs WWW ASSET_DIR SITE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [www, assets, site] = process.argv.slice(2);
if (!www || !assets || !site) {
  console.error('usage: finish_site.mjs WWW ASSET_DIR SITE_DIR');
  process.exit(2);
}
const ICON_SIZES = [48, 64, 128, 256];
const COMPRESSED = /\.(html|js|css|json|wasm|webmanifest)$/;

function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && Buffer.compare(fs.readFileSync(file), Buffer.from(bytes)) === 0) return;
  fs.writeFileSync(file, bytes);
}

fs.mkdirSync(path.join(www, 'icons'), { recursive: true });
for (const size of ICON_SIZES) {
  writeIfChanged(path.join(www, 'icons', `skorrath_${size}.png`), fs.readFileSync(path.join(assets, 'icons', `skorrath_${size}.png`)));
}
writeIfChanged(path.join(www, 'loading.png'), fs.readFileSync(path.join(assets, 'skr_loading.png')));

// An .ico holding one PNG: header, one directory entry, the picture.
const png = fs.readFileSync(path.join(assets, 'icons', 'skorrath_64.png'));
const ico = Buffer.alloc(22);
ico.writeUInt16LE(1, 2);
ico.writeUInt16LE(1, 4);
ico.writeUInt8(64, 6);
ico.writeUInt8(64, 7);
ico.writeUInt16LE(1, 10);
ico.writeUInt16LE(32, 12);
ico.writeUInt32LE(png.length, 14);
ico.writeUInt32LE(22, 18);
writeIfChanged(path.join(www, 'favicon.ico'), Buffer.concat([ico, png]));
writeIfChanged(path.join(www, 'manifest.webmanifest'), fs.readFileSync(path.join(site, 'manifest.webmanifest')));

// Every file the page may ask for, and a version that changes with any of them.
const files = [];
function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full);
    else if (!entry.name.endsWith('.gz') && entry.name !== 'sw.js') files.push(path.relative(www, full).split(path.sep).join('/'));
  }
}
walk(www);
const hash = crypto.createHash('sha256');
for (const f of files) hash.update(f).update(fs.readFileSync(path.join(www, f)));
const listed = files.filter((f) => f !== 'index.html').map((f) => './' + f);
const worker = `const VERSION = '${hash.digest('hex').slice(0, 16)}';\nconst FILES = ${JSON.stringify(['./', ...listed])};\n` +
  fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
writeIfChanged(path.join(www, 'sw.js'), worker);

for (const f of [...files, 'sw.js']) {
  if (!COMPRESSED.test(f)) continue;
  const full = path.join(www, f), gz = full + '.gz';
  if (fs.existsSync(gz) && fs.statSync(gz).mtimeMs >= fs.statSync(full).mtimeMs) continue;
  fs.writeFileSync(gz, zlib.gzipSync(fs.readFileSync(full), { level: 9 }));
}
