// The page's local server (web/serve.mjs) as browsers and careless clients meet it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../../web/serve.mjs';
import { sleep } from './helpers.mjs';

// One request; resolves to the status, the headers and the body as received (still encoded).
function request(port, rawPath, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: rawPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const openFiles = () => fs.readdirSync('/proc/self/fd').length;

export async function serverChecks({ check, server, www, assets }) {
  const port = server.address().port;

  await check('the server hands out the page\'s files and nothing outside them', async () => {
    const wasm = await request(port, '/skorrath.wasm');
    assert.deepEqual([wasm.status, wasm.headers['content-type']], [200, 'application/wasm']);
    for (const outside of ['/../package.json', '/%2e%2e/%2e%2e/web/package.json', '/..%2f..%2fweb%2fpackage.json', '/%00']) {
      assert.ok([400, 403, 404].includes((await request(port, outside)).status), `${outside} is refused`);
    }
  });

  await check('code and lists come gzip-compressed from the build, and a reload revalidates to 304', async () => {
    const cases = [
      ['/skorrath.wasm', 'skorrath.wasm', 'application/wasm'],
      ['/skorrath.js', 'skorrath.js', 'text/javascript; charset=utf-8'],
      ['/assets/manifest.json', 'assets/manifest.json', 'application/json'],
      ['/', 'index.html', 'text/html; charset=utf-8'],
    ];
    for (const [address, file, type] of cases) {
      const plain = fs.readFileSync(path.join(www, file));
      const zipped = await request(port, address, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
      assert.equal(zipped.status, 200, address);
      assert.equal(zipped.headers['content-encoding'], 'gzip', `${address} is compressed`);
      assert.equal(zipped.headers['content-type'], type, `${address} keeps its type`);
      assert.ok(zipped.body.length < plain.length, `${address} is smaller compressed`);
      assert.deepEqual(zlib.gunzipSync(zipped.body), plain, `${address} unpacks to the file`);
      const bare = await request(port, address);
      assert.equal(bare.headers['content-encoding'], undefined, `${address} is plain to a client that takes no gzip`);
      assert.deepEqual(bare.body, plain);
      const again = await request(port, address, {
        headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': zipped.headers.etag, 'If-Modified-Since': zipped.headers['last-modified'] },
      });
      assert.deepEqual([again.status, again.body.length], [304, 0], `${address} unchanged downloads nothing`);
    }
    const pack = await request(port, '/assets/pack.bin', { method: 'HEAD' });
    assert.ok(pack.headers.etag && pack.headers['last-modified'], 'the pack can be revalidated');
  });

  await check('POST answers 405, and /favicon.ico is the game\'s icon', async () => {
    const post = await request(port, '/', { method: 'POST' });
    assert.equal(post.status, 405);
    assert.match(post.headers.allow, /GET/);
    const icon = await request(port, '/favicon.ico');
    assert.deepEqual([icon.status, icon.headers['content-type']], [200, 'image/x-icon']);
    assert.deepEqual([...icon.body.subarray(0, 6)], [0, 0, 1, 0, 1, 0], 'an icon file with one picture');
    assert.deepEqual(icon.body.subarray(22), fs.readFileSync(path.join(assets, 'icons', 'skorrath_64.png')));
  });

  // A server of its own over a folder of its own, for the faults.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'skorrath-serve-'));
  fs.writeFileSync(path.join(root, 'big.bin'), Buffer.alloc(16 << 20, 7));
  fs.writeFileSync(path.join(root, 'broken.bin'), 'these bytes cannot be read');
  fs.writeFileSync(path.join(root, 'index.html'), '<p>ok</p>');
  const faulty = await serve(root, 0);
  const faultyPort = faulty.address().port;
  try {
    await check('downloads given up halfway close their files', async () => {
      const before = openFiles();
      for (let i = 0; i < 150; i++) {
        await new Promise((resolve, reject) => {
          const req = http.get({ host: '127.0.0.1', port: faultyPort, path: '/big.bin' }, (res) => {
            res.once('data', () => { req.destroy(); resolve(); });
          });
          req.on('error', (e) => (e.code === 'ECONNRESET' ? resolve() : reject(e)));
        });
      }
      let now = openFiles();
      for (let i = 0; i < 50 && now > before + 5; i++) {
        await sleep(100);
        now = openFiles();
      }
      assert.ok(now <= before + 5, `${now - before} files are still open after 150 given-up downloads`);
      assert.equal((await request(faultyPort, '/')).status, 200, 'and the server still answers');
    });

    await check('a file that cannot be read answers 500, and the server goes on', async () => {
      const original = fs.createReadStream;
      fs.createReadStream = function (file, ...rest) {
        const stream = original.call(this, file, ...rest);
        if (String(file).endsWith('broken.bin')) {
          stream._read = function () { this.destroy(Object.assign(new Error('input/output error'), { code: 'EIO' })); };
        }
        return stream;
      };
      const logged = console.error;
      const said = [];
      console.error = (line) => said.push(line);
      try {
        const broken = await request(faultyPort, '/broken.bin');
        assert.equal(broken.status, 500);
      } finally {
        fs.createReadStream = original;
        console.error = logged;
      }
      assert.equal(said.length, 1, 'one line says what went wrong');
      assert.equal((await request(faultyPort, '/')).status, 200, 'the next request is answered');
    });
  } finally {
    faulty.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}
