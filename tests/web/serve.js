#!/usr/bin/env node
// A small static server for the browser build's site, on 127.0.0.1 only. It sends the .gz copy
// of a file when the browser accepts gzip (as a real host would), and answers revalidations
// with 304 so that the service worker's copy costs no second download.
//   node tests/web/serve.js [SITE_FOLDER] [PORT]      (defaults: build/web/site, 8080)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webp': 'image/webp', '.ogg': 'audio/ogg',
  '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.ico': 'image/x-icon',
};

function serve(root, port, host = '127.0.0.1') {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    // Only files inside the site, never a path that climbs out of it.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile() || req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(err || !st.isFile() ? 404 : 405).end();
        return;
      }
      const gz = file + '.gz';
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(gz);
      const modified = st.mtime.toUTCString();
      const tag = '"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) + (gzip ? '-gz' : '') + '"';
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Last-Modified': modified, 'ETag': tag, 'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding',
      };
      if (req.headers['if-none-match'] === tag ||
          !req.headers['if-none-match'] && req.headers['if-modified-since'] === modified) {
        res.writeHead(304, headers).end();
        return;
      }
      if (gzip) headers['Content-Encoding'] = 'gzip';
      const body = gzip ? gz : file;
      headers['Content-Length'] = fs.statSync(body).size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(body).pipe(res);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2] || 'build/web/site';
  const port = Number(process.argv[3] || 8080);
  serve(root, port).then((s) => {
    console.log(`Pikuro is served at http://127.0.0.1:${s.address().port}/ (Ctrl+C stops)`);
  });
}
