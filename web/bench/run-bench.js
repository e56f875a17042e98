// Runs the browser build's benchmark page (build-web/game/bench.html) in Debian's Chromium, headless,
// and prints its lines.
//   node web/bench/run-bench.js BUILD-WEB-GAME-DIR [FILTER]
const {serve, launch} = require('../test/page-server');

(async () => {
  const {server, base} = await serve(process.argv[2]);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const done = new Promise(resolve => page.on('console', m => {
      console.log(m.text());
      if (m.text() === 'benchmarks done') resolve();
    }));
    await page.goto(base + 'bench.html' + (process.argv[3] ? '?filter=' + encodeURIComponent(process.argv[3]) : ''));
    await done;
  } finally {
    await browser.close();
    server.close();
  }
})().catch(e => { console.error(e); process.exit(1); });
