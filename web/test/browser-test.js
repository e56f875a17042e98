// The browser build in Debian's Chromium, headless, driven through the DevTools protocol: the page
// served from build-web/game on 127.0.0.1, touch input as a phone sends it, the game's own console
// lines and the canvas's pixels as the evidence.
//   node web/test/browser-test.js BUILD-WEB-GAME-DIR
// Prints "N passed, N failed" and exits 1 when a check failed.
const path = require('path');
const http = require('http');
const fs = require('fs');
const puppeteer = require(path.join(__dirname, '../../.tools/node/node_modules/puppeteer-core'));

const root = process.argv[2];
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json'};
const server = http.createServer((req, res) => {
  const file = path.join(root, path.normalize(decodeURIComponent(req.url.split('?')[0])).replace(/^(\.\.[/\\])+/, ''));
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    res.end(body);
  });
});

const wait = ms => new Promise(r => setTimeout(r, ms));
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++; else failed++;
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
}

// Opens the page in a fresh profile-less tab of `browser` at a viewport; collects the console.
async function open(browser, url, width, height) {
  const page = await browser.newPage();
  await page.setViewport({width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  await page.goto(url);
  const ready = Date.now() + 30000;
  while (!lines.some(l => l.startsWith('pause:') || l === 'OpenSaveDialogue()') && Date.now() < ready) await wait(100);
  await wait(1500);
  return {page, lines};
}

// How many different colours the page shows: a drawn start screen has hundreds, a blank canvas one.
async function colours(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async data => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 16) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, shot);
}

async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p, i) => ({x: p[0], y: p[1], id: i}))});
}

(async () => {
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
  const browser = await puppeteer.launch({executablePath: chromium, headless: true,
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync']});
  try {
    // The start screen on a phone, a tap on Play, and the profile kept through a reload.
    let {page, lines} = await open(browser, base, 360, 640);
    check(lines.includes('Device Type: Phone'), 'a 360 x 640 page is laid out as a phone');
    check(await colours(page) > 100, 'the start screen is drawn on the canvas');
    check(lines.includes('ZEK: Creating empty profile'), 'a first visit starts a new profile');
    await page.touchscreen.tap(180, 515);
    await wait(3000);
    check(lines.includes('play'), 'a touch tap on Play leads on');
    lines.length = 0;
    await page.reload();
    const reloaded = Date.now() + 30000;
    while (!lines.some(l => l.startsWith('pause:')) && Date.now() < reloaded) await wait(100);
    check(lines.length > 0 && !lines.includes('ZEK: Local data does not exist'), 'a reload finds the profile saved before it');
    await page.close();

    // A tablet-shaped page gets the tablet layout.
    ({page, lines} = await open(browser, base, 768, 1024));
    check(lines.includes('Device Type: Tablet'), 'a 768 x 1024 page is laid out as a tablet');
    await page.close();

    // Level 1 from the address: a finger drags from the player's tower onto the neutral tower.
    ({page, lines} = await open(browser, base + '?level=0', 360, 640));
    const client = await page.target().createCDPSession();
    const countdownOver = Date.now() + 15000;
    while (!lines.includes('unpause') && Date.now() < countdownOver) await wait(100);
    await touch(client, 'touchStart', [[180, 527]]);
    for (let i = 1; i <= 8; i++) { await touch(client, 'touchMove', [[180, 527 - i * 26]]); await wait(30); }
    await touch(client, 'touchEnd', []);
    await wait(1500);
    check(lines.some(l => l.startsWith('Added tower pair: 0, 1')), 'a touch drag streams the tower onto the neutral one');
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch(e => { console.error(e); server.close(); process.exit(1); });
