// What a phone pays to play: the payload (code, page and assets, as sent compressed), and, on a
// throttled connection (1.6 Mbit/s down, 150 ms round trips), the time to the first picture,
// to the cover's call to tap, from the tap to the menu and on to the first question, the
// longest gap between the page's frames on that road, and the game's own work per frame.
// The figures go to out/measures.json and are printed. Checked: no screen before the menu
// waits for a file (the cover offers its tap once the first screens can be drawn); and, with
// wide margins, when the machine gives the page at least 20 frames a second, that the page
// never stands still on the road (no gap between frames of a second, five times the 200 ms
// goal) and that the menu comes at most 2 s after the splash's own 95 frames.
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
    // The cover's picture and title are in the first paint: the page carries them.
    const coverShown = await page.evaluate(() => ['cover', 'cover-title'].every((id) =>
      getComputedStyle(document.getElementById(id)).backgroundImage.startsWith('url("data:image/')));
    await w.waitPhase(page, 'ready', 120000);
    const ready = Date.now() - start, readyBytes = received;
    // The page's frames from the tap on: the longest gap between two of them.
    await page.evaluate(() => {
      window.gaps = { last: 0, longest: 0, frames: 0, on: true, top: [], all: [] };
      const frame = (t) => {
        if (!window.gaps.on) return;
        if (window.gaps.last) {
          const gap = t - window.gaps.last;
          window.gaps.longest = Math.max(window.gaps.longest, gap);
          window.gaps.all.push(gap);
          // The three longest, with where the game was.
          window.gaps.top.push({ ms: Math.round(gap), at_ms: Math.round(t - window.pikuro.startedAt),
            screen: window.pikuro.screen(), frame: window.pikuro.frame() });
          window.gaps.top.sort((a, b) => b.ms - a.ms);
          window.gaps.top.length = Math.min(window.gaps.top.length, 3);
        }
        window.gaps.last = t;
        window.gaps.frames++;
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    await w.tapCover(page);
    const tapped = Date.now();
    await w.waitScreen(page, 'menu', 120000);
    const menu = Date.now() - tapped, menuBytes = received;
    const menuFrame = await w.frameOf(page);
    await w.settle(page);   // the menu's buttons answer once its fade is over
    const waitedBeforeMenu = (await page.evaluate(() => window.pikuro.work())).waitedSteps;
    await w.tap(page, 300, 420);
    await w.waitScreen(page, 'pregunta', 120000);
    // The question is there when its frames run: its sound starts in its frame 30.
    await w.settle(page, 30);
    const question = Date.now() - tapped;
    const gaps = await page.evaluate(() => {
      window.gaps.on = false;
      const all = window.gaps.all.sort((a, b) => a - b);
      return { ...window.gaps, all: undefined, median: all[Math.floor(all.length / 2)] || 0 };
    });
    const late = await page.evaluate(() => window.pikuro.waitedFor);
    const work = await page.evaluate(() => window.pikuro.work());

    const figures = {
      payload,
      throttle: THROTTLE,
      first_paint_ms: Math.round(firstPaint),
      cover_picture_in_first_paint: coverShown,
      tap_to_start_ms: ready,
      bytes_before_tap_to_start: readyBytes,
      tap_to_menu_ms: menu,
      menu_frame: menuFrame,
      menu_after_its_frames_ms: Math.round(menu - menuFrame * 1000 / 30),
      bytes_before_menu: menuBytes,
      tap_to_first_question_ms: question,
      longest_frame_gap_tap_to_question_ms: Math.round(gaps.longest),
      page_frames_tap_to_question: gaps.frames,
      longest_frame_gaps: gaps.top,
      median_frame_interval_ms: Math.round(gaps.median),
      steps_waiting_for_files_before_menu: waitedBeforeMenu,
      steps_waiting_for_files_to_question: work.waitedSteps,
      files_waited_for: late,
      game_work_per_frame_ms: { frames: work.frames, mean: work.mean, p95: work.p95, max: work.max },
      device_pixel_ratio: w.PHONE.deviceScaleFactor,
      canvas_pixels: await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]),
    };
    w.recordMeasures('throttled_phone', figures);
    const kb = (n) => (n / 1024).toFixed(0) + ' kB';
    console.log('payload (raw / sent):');
    for (const [k, v] of Object.entries(payload)) console.log(`  ${k.padEnd(7)} ${kb(v.raw)} / ${kb(v.sent)}`);
    console.log(`throttled: first picture ${figures.first_paint_ms} ms, "tap to start" at ${ready} ms ` +
      `(${kb(readyBytes)}), menu ${menu} ms after the tap (frame ${menuFrame}), first question ${question} ms ` +
      `after it; longest gap between frames ${figures.longest_frame_gap_tap_to_question_ms} ms; ` +
      `waited for: ${late.join(', ') || 'nothing'}; the game's work per frame ${work.mean.toFixed(2)} ms ` +
      `(95 % under ${work.p95.toFixed(2)} ms)`);
    assert.equal(coverShown, true, 'the cover\'s title is in the page');
    assert.equal(waitedBeforeMenu, 0, 'the splash and the menu wait for no file');
    // The times on the clock say something of the page only when the machine keeps up with
    // it: on a machine too busy to give the page 20 frames a second they are recorded only.
    if (gaps.median <= 50) {
      assert.ok(figures.menu_after_its_frames_ms < 2000, 'the menu at most 2 s after its frames: ' + JSON.stringify(figures));
      // The stall this guards against lasted 4.7-5.5 s; the longest gaps left are the first
      // frames of a screen, which decode its pictures, and they grow with the machine's load.
      assert.ok(gaps.longest < 1000, 'the page never stands still: ' + JSON.stringify(figures));
    } else {
      console.log(`the machine gave the page a frame every ${Math.round(gaps.median)} ms: times recorded, not judged`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  } finally {
    await browser.close();
    await server.stop();
  }
});
