// Packs the generated asset pack into one file beside the page (assets/pack.bin: the files one
// after another) and lists them, with their places in it, in assets/manifest.json. One download
// instead of hundreds keeps the page's start quick. Rewritten only when a file of the pack changed.
import fs from 'node:fs';
import path from 'node:path';

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error('usage: pack_assets.mjs ASSET_DIR OUT_DIR');
  process.exit(2);
}
if (!fs.existsSync(from)) {
  console.error(`pack_assets: no asset pack at ${from}; build it first (cmake --build build --target assets)`);
  process.exit(1);
}

const files = [];
function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full);
    else if (entry.isFile()) files.push({ full, path: path.relative(from, full).split(path.sep).join('/'), st: fs.statSync(full) });
  }
}
walk(from);

let offset = 0;
const listed = files.map((f) => {
  const entry = { path: f.path, size: f.st.size, offset };
  offset += f.st.size;
  return entry;
});
const manifest = JSON.stringify({ size: offset, files: listed });
const packFile = path.join(to, 'pack.bin');
const manifestFile = path.join(to, 'manifest.json');
const packTime = fs.existsSync(packFile) ? fs.statSync(packFile).mtimeMs : -1;
const unchanged = packTime >= 0 && fs.existsSync(manifestFile) && fs.readFileSync(manifestFile, 'utf8') === manifest &&
  files.every((f) => f.st.mtimeMs <= packTime);
if (!unchanged) {
  fs.rmSync(to, { recursive: true, force: true });
  fs.mkdirSync(to, { recursive: true });
  const fd = fs.openSync(packFile, 'w');
  for (const f of files) fs.writeSync(fd, fs.readFileSync(f.full));
  fs.closeSync(fd);
  fs.writeFileSync(manifestFile, manifest);
}
