// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the built site on 127.0.0.1 as a school's web server would: the right types, and the
// page's Content-Security-Policy also as a header; GET and HEAD. With `precompressed`, a
// file's .br or .gz copy where the browser takes it, as nginx's brotli_static and
// gzip_static do. Usage: node serve.mjs SITE [PORT] [precompressed]
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.ttf': 'font/ttf',
  '.ttc': 'font/collection',
  '.txt': 'text/plain; charset=utf-8',
};
const policy = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; " +
  "form-action 'none'; frame-ancestors 'none'";

// The copies beside a file, the best first, as the browser's Accept-Encoding allows them.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];
async function body(file, accepted, precompressed) {
  for (const [encoding, suffix] of precompressed ? kEncodings : []) {
    if (!accepted.split(',').some((part) => part.trim().split(';')[0] === encoding)) continue;
    try {
      return { encoding, bytes: await readFile(file + suffix) };
    } catch {
      // no such copy: the next, or the file itself
    }
  }
  return { encoding: null, bytes: await readFile(file) };
}

export function serve(site, port = 0, { precompressed = false } = {}) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    const type = types[extname(file)];
    if (!file.startsWith(root + sep) || !type || !['GET', 'HEAD'].includes(request.method)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const { encoding, bytes } = await body(file, request.headers['accept-encoding'] ?? '', precompressed);
      // Lets a browser that has the file already, the service worker's first fill
      // included, check it without fetching it again.
      const tag = `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`;
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, { ETag: tag }).end();
        return;
      }
      response.writeHead(200, {
        ETag: tag,
        'Content-Type': type,
        'Content-Length': bytes.length,
        ...(encoding ? { 'Content-Encoding': encoding } : {}),
        ...(precompressed ? { Vary: 'Accept-Encoding' } : {}),
        'Content-Security-Policy': policy,
        'X-Content-Type-Options': 'nosniff',
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : bytes);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port = '8080', how] = process.argv.slice(2);
  const server = await serve(site, Number(port), { precompressed: how === 'precompressed' });
  console.log(`Vorlane is at http://127.0.0.1:${server.address().port}/`);
}
