// What a phone pays to play: the payload (code, page and assets, as sent compressed), and, on a
// throttled connection (1.6 Mbit/s down, 150 ms round trips), the time to the first picture,
// to the cover's call to tap, and from the tap to the menu. Figures, not targets: they are
// written to out/measures.json and printed; only the road itself is checked.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { test } = require('node:test');
const w = require('./support.js');

const THROTTLE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

function sizes() {
  const kinds = { wasm: [0, 0], js: [0, 0], page: [0, 0], assets: [0, 0] };
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) { walk(p); continue; }
      if (p.endsWith('.gz')) continue;
      const rel = path.relative(w.SITE, p);
      const kind = rel.startsWith('assets') ? 'assets' : p.endsWith('.wasm') ? 'wasm'
        : rel === 'pikuro.js' ? 'js' : 'page';
      const raw = fs.statSync(p).size;
      const sent = fs.existsSync(p + '.gz') ? fs.statSync(p + '.gz').size : raw;
      kinds[kind][0] += raw;
      kinds[kind][1] += sent;
    }
  };
  walk(w.SITE);
  const out = {};
  for (const [k, [raw, sent]] of Object.entries(kinds)) out[k] = { raw, sent };
  return out;
}

test('payload and start-up times on a throttled phone connection', async () => {
  const payload = sizes();
  const browser = await w.launch();
  const server = await w.startServer();
  try {
    const { context, page, problems } = await w.phonePage(browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', THROTTLE);
    let received = 0;
    cdp.on('Network.loadingFinished', (e) => { received += e.encodedDataLength; });

    const start = Date.now();
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0,
      null, { timeout: 60000 });
    const firstPaint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
    await w.waitPhase(page, 'ready', 120000);
    const ready = Date.now() - start, readyBytes = received;
    await w.tapCover(page);
    const tapped = Date.now();
    await w.waitScreen(page, 'menu', 120000);
    const menu = Date.now() - tapped, menuBytes = received;
    const late = await page.evaluate(() => window.pikuro.readOnTheSpot);

    const figures = {
      payload,
      throttle: THROTTLE,
      first_paint_ms: Math.round(firstPaint),
      tap_to_start_ms: ready,
      bytes_before_tap_to_start: readyBytes,
      tap_to_menu_ms: menu,
      bytes_before_menu: menuBytes,
      assets_read_on_the_spot: late,
    };
    fs.mkdirSync(w.OUT, { recursive: true });
    fs.writeFileSync(path.join(w.OUT, 'measures.json'), JSON.stringify(figures, null, 1) + '\n');
    const kb = (n) => (n / 1024).toFixed(0) + ' kB';
    console.log('payload (raw / sent):');
    for (const [k, v] of Object.entries(payload)) console.log(`  ${k.padEnd(7)} ${kb(v.raw)} / ${kb(v.sent)}`);
    console.log(`throttled: first picture ${figures.first_paint_ms} ms, "tap to start" at ${ready} ms ` +
      `(${kb(readyBytes)}), menu ${menu} ms after the tap (${kb(menuBytes)} in all), ` +
      `read on the spot: ${late.join(', ') || 'nothing'}`);
    assert.deepEqual(problems, []);
    await context.close();
  } finally {
    await browser.close();
    await server.stop();
  }
});
