// The browser build at a phone's edges: the cover from a keyboard and under the back gesture,
// the phone held sideways, a browser without WebGL or without any way to draw, and a drawing
// context lost and given back while the game runs.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { after, before, describe, test } = require('node:test');
const w = require('./support.js');

const EASY = [300, 420];
const run = w.browserAndServer(before, after);
const out = (name) => path.join(w.OUT, name);

// Opens the page with frames run on request and every asset there, and taps the cover.
async function manualGame(page, url) {
  await page.goto(url + '?seed=1&frames=manual');
  await w.waitPhase(page, 'ready');
  await page.waitForFunction(() => window.pikuro.allFetched === true, null, { timeout: 60000 });
  await w.tapCover(page);
}

// The game's drawing context, lost or given back as a phone's browser does it.
async function context(page, what) {
  await page.evaluate((op) => {
    const c = document.getElementById('canvas');
    // Asked while the context is there: a lost context gives no extensions.
    if (!window.loseContext) {
      const gl = c.getContext('webgl2') || c.getContext('webgl');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
    }
    const ext = window.loseContext;
    if (op === 'lose') ext.loseContext();
    else ext.restoreContext();
  }, what);
}

describe('the cover', () => {
  test('starts from the keyboard, and the back gesture never leaves it', async () => {
    const { context: ctx, page, problems } = await w.phonePage(run.browser);
    await page.goto(run.server.url);
    await w.waitPhase(page, 'ready');
    const address = page.url();
    // Back, as on the cover of a phone: the page stays, on its cover, still ready.
    await page.evaluate(() => history.back());
    await page.waitForTimeout(300);
    assert.equal(page.url(), address);
    assert.equal(await page.evaluate(() => window.pikuro.phase), 'ready');
    assert.equal(await page.locator('#cover').isVisible(), true);
    await page.evaluate(() => history.back());
    await page.waitForTimeout(300);
    assert.equal(page.url(), address, 'a second back stays too');

    // The call to tap has the keyboard's focus; Enter starts the game.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'cover-start');
    await page.keyboard.press('Enter');
    await w.waitScreen(page, 'carga', 2000);
    assert.equal(await page.locator('#cover').isHidden(), true);
    // The storage is asked to be kept once play has begun.
    assert.equal(await page.evaluate(() => window.pikuro.persistAsked), true);
    assert.deepEqual(problems, []);
    await ctx.close();
  });

  test('Space starts it too, after the focus went elsewhere and came back by Tab', async () => {
    const { context: ctx, page, problems } = await w.phonePage(run.browser, { hasTouch: false, isMobile: false });
    await page.goto(run.server.url);
    await w.waitPhase(page, 'ready');
    await page.evaluate(() => document.activeElement.blur());
    // Tab goes round the page's focusable controls: the call to tap is among them.
    const focused = () => page.evaluate(() => document.activeElement.id);
    for (let i = 0; i < 3 && await focused() !== 'cover-start'; ++i) await page.keyboard.press('Tab');
    assert.equal(await focused(), 'cover-start');
    await page.keyboard.press(' ');
    await w.waitScreen(page, 'carga', 2000);
    assert.deepEqual(problems, []);
    await ctx.close();
  });
});

describe('held sideways', () => {
  test('a touch phone held sideways shows a hint to turn it upright, and the game plays on', async () => {
    const { context: ctx, page, problems } = await w.phonePage(run.browser,
      { viewport: { width: w.PHONE.viewport.height, height: w.PHONE.viewport.width } });
    await page.goto(run.server.url);
    await w.waitPhase(page, 'ready');
    const hint = page.locator('#turn');
    assert.equal(await hint.isVisible(), true, 'the hint shows sideways');
    assert.match(await hint.textContent(), /Turn your\s+phone\s+upright/);
    const [box, canvas] = [await hint.boundingBox(), await page.locator('#canvas').boundingBox()];
    assert.ok(box.x + box.width <= canvas.x + 1, 'the hint stands beside the game, not over it');
    await w.tapCover(page);
    await w.waitScreen(page, 'menu');
    await w.settle(page);
    await w.tap(page, ...EASY);
    await w.waitScreen(page, 'pregunta');
    assert.equal(await hint.isVisible(), true);

    // Upright again, the hint goes.
    await page.setViewportSize(w.PHONE.viewport);
    await page.waitForTimeout(200);
    assert.equal(await hint.isVisible(), false);
    assert.deepEqual(problems, []);
    await ctx.close();
  });

  test('upright, or sideways on a desktop with a mouse, there is no hint', async () => {
    const upright = await w.phonePage(run.browser);
    await upright.page.goto(run.server.url);
    assert.equal(await upright.page.locator('#turn').isVisible(), false);
    await upright.context.close();
    const desk = await w.phonePage(run.browser, { viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false,
      deviceScaleFactor: 1 });
    await desk.page.goto(run.server.url);
    assert.equal(await desk.page.locator('#turn').isVisible(), false);
    await desk.context.close();
  });
});

describe('a file that comes late', () => {
  test('the screen that needs it waits, the page going on, and plays once it is there', async () => {
    const { context: ctx, page, problems } = await w.phonePage(run.browser);
    // The play screens' background is held back by the network until the test lets it go.
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    await page.route('**/assets/images/fondo_juego.webp*', async (route) => { await released; await route.continue(); });
    await page.goto(run.server.url);
    await w.waitPhase(page, 'ready');
    await w.tapCover(page);
    await w.waitScreen(page, 'menu');
    await w.settle(page);
    await w.tap(page, ...EASY);
    await page.waitForFunction(() => window.pikuro.waitedFor.includes('images/fondo_juego.webp'), null, { timeout: 10000 });
    const held = await w.frameOf(page);
    // While it waits: the game's frames stand still, the page's go on, the sign shows.
    const pageFrames = await page.evaluate(() => new Promise((resolve) => {
      let n = 0;
      const end = performance.now() + 1000;
      const frame = (t) => { if (t < end) { n++; requestAnimationFrame(frame); } else resolve(n); };
      requestAnimationFrame(frame);
    }));
    assert.equal(await w.frameOf(page), held, 'the game waits');
    assert.ok(pageFrames >= 5, 'the page goes on: ' + pageFrames + ' frames in a second');
    assert.ok((await page.evaluate(() => window.pikuro.work())).waitedSteps > 5);
    await w.canvasShot(page, 'web-waiting.png');

    release();
    await w.waitScreen(page, 'pregunta');
    await page.waitForFunction((f) => window.pikuro.frame() > f + 30, held, { timeout: 10000 });
    const right = await page.evaluate(() => window.pikuro.rightPlace());
    await w.tap(page, ...w.TILE_PLACES[right]);
    await w.waitScreen(page, 'resultado');
    assert.deepEqual(problems, []);
    await ctx.close();
  });
});

describe('the drawing context', () => {
  test('lost while the game runs, it comes back: the same picture as the desktop draws, play going on', async () => {
    const { context: ctx, page, problems } = await w.phonePage(run.browser);
    await manualGame(page, run.server.url);
    await w.runTo(page, 130);
    await w.tap(page, ...EASY);
    await w.runTo(page, 200);   // the first question, still
    assert.equal(await w.screenOf(page), 'pregunta');

    await context(page, 'lose');
    await page.waitForFunction(() => window.pikuro.contextLost === 1);
    await w.runTo(page, 205);   // the game goes on without a picture
    assert.equal(await w.frameOf(page), 205);
    await context(page, 'restore');
    await page.waitForFunction(() => window.pikuro.contextRestored === 1, null, { timeout: 5000 });
    await w.runTo(page, 206);   // the frame that takes the reset in and draws again
    assert.equal(await page.evaluate(() => window.pikuro.work().resets), 1);
    await w.canvasShot(page, 'web-restored.png');
    const right = w.TILE_PLACES[await page.evaluate(() => window.pikuro.rightPlace())];
    w.desktopShots(['tap', 131, ...EASY, 'shot', 206, out('desktop-restored.png')]);
    const r = await w.compare(page, out('web-restored.png'), out('desktop-restored.png'));
    console.log('restored picture against the desktop: ' + JSON.stringify(r));
    assert.ok(w.looksAlike(r), 'the restored picture: ' + JSON.stringify(r));

    // Taps still reach the game: the answer is taken.
    await w.tap(page, ...right);
    await w.runTo(page, 240);
    assert.equal(await w.screenOf(page), 'resultado');
    assert.deepEqual(problems, []);
    await ctx.close();
  });
});

describe('without WebGL', () => {
  test('the software picture fills the box, and a tap on the drawn Easy plays it', async () => {
    const browser = await w.launch(['--disable-webgl', '--disable-3d-apis']);
    try {
      const { context: ctx, page, problems } = await w.phonePage(browser);
      await manualGame(page, run.server.url);
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { gl: !!(c.getContext('webgl2') || c.getContext('webgl')), w: c.width, cw: c.clientWidth };
      });
      assert.equal(canvas.gl, false, 'no WebGL in this browser');
      await w.runTo(page, 130);
      await w.canvasShot(page, 'web-nowebgl-menu.png');
      w.desktopShots(['shot', 130, out('desktop-nowebgl-menu.png')]);
      const r = await w.compare(page, out('web-nowebgl-menu.png'), out('desktop-nowebgl-menu.png'));
      console.log('software picture against the desktop: ' + JSON.stringify(r) + ', canvas ' + JSON.stringify(canvas));
      // Scaled up from the box's own size, so softer than the desktop's at 1.8.
      assert.ok(r.mean < 8 && r.off < 0.08, 'the menu fills the box: ' + JSON.stringify(r));
      await w.tap(page, ...EASY);
      await w.runTo(page, 200);
      assert.equal(await w.screenOf(page), 'pregunta');
      assert.deepEqual(problems, []);
      await ctx.close();
    } finally {
      await browser.close();
    }
  });

  test('with no way to draw at all, the cover says so in plain words', async () => {
    const { context: ctx, page } = await w.phonePage(run.browser);
    await page.addInitScript(() => { HTMLCanvasElement.prototype.getContext = () => null; });
    await page.goto(run.server.url);
    await w.waitPhase(page, 'failed');
    const text = await page.locator('#cover-label').textContent();
    assert.match(text, /This browser cannot show the game\. Please try opening it in another browser\./);
    assert.equal(await page.locator('#cover-start').isDisabled(), true);
    await ctx.close();
  });
});
