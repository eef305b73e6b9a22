// An answer is kept the moment the game saves it: the browser killed (SIGKILL, as a phone's
// system ends a page) at several moments after the answer's tap, then opened again on the
// same profile. Every time the two files of the level are both old or both new; once the
// page has reported the write durable, they are new. The window between the tap and the
// durable write is measured and written to out/measures.json.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { after, before, test } = require('node:test');
const { chromium } = require('playwright-core');
const w = require('./support.js');

const EASY = [300, 420];
// Kills this long after the answer's tap (ms); 'durable': as soon as the page says so.
const KILLS = [0, 150, 300, 450, 600, 'durable'];

let server;
before(async () => { server = await w.startServer(); });
after(async () => { await server?.stop(); });

// A browser of its own process group on a profile folder, driven over its debugging port
// (without the sandbox, as playwright launches it).
async function open(profile) {
  const child = spawn(w.chromiumPath(), [...w.BROWSER_ARGS, '--headless=new', '--no-sandbox', '--remote-debugging-port=0',
    '--user-data-dir=' + profile, '--window-size=412,915', 'about:blank'], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (d) => {
      text += d;
      const m = text.match(/DevTools listening on (ws:\S+)/);
      if (m) resolve(m[1]);
    });
    child.on('exit', () => reject(new Error('the browser ended: ' + text)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const page = browser.contexts()[0].pages()[0] || await browser.contexts()[0].newPage();
  const kill = () => new Promise((resolve) => {
    child.on('exit', resolve);
    try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { resolve(); }
  });
  return { browser, page, kill, child };
}

async function click(page, x, y) {
  const p = await w.toPage(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// The level's two files as stored: [frontier, results], decoded.
async function stored(page) {
  const read = async (name) => {
    const text = await w.storedFile(page, name);
    return text === null ? null : w.decodeBase64(text);
  };
  return [await read('zq_fcl.dat'), await read('zq_fcl_rcrd.dat')];
}

// Plays to the first question of Easy, answers it right, and kills the browser `when` after
// the tap. Then opens the profile again and reads what was kept.
async function answerAndKill(when) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pikuro-kill-'));
  try {
    let run = await open(profile);
    const { page } = run;
    await page.goto(server.url);
    await w.waitPhase(page, 'ready');
    await click(page, 300, 700);   // the cover
    await w.waitScreen(page, 'menu');
    await w.settle(page);
    await click(page, ...EASY);
    await w.waitScreen(page, 'pregunta');
    await page.waitForFunction(() => window.pikuro.rightPlace() >= 0);
    await w.settle(page);
    const before = await stored(page);
    const right = await page.evaluate(() => window.pikuro.rightPlace());
    const saves = await page.evaluate(() => window.pikuro.saves);
    await page.evaluate(() => {
      window.answeredAt = 0;
      addEventListener('pointerdown', () => { window.answeredAt = performance.now(); }, { capture: true, once: true });
    });
    await click(page, ...w.TILE_PLACES[right]);
    const tapped = Date.now();
    let timing = null;
    if (when === 'durable') {
      await page.waitForFunction((n) => window.pikuro.saves > n, saves, { timeout: 10000, polling: 5 });
      timing = await page.evaluate(() => {
        const write = window.pikuro.writes[window.pikuro.writes.length - 1];
        return { started: write.started - window.answeredAt, durable: write.durable - window.answeredAt, files: write.files };
      });
    } else {
      const left = when - (Date.now() - tapped);
      if (left > 0) await new Promise((r) => setTimeout(r, left));
    }
    await run.kill();

    run = await open(profile);
    await run.page.goto(server.url);
    await w.waitPhase(run.page, 'ready');
    const after = await stored(run.page);
    await run.browser.close().catch(() => {});
    await run.kill();
    return { before, after, timing };
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

test('an answer is kept from the moment its write is durable; files are never half old', async () => {
  const outcomes = [];
  for (const when of KILLS) {
    const r = await answerAndKill(when);
    const old = r.after[0] === r.before[0] && r.after[1] === r.before[1];
    const kept = r.after[0] === '2' && r.after[1] !== r.before[1];
    outcomes.push({ kill_after_tap_ms: when, kept, ...(r.timing ? { timing_ms: r.timing } : {}) });
    assert.ok(old || kept, 'the level\'s files after a kill ' + when + ' ms after the answer: both old or both new, ' +
      JSON.stringify(r));
    if (when === 'durable') {
      assert.ok(kept, 'a durable write survives the kill: ' + JSON.stringify(r));
      assert.deepEqual([...r.timing.files].sort(), ['/libsdl/pikuro/pikuro/zq_fcl.dat', '/libsdl/pikuro/pikuro/zq_fcl_rcrd.dat'],
        'the frontier and the results go in one transaction');
    }
  }
  const timing = outcomes.find((o) => o.timing_ms).timing_ms;
  const lost = outcomes.filter((o) => typeof o.kill_after_tap_ms === 'number' && !o.kept).map((o) => o.kill_after_tap_ms);
  const kept = outcomes.filter((o) => typeof o.kill_after_tap_ms === 'number' && o.kept).map((o) => o.kill_after_tap_ms);
  w.recordMeasures('kill_window', {
    answer_to_write_started_ms: Math.round(timing.started),
    answer_to_durable_ms: Math.round(timing.durable),
    lost_when_killed_after_ms: lost,
    kept_when_killed_after_ms: kept,
    outcomes,
  });
  console.log(`kill window: the write starts ${Math.round(timing.started)} ms after the answer's tap (the fade ` +
    `to the result screen, which records it), durable ${Math.round(timing.durable)} ms after it; ` +
    `lost when killed at ${lost.join(', ') || '-'} ms, kept at ${kept.join(', ') || '-'} ms`);
});
