// The browser build in Debian's Chromium, headless, driven through the DevTools protocol: the page
// served from build-web/game on 127.0.0.1, touch input as a phone sends it, the game's own console
// lines and the canvas's pixels as the evidence. Every wait is for a console line or a drawn frame.
// The desktop game (DESKTOP-GAME, under Xvfb) draws the same start screens for comparison.
//   node web/test/browser-test.js BUILD-WEB-GAME-DIR DESKTOP-GAME
// Prints "N passed, N failed" and exits 1 when a check failed.
const path = require('path');
const fs = require('fs');
const os = require('os');
const {execFileSync} = require('child_process');
const {serve, launch} = require('./page-server');

const root = process.argv[2];
const desktopGame = process.argv[3];

const pause = ms => new Promise(r => setTimeout(r, ms));
let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++; else failed++;
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
}
// Polls `test` (sync or async) until it gives something truthy or `ms` run out; gives its last answer.
async function until(test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const answer = await test();
    if (answer || Date.now() > end) return answer;
    await pause(50);
  }
}

// The Play button's colour, and where a picture shows it: the box of its pixels (in the picture's pixels).
const playColour = [45, 67, 118];
// Decodes a PNG (base64) in `page` and hands its pixels to `scan`, run in the page with (data, w, h).
async function pixels(page, png, scan, arg) {
  return page.evaluate(async (png, scan, arg) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return new Function('px', 'w', 'h', 'arg', scan)(g.getImageData(0, 0, c.width, c.height).data, c.width, c.height, arg);
  }, png, scan, arg);
}
const boxScan = `
  let x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    const i = 4 * (y * w + x);
    if (Math.abs(px[i] - arg[0]) <= 6 && Math.abs(px[i + 1] - arg[1]) <= 6 && Math.abs(px[i + 2] - arg[2]) <= 6) {
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
  }
  return x1 < 0 ? null : [x0, y0, x1 + 1, y1 + 1];`;
// How many different colours: a drawn start screen has hundreds, a blank canvas one.
const colourScan = `
  const seen = new Set();
  for (let i = 0; i < px.length; i += 16) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
  return seen.size;`;
// The player's soldiers in a strip of the field: clearly blue pixels, where grass and road have none.
const blueScan = `
  let n = 0;
  for (let y = arg[1]; y < arg[3]; y++) for (let x = arg[0]; x < arg[2]; x++) {
    const i = 4 * (y * w + x);
    if (px[i + 2] > px[i] + 40 && px[i + 2] > px[i + 1] + 10) n++;
  }
  return n;`;
const frame = page => page.screenshot({encoding: 'base64'});
// Waits until the page has drawn two more frames: the game has then seen the input sent before.
const frames = page => page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));

// The desktop game's start screen at a size in pixels: the box of its Play button.
const desktopBoxes = new Map();
async function desktopPlayBox(page, width, height) {
  const key = `${width}x${height}`;
  if (!desktopBoxes.has(key)) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'towerhold-web-'));
    try {
      execFileSync('xvfb-run', ['-a', '-s', '-screen 0 2048x2048x24', desktopGame, '--size', key, '--frames', '45',
                                '--screenshot', path.join(dir, 'start.bmp'), '--data-dir', path.join(dir, 'data')],
                   {stdio: 'ignore'});
      execFileSync('convert', [path.join(dir, 'start.bmp'), path.join(dir, 'start.png')]);
      const png = fs.readFileSync(path.join(dir, 'start.png')).toString('base64');
      desktopBoxes.set(key, await pixels(page, png, boxScan, playColour));
    } finally {
      fs.rmSync(dir, {recursive: true, force: true});
    }
  }
  return desktopBoxes.get(key);
}
const near = (a, b) => !!a && !!b && a.every((v, i) => Math.abs(v - b[i]) <= 2);

// Opens the page in a new tab at a viewport (points, and pixels per point); collects the console and
// waits for the game's first lines.
async function open(browser, url, width, height, scale = 1) {
  const page = await browser.newPage();
  await page.setViewport({width, height, isMobile: true, hasTouch: true, deviceScaleFactor: scale});
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  await page.goto(url);
  await until(() => lines.some(l => l.startsWith('pause:') || l === 'OpenSaveDialogue()'), 30000);
  return {page, lines};
}

// The start screen at the page's shape is the desktop's at that size: the Play button shows where the
// desktop game puts it, in the canvas's own pixels. Gives the button's box in the page's points.
async function startScreenAsDesktop(page, width, height, scale, what) {
  const desktop = await desktopPlayBox(page, width * scale, height * scale);
  const box = await until(async () => {
    const b = await pixels(page, await frame(page), boxScan, playColour);
    return near(b, desktop) && b;
  }, 15000);
  check(!!box, `${what}: the Play button is where the desktop game at ${width * scale} x ${height * scale} puts it` +
        (box ? '' : ` (desktop ${JSON.stringify(desktop)})`));
  return box ? box.map(v => v / scale) : null;
}

async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', {type, touchPoints: points.map(p => ({x: p[0], y: p[1], id: p[2] || 0}))});
}

// The level from the address at the phone's shape, its countdown over.
async function battle(browser, base) {
  const opened = await open(browser, base + '?level=0', 360, 640);
  await until(() => opened.lines.includes('unpause'), 15000);
  opened.client = await opened.page.target().createCDPSession();
  return opened;
}
const friendly = [180, 527], neutral = [180, 319];  // level 1's towers on a 360 x 640 phone
const road = [150, 380, 210, 480];                  // the field between them

(async () => {
  const {server, base: folder} = await serve(root);
  const base = folder + 'index.html';
  const browser = await launch();
  try {
    // The start screen on a phone, a tap on Play, and the profile kept through a reload.
    let {page, lines} = await open(browser, base, 360, 640);
    check(lines.includes('Device Type: Phone'), 'a 360 x 640 page is laid out as a phone');
    check(await until(async () => await pixels(page, await frame(page), colourScan) > 100, 10000),
          'the start screen is drawn on the canvas');
    const play = await startScreenAsDesktop(page, 360, 640, 1, 'phone');
    check(lines.includes('ZEK: Creating empty profile'), 'a first visit starts a new profile');
    if (play) await page.touchscreen.tap((play[0] + play[2]) / 2, (play[1] + play[3]) / 2);
    check(await until(() => lines.includes('play'), 5000), 'a touch tap on Play leads on');
    lines.length = 0;
    await page.reload();
    await until(() => lines.some(l => l.startsWith('pause:')), 30000);
    check(lines.length > 0 && !lines.includes('ZEK: Local data does not exist'), 'a reload finds the profile saved before it');

    // The manifest's home-screen icons load, at the sizes it names.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      return Promise.all(manifest.icons.map(async icon => {
        const img = new Image();
        img.src = new URL(icon.src, location.href).href;
        try { await img.decode(); } catch (e) { return `${icon.src}: does not load`; }
        return `${img.naturalWidth}x${img.naturalHeight}` === icon.sizes ? '' : `${icon.src}: ${img.naturalWidth}x${img.naturalHeight}`;
      }));
    });
    check(icons.length >= 2 && icons.every(i => i === ''), `the manifest's icons load at their sizes${icons.filter(Boolean).map(i => ' (' + i + ')').join('')}`);
    await page.close();

    // A tablet-shaped page gets the tablet layout.
    ({page, lines} = await open(browser, base, 768, 1024));
    check(lines.includes('Device Type: Tablet'), 'a 768 x 1024 page is laid out as a tablet');
    await startScreenAsDesktop(page, 768, 1024, 1, 'tablet');
    await page.close();

    // A phone with two pixels a point, turned and then made tablet-shaped: the canvas keeps every
    // pixel and the layout follows the shape, the device type too (the page starts again on it).
    ({page, lines} = await open(browser, base, 360, 640, 2));
    await startScreenAsDesktop(page, 360, 640, 2, 'a phone of two pixels a point');
    await page.setViewport({width: 640, height: 360, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    await startScreenAsDesktop(page, 640, 360, 2, 'the phone turned');
    lines.length = 0;
    await page.setViewport({width: 768, height: 1024, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    check(await until(() => lines.includes('Device Type: Tablet'), 15000), 'a page made tablet-shaped takes the tablet layout');
    await startScreenAsDesktop(page, 768, 1024, 2, 'the page made tablet-shaped');
    await page.close();

    // Level 1 from the address: a finger drags from the player's tower onto the neutral tower.
    let client;
    ({page, lines, client} = await battle(browser, base));
    await touch(client, 'touchStart', [friendly]);
    for (let i = 1; i <= 8; i++) {
      await touch(client, 'touchMove', [[friendly[0], friendly[1] - i * (friendly[1] - neutral[1]) / 8]]);
      await frames(page);
    }
    await touch(client, 'touchEnd', []);
    check(await until(() => lines.some(l => l.startsWith('Added tower pair: 0, 1')), 5000),
          'a touch drag streams the tower onto the neutral one');
    await page.close();

    // The second-finger half send: one finger holds the player's tower, a second taps the neutral one.
    // Half the garrison walks out (soldiers of the player's colour between the towers), and it is no
    // stream (no tower pair).
    ({page, lines, client} = await battle(browser, base));
    const before = await pixels(page, await frame(page), blueScan, road);
    await touch(client, 'touchStart', [friendly]);
    await frames(page);
    await touch(client, 'touchStart', [friendly, [...neutral, 1]]);
    await frames(page);
    await touch(client, 'touchEnd', [friendly]);
    await frames(page);
    await touch(client, 'touchEnd', []);
    const soldiers = await until(async () => {
      const n = await pixels(page, await frame(page), blueScan, road);
      return n > before + 20 && n;
    }, 5000);
    check(soldiers && !lines.some(l => l.startsWith('Added tower pair')),
          `a second finger's tap sends half the held tower's soldiers (${before} blue pixels before, ${soldiers} after)`);
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
