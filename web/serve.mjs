// Serves the built page on 127.0.0.1 only: `node web/serve.mjs DIR [PORT]`. Files only, no
// listings, nothing outside DIR (serve-static); the gzip copies the build made are handed out to
// browsers that take them, and every answer can be revalidated (ETag, Last-Modified), so a reload
// downloads only what changed.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(import.meta.url));
const serveStatic = require('serve-static');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.wasm': 'application/wasm', '.png': 'image/png', '.ogg': 'audio/ogg',
  '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json', '.ico': 'image/x-icon',
  '.bin': 'application/octet-stream',
};

export function serve(root, port = 8000) {
  const base = path.resolve(root);
  const files = serveStatic(base, { index: ['index.html'], dotfiles: 'ignore', maxAge: 0, redirect: false });
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain' }).end('only GET and HEAD\n');
      return;
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const type = TYPES[path.extname(rel)];
    if (type) res.setHeader('Content-Type', type);
    // The gzip copy, where there is one and the browser takes it; the same address either way.
    const gz = path.resolve(base, '.' + rel) + '.gz';
    if (fs.existsSync(gz) && gz.startsWith(base + path.sep)) {
      res.setHeader('Vary', 'Accept-Encoding');
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        res.setHeader('Content-Encoding', 'gzip');
        req.url = rel.split('/').map(encodeURIComponent).join('/') + '.gz';
      }
    }
    files(req, res, (err) => {
      if (res.headersSent) {
        res.destroy();
        return;
      }
      for (const name of res.getHeaderNames()) res.removeHeader(name);
      const status = err ? (err.status === 404 || err.status === 403 || err.status === 400 ? err.status : 500) : 404;
      res.writeHead(status, { 'Content-Type': 'text/plain' }).end(status === 500 ? 'the file could not be read\n' : 'not found\n');
      if (status === 500) console.error(`skorrath: ${req.url}: ${err.message}`);
    });
  });
  // A browser that gives up on a download must not cost the server anything.
  server.on('clientError', (err, socket) => socket.destroy());
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  const wanted = Number(port || 8000);
  try {
    const server = await serve(root || 'build-web/www', wanted);
    console.log(`Skorrath is served on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  } catch (e) {
    console.error(e.code === 'EADDRINUSE'
      ? `skorrath: port ${wanted} is in use (another server?); give another: ./web.sh ${wanted + 1}`
      : `skorrath: cannot serve on port ${wanted}: ${e.message}`);
    process.exit(1);
  }
}
