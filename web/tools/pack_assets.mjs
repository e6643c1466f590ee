// Packs the generated asset pack into one file beside the page (assets/pack.bin: the files one
// after another) and lists them, with their places in it, in assets/manifest.json. One download
// instead of hundreds keeps the page's start quick. Rewritten only when a file of the pack changed.
//   node pack_assets.mjs ASSET_DIR OUT_DIR [FIRST_DIR]
// FIRST_DIR holds scene dumps of a game's first minute (web/tools/build.sh makes them with the
// desktop game): the pictures they show, the fonts and the sound effects go first, and the page
// starts the game once those have arrived ("start" in the list: their bytes), the rest streaming
// behind. Each picture's header is listed too, so the page can stand in for a picture that has
// not arrived yet with one of the same size.
import fs from 'node:fs';
import path from 'node:path';

const [from, to, firstDir] = process.argv.slice(2);
if (!from || !to) {
  console.error('usage: pack_assets.mjs ASSET_DIR OUT_DIR [FIRST_DIR]');
  process.exit(2);
}
if (!fs.existsSync(from)) {
  console.error(`pack_assets: no asset pack at ${from}; build it first (cmake --build build --target assets)`);
  process.exit(1);
}
const PNG_HEAD = 33;  // signature and the IHDR chunk: the size and the pixel format
const SHORT_SOUND = 64 * 1024;  // an effect, not a music track

const files = [];
function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full);
    else if (entry.isFile()) files.push({ full, path: path.relative(from, full).split(path.sep).join('/'), st: fs.statSync(full) });
  }
}
walk(from);

// The pictures of the dumps, in the order they first appear.
function shownPictures(dir) {
  const seen = new Set();
  if (!dir || !fs.existsSync(dir)) return seen;
  const dumps = fs.readdirSync(dir).filter((f) => f.endsWith('.json')).sort((a, b) => parseFloat(a.match(/[\d.]+/)) - parseFloat(b.match(/[\d.]+/)));
  const visit = (n) => {
    for (const k of ['picture', 'pressed_picture', 'disabled_picture']) if (n[k]) seen.add(n[k]);
    (n.children || []).forEach(visit);
  };
  for (const f of dumps) visit(JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8')).scene);
  return seen;
}
const shown = shownPictures(firstDir);
// A language's caption catalogue, and its own copies of the pictures shown first.
const localized = (f) => {
  const m = f.path.match(/^locale\/[^/]+\/(.+)$/);
  return Boolean(m) && (/\.mo$/i.test(m[1]) || shown.has(m[1]));
};
const needed = (f) => shown.has(f.path) || localized(f) || /\.ttf$/i.test(f.path) || (/\.ogg$/i.test(f.path) && f.st.size <= SHORT_SOUND);
const ordered = shown.size ? [...files.filter(needed), ...files.filter((f) => !needed(f))] : files;

let offset = 0;
let start = 0;
const listed = ordered.map((f) => {
  const entry = { path: f.path, size: f.st.size, offset };
  if (/\.png$/i.test(f.path)) {
    const head = Buffer.alloc(PNG_HEAD);
    const fd = fs.openSync(f.full, 'r');
    fs.readSync(fd, head, 0, PNG_HEAD, 0);
    fs.closeSync(fd);
    entry.head = head.toString('base64');
  }
  offset += f.st.size;
  if (!shown.size || needed(f)) start = offset;
  return entry;
});
const manifest = JSON.stringify({ size: offset, start, files: listed });
const packFile = path.join(to, 'pack.bin');
const manifestFile = path.join(to, 'manifest.json');
const packTime = fs.existsSync(packFile) ? fs.statSync(packFile).mtimeMs : -1;
const unchanged = packTime >= 0 && fs.existsSync(manifestFile) && fs.readFileSync(manifestFile, 'utf8') === manifest &&
  files.every((f) => f.st.mtimeMs <= packTime);
if (!unchanged) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.mkdirSync(to, { recursive: true });
  const fd = fs.openSync(packFile, 'w');
  for (const f of ordered) fs.writeSync(fd, fs.readFileSync(f.full));
  fs.closeSync(fd);
  fs.writeFileSync(manifestFile, manifest);
}
