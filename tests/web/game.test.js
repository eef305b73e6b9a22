// The browser build in Debian's chromium, as a phone held upright: the cover, the splash and
// the menu; a level played with answers kept in IndexedDB across reloads; the back key and the
// back gesture; sound only after the tap and never while the page is hidden.
'use strict';
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const w = require('./support.js');

// Virtual-screen places of the game's controls.
const EASY = [300, 420];
const OPTIONS = [545, 60];
const GRID_SQUARE = (n) => [85 + ((n - 1) % 4) * 145, 180 + Math.floor((n - 1) / 4) * 145];

const run = w.browserAndServer(before, after);

// Listens to the game's sound output (what SDL's audio node produces) and keeps its peak.
async function listen(page) {
  await page.evaluate(() => {
    const ac = Module.SDL2.audioContext;
    const node = Module.SDL2.audio.scriptProcessorNode;
    const analyser = ac.createAnalyser();
    analyser.fftSize = 2048;
    node.connect(analyser);
    const buffer = new Float32Array(analyser.fftSize);
    window.soundPeak = 0;
    setInterval(() => {
      analyser.getFloatTimeDomainData(buffer);
      for (const v of buffer) window.soundPeak = Math.max(window.soundPeak, Math.abs(v));
    }, 20);
  });
}
const peak = (page) => page.evaluate(() => window.soundPeak);
const audioState = (page) => page.evaluate(() => Module.SDL2.audioContext.state);

// Headless chromium never hides a page, so the page is told it is hidden as a browser tells
// it: visibilityState changes and the visibilitychange event fires.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Opens the page (reloads it without an address), taps the cover, waits for the menu.
async function startGame(page, url) {
  if (url) await page.goto(url);
  else await page.reload();
  await w.waitPhase(page, 'ready');
  await w.tapCover(page);
  await w.waitScreen(page, 'menu');
  await w.settle(page);   // the fade into the menu is over: its buttons answer
}

// From the menu, the question screen of the level's first question, settled (its fade done).
async function answerPlace(page) {
  await w.waitScreen(page, 'pregunta');
  await page.waitForFunction(() => window.pikuro.rightPlace() >= 0);
  await w.settle(page);
  return page.evaluate(() => window.pikuro.rightPlace());
}

describe('the page on a phone', () => {
  test('the cover comes first; its tap starts the splash, and the menu follows', async () => {
    const { context, page, problems } = await w.phonePage(run.browser);
    await page.goto(run.server.url);
    await page.locator('#cover').waitFor({ state: 'visible' });
    await w.waitPhase(page, 'ready');
    assert.equal(await page.locator('#cover').getAttribute('data-state'), 'ready');
    assert.match(await page.locator('#cover-label').textContent(), /Tap to\s+start/);
    // The canvas fills the width upright, at the device's pixels.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight, dpr: devicePixelRatio,
        scrolls: document.scrollingElement.scrollHeight > innerHeight };
    });
    assert.equal(canvas.cw, 412);
    assert.ok(Math.abs(canvas.ch - 412 * 1080 / 600) < 1, 'upright 600:1080 box: ' + JSON.stringify(canvas));
    assert.ok(Math.abs(canvas.w - canvas.cw * canvas.dpr) < 2, 'crisp at the pixel ratio: ' + JSON.stringify(canvas));
    assert.equal(canvas.scrolls, false);

    await page.waitForTimeout(500);
    assert.equal(await w.frameOf(page), 0, 'no frame runs before the tap');
    await w.tapCover(page);
    assert.equal(await page.locator('#cover').isHidden(), true);
    await w.waitScreen(page, 'carga', 2000);
    const started = Date.now();
    await w.waitScreen(page, 'menu', 10000);
    const seconds = (Date.now() - started) / 1000;
    // The splash fades to the menu in frame 85; the menu's first frame is frame 95: 3.2 s at 30 fps.
    assert.ok(seconds > 2.5 && seconds < 15, 'menu after ' + seconds + ' s');
    assert.deepEqual(await page.evaluate(() => history.state), { pikuro: true }, 'the game\'s own history entry');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('no sound before the tap; sound after it, stopped while the page is hidden, and no frames', async () => {
    const { context, page, problems } = await w.phonePage(run.browser);
    await page.goto(run.server.url);
    await w.waitPhase(page, 'ready');
    await listen(page);
    await page.waitForTimeout(1500);
    assert.equal(await peak(page), 0, 'silence before the tap');
    await w.tapCover(page);
    assert.equal(await audioState(page), 'running');
    // The splash's jingle starts in its frame 25.
    await page.waitForFunction(() => window.soundPeak > 0.01, null, { timeout: 5000 });
    await w.waitScreen(page, 'menu');
    await page.waitForTimeout(500);   // the menu's music is on

    await setHidden(page, true);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', null, { timeout: 2000 });
    const frame = await w.frameOf(page);
    await page.waitForTimeout(700);
    assert.equal(await w.frameOf(page), frame, 'no frames while hidden');
    assert.equal(await audioState(page), 'suspended');

    await setHidden(page, false);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 2000 });
    await page.waitForTimeout(300);
    const resumed = await w.frameOf(page);
    assert.ok(resumed > frame && resumed < frame + 20, 'frames go on where they stopped, with no burst: ' +
      frame + ' -> ' + resumed);
    await page.evaluate(() => { window.soundPeak = 0; });
    await page.waitForFunction(() => window.soundPeak > 0.005, null, { timeout: 3000 });
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('Easy question 1 answered right is stored; after a reload the level opens at its grid', async () => {
    const { context, page, problems } = await w.phonePage(run.browser);
    await startGame(page, run.server.url);
    await w.tap(page, ...EASY);
    const right = await answerPlace(page);
    await w.canvasShot(page, 'phone-question.png');
    const saves = await page.evaluate(() => window.pikuro.saves);
    await w.tap(page, ...w.TILE_PLACES[right]);
    await w.waitScreen(page, 'resultado');
    await w.waitSaved(page, saves);
    assert.equal(w.decodeBase64(await w.storedFile(page, 'zq_fcl.dat')), '2', 'frontier after question 1');
    const results = w.decodeBase64(await w.storedFile(page, 'zq_fcl_rcrd.dat'));
    assert.equal(await w.storedFile(page, 'zq_fcl.dat.tmp'), null, 'no half-written file is stored');

    await startGame(page, null);
    await w.tap(page, ...EASY);
    await w.waitScreen(page, 'niveles');
    await w.settle(page);
    await w.canvasShot(page, 'phone-grid.png');
    assert.equal(w.decodeBase64(await w.storedFile(page, 'zq_fcl_rcrd.dat')), results);

    // Question 2 is unlocked: answered wrong, it is stored too.
    await w.tap(page, ...GRID_SQUARE(2));
    const right2 = await answerPlace(page);
    const saves2 = await page.evaluate(() => window.pikuro.saves);
    await w.tap(page, ...w.TILE_PLACES[(right2 + 1) % 4]);
    await w.waitScreen(page, 'resultado');
    await w.waitSaved(page, saves2);
    assert.equal(w.decodeBase64(await w.storedFile(page, 'zq_fcl.dat')), '3', 'frontier after question 2');
    // The fade into the result is over before the back key: a screen change under way
    // takes no other.
    await w.settle(page);
    await w.canvasShot(page, 'phone-wrong.png');

    // Escape is the back key: the result screen goes back to the menu.
    await page.keyboard.press('Escape');
    await w.waitScreen(page, 'menu');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the options overlay, and the back gesture that never leaves the game', async () => {
    const { context, page, problems } = await w.phonePage(run.browser);
    await startGame(page, run.server.url);
    const address = page.url();
    await w.tap(page, ...OPTIONS);
    await page.waitForFunction(() => window.pikuro.background() === 'spr_fondo_menu_2');
    await w.settle(page, 5);
    await w.canvasShot(page, 'phone-options.png');

    // The phone's back gesture closes the overlay, as the back key does.
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => window.pikuro.background() === 'spr_fondo_menu');
    assert.equal(page.url(), address);
    // Again, on the plain menu: the exit screen comes up, and the page stays.
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => window.pikuro.background() === 'spr_fondo_menu_2');
    await w.settle(page, 5);
    await w.canvasShot(page, 'phone-exit.png');
    assert.equal(page.url(), address);
    assert.equal(await w.screenOf(page), 'menu');
    assert.equal(await page.evaluate(() => window.pikuro.phase), 'playing');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('keys alone open a level; the cover links the privacy page in both languages', async () => {
    const { context, page, problems } = await w.phonePage(run.browser);
    await page.goto(run.server.url);
    await w.waitPhase(page, 'ready');
    assert.equal(await page.locator('#cover-privacy').getAttribute('href'), 'privacy.html');
    const privacy = await page.request.get(new URL('privacy.html', page.url()).href);
    assert.equal(privacy.status(), 200);
    const statement = await privacy.text();
    assert.match(statement, /collects nothing/);
    assert.match(statement, /no recoge nada/);
    await w.tapCover(page);
    await w.waitScreen(page, 'menu');
    await w.settle(page);
    // Tab shows the focus on the first level, Enter presses it.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await w.waitScreen(page, 'pregunta');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('offline: after a first visit, a reload with the network cut still plays', async () => {
    const local = await w.startServer();
    const { context, page, problems } = await w.phonePage(run.browser);
    // A first visit that stays on the cover: the page fetches every asset, then the service
    // worker takes over and keeps them all.
    await page.goto(local.url);
    await w.waitPhase(page, 'ready');
    await page.waitForFunction(() => window.pikuro.allFetched === true, null, { timeout: 60000 });
    const list = await page.evaluate(() => fetch('files.json').then((r) => r.json()));
    await w.waitUntil(page, async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!(reg && reg.active && reg.active.state === 'activated' && navigator.serviceWorker.controller);
    }, null, 30000, 'the service worker');
    const kept = () => page.evaluate(async () => {
      const name = (await caches.keys()).find((n) => n.startsWith('pikuro-'));
      return name ? (await (await caches.open(name)).keys()).length : 0;
    });
    assert.equal(await kept(), list.files.length + 12, 'the page, its code, its icons and every asset are kept');

    await local.stop();
    await startGame(page, null);
    await w.tap(page, ...EASY);
    const right = await answerPlace(page);
    await w.tap(page, ...w.TILE_PLACES[right]);
    await w.waitScreen(page, 'resultado');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
