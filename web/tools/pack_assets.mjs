// Copies the generated asset pack next to the page and lists its files, with their sizes, in
// manifest.json for the page's loader. Files already there with the same size and time are kept.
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
    if (entry.isDirectory()) {
      walk(full);
    } else if (entry.isFile()) {
      const rel = path.relative(from, full).split(path.sep).join('/');
      const st = fs.statSync(full);
      const dest = path.join(to, rel);
      const old = fs.existsSync(dest) ? fs.statSync(dest) : null;
      if (!old || old.size !== st.size || old.mtimeMs !== st.mtimeMs) {
        fs.mkdirSync(path.dirname(dest), { recursive: true });
        fs.copyFileSync(full, dest);
        fs.utimesSync(dest, st.atime, st.mtime);
      }
      files.push({ path: rel, size: st.size });
    }
  }
}
walk(from);
// The loading picture and the font first, so the first frame needs the least of the pack.
const early = (f) => (/^skr_loading\.png$|\.ttf$/.test(f.path) ? 0 : 1);
files.sort((a, b) => early(a) - early(b));
fs.writeFileSync(path.join(to, 'manifest.json'), JSON.stringify({ files }));
