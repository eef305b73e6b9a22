// What the browser tests share: the site's server, Debian's chromium in phone emulation, and
// the game's screens and taps in its own virtual coordinates (600 x 1080).
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./serve.js');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.PIKURO_WEB_SITE || path.join(ROOT, 'build', 'web', 'site');
const OUT = path.join(__dirname, 'out');
const SAVE_DB = '/libsdl/pikuro/pikuro';

// An upright phone: 412 x 915 CSS pixels at a device pixel ratio of 2.625, touch.
const PHONE = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  locale: 'en-US',
};

// The browser found on PATH (or named by $CHROMIUM): users' browsers live in many places.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium), or set CHROMIUM');
}

// No background connections: this machine's network is closed, and they only add noise.
const BROWSER_ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--disable-default-apps', '--metrics-recording-only'];

// `extra`: more switches (a browser without WebGL).
async function launch(extra = []) {
  return chromium.launch({ executablePath: chromiumPath(), args: [...BROWSER_ARGS, ...extra] });
}

// A fresh server on a free port of 127.0.0.1, and a way to cut it (the network gone).
async function startServer() {
  if (!fs.existsSync(path.join(SITE, 'pikuro.wasm'))) {
    throw new Error(SITE + ' has no pikuro.wasm: build it first (scripts/web build)');
  }
  const server = await serve(SITE, 0);
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return {
    url: 'http://127.0.0.1:' + server.address().port + '/',
    stop: () => new Promise((resolve) => {
      for (const s of sockets) s.destroy();
      server.close(() => resolve());
    }),
  };
}

// A page of a new phone context that records every console error and page error.
async function phonePage(browser, options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  // A fetch the page stops itself (to give a slow connection to a file the game waits for)
  // is no failure.
  page.on('requestfailed', (r) => {
    if (r.failure().errorText !== 'net::ERR_ABORTED') problems.push('request failed: ' + r.url() + ' ' + r.failure().errorText);
  });
  return { context, page, problems };
}

// Waits until `fn` (run in the page, may be async) answers true. (Playwright's waitForFunction
// takes a promise for a true answer.)
async function waitUntil(page, fn, arg, timeout = 30000, what = 'condition') {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn, arg)) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await page.waitForTimeout(250);
  }
}

async function waitPhase(page, phase, timeout = 30000) {
  await page.waitForFunction((p) => window.pikuro && window.pikuro.phase === p, phase, { timeout });
}

async function waitScreen(page, screen, timeout = 20000) {
  await page.waitForFunction((s) => window.pikuro.phase === 'playing' && window.pikuro.screen() === s,
    screen, { timeout });
}

// Waits until the game has run `frames` more frames (a fade takes 10 frames each way).
async function settle(page, frames = 15) {
  const from = await page.evaluate(() => window.pikuro.frame());
  await page.waitForFunction((f) => window.pikuro.frame() >= f, from + frames, { timeout: 20000 });
}

const screenOf = (page) => page.evaluate(() => window.pikuro.screen());
const frameOf = (page) => page.evaluate(() => window.pikuro.frame());

// The page position of a point of the game's virtual screen.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + x * r.width / 600, y: r.top + y * r.height / 1080 };
}

// A finger's tap at a point of the game's virtual screen.
async function tap(page, x, y) {
  const p = await toPage(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

async function tapCover(page) {
  const box = await page.locator('#cover').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A saved file of the game, as IndexedDB holds it (null when it is not there).
async function storedFile(page, name) {
  return page.evaluate(async ({ db, name }) => {
    const open = indexedDB.open(db);
    const base = await new Promise((resolve, reject) => {
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    if (!base.objectStoreNames.contains('FILE_DATA')) return null;
    const entry = await new Promise((resolve, reject) => {
      const get = base.transaction('FILE_DATA').objectStore('FILE_DATA').get(db + '/' + name);
      get.onsuccess = () => resolve(get.result);
      get.onerror = () => reject(get.error);
    });
    base.close();
    return entry ? new TextDecoder().decode(entry.contents) : null;
  }, { db: SAVE_DB, name });
}

// Waits until the save folder has been written to IndexedDB since `saves` was read, with no
// write still waiting.
async function waitSaved(page, saves) {
  await page.waitForFunction((n) => window.pikuro.saves > n && !window.pikuro.savePending, saves, { timeout: 10000 });
}

function decodeBase64(text) {
  return Buffer.from(text, 'base64').toString('utf8');
}

// The page's picture of the game canvas, at the device's pixels.
async function canvasShot(page, file) {
  fs.mkdirSync(OUT, { recursive: true });
  const box = await page.locator('#canvas').boundingBox();
  return page.screenshot({ path: path.join(OUT, file), clip: box });
}

// Runs the page's game up to (and including) frame `frame` (with ?frames=manual).
async function runTo(page, frame) {
  await page.evaluate((f) => window.pikuro.step(f - window.pikuro.frame()), frame);
}

// The desktop's screenshot tool (SDL's software renderer), which `scripts/web test` builds.
const SHOT_TOOL = process.env.PIKURO_SCREENSHOT || path.join(ROOT, 'build', 'dev', 'pikuro_screenshot');

// Runs the desktop's screenshot tool with a fixed seed at the phone's scale: `road` is its
// list of shots and taps ('shot', frame, file, 'tap', frame, x, y, ...).
function desktopShots(road) {
  const save = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pikuro-shots-'));
  try {
    execFileSync(SHOT_TOOL, ['--lang', 'en', '--seed', '1', '--scale', '1.8', '--save', save, ...road.map(String)],
      { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
  } finally {
    fs.rmSync(save, { recursive: true, force: true });
  }
}

// Mean difference (0-255, over the three colours) and the share of pixels off by more than
// 48 in some colour, after both pictures are scaled to 600 x 1080 (in the page, which can
// decode them).
async function compare(page, fileA, fileB) {
  const a = fs.readFileSync(fileA).toString('base64');
  const b = fs.readFileSync(fileB).toString('base64');
  return page.evaluate(async ({ a, b }) => {
    const pixels = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = new OffscreenCanvas(600, 1080);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, 600, 1080);
      return g.getImageData(0, 0, 600, 1080).data;
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    let sum = 0, off = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const d = [0, 1, 2].map((k) => Math.abs(pa[i + k] - pb[i + k]));
      sum += d[0] + d[1] + d[2];
      if (Math.max(...d) > 48) off++;
    }
    const n = pa.length / 4;
    return { mean: sum / (3 * n), off: off / n };
  }, { a, b });
}

// The pictures agree as the look comparison asks.
function looksAlike(r) {
  return r.mean < 4 && r.off < 0.04;
}

// Adds figures to out/measures.json under `key` (each test file writes its own part).
function recordMeasures(key, figures) {
  fs.mkdirSync(OUT, { recursive: true });
  const file = path.join(OUT, 'measures.json');
  let all = {};
  try { all = JSON.parse(fs.readFileSync(file, 'utf8')); } catch (e) { /* a first run */ }
  all[key] = figures;
  fs.writeFileSync(file, JSON.stringify(all, null, 1) + '\n');
}

// The question screen's four tiles in reading order, as virtual-screen places.
const TILE_PLACES = [[150, 360], [450, 360], [150, 660], [450, 660]];

// One browser and one static server for a whole test file: started before its first test,
// stopped after its last. The file's tests read them from the object returned.
function browserAndServer(before, after) {
  const run = {};
  before(async () => {
    run.browser = await launch();
    run.server = await startServer();
  });
  after(async () => {
    await run.browser?.close();
    await run.server?.stop();
  });
  return run;
}

module.exports = {
  ROOT, SITE, OUT, PHONE, launch, startServer, phonePage, waitUntil, waitPhase, waitScreen, settle, screenOf, frameOf,
  toPage, tap, tapCover, storedFile, waitSaved, decodeBase64, canvasShot, TILE_PLACES, browserAndServer,
  BROWSER_ARGS, chromiumPath, runTo, SHOT_TOOL, desktopShots, compare, looksAlike, recordMeasures,
};
