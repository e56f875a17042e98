// A static server for the browser build's folder on 127.0.0.1 (a free port), with the types the
// browser needs for WebAssembly and the manifest; and Debian's Chromium, headless, started for it.
const path = require('path');
const http = require('http');
const fs = require('fs');
const puppeteer = require(path.join(__dirname, '../../.tools/node/node_modules/puppeteer-core'));

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
               '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json'};

// Resolves to {server, base}: base is the folder's address, ending in "/".
async function serve(root) {
  const server = http.createServer((req, res) => {
    const file = path.join(root, path.normalize(decodeURIComponent(req.url.split('?')[0])).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      res.end(body);
    });
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return {server, base: `http://127.0.0.1:${server.address().port}/`};
}

function launch() {
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync']});
}

module.exports = {serve, launch};
