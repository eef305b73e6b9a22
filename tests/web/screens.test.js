// The browser draws what the desktop draws: the same frames of the same road (splash, menu,
// a question, its result), taken in the phone viewport and by the desktop's screenshot tool
// (SDL's software renderer), compared pixel by pixel at the virtual screen's size.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { after, before, test } = require('node:test');
const w = require('./support.js');

const SHOT_TOOL = process.env.PIKURO_SCREENSHOT || path.join(w.ROOT, 'build', 'dev', 'pikuro_screenshot');
// The road, by frame: shots and taps. A tap listed at frame F is taken by frame F.
const SPLASH = 60, MENU = 130, TAP_EASY = 131, QUESTION = 200, TAP_ANSWER = 201, RESULT = 260;

const run = w.browserAndServer(before, after);

// Runs the page's game up to (and including) frame `frame`.
async function runTo(page, frame) {
  await page.evaluate((f) => window.pikuro.step(f - window.pikuro.frame()), frame);
}

// Mean difference (0-255, over the three colours) and the share of pixels off by more than
// 48 in some colour, after both pictures are scaled to 600 x 1080.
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

test('splash, menu, question and result look as on the desktop', { skip: !fs.existsSync(SHOT_TOOL) &&
    'no desktop screenshot tool (' + SHOT_TOOL + '): build the dev preset first' }, async () => {
  const { context, page, problems } = await w.phonePage(run.browser);
  await page.goto(run.server.url + '?seed=1&frames=manual');
  await w.waitPhase(page, 'ready');
  await page.waitForFunction(() => window.pikuro.allFetched === true, null, { timeout: 30000 });
  await w.tapCover(page);

  await runTo(page, SPLASH);
  await w.canvasShot(page, 'web-splash.png');
  await runTo(page, MENU);
  await w.canvasShot(page, 'web-menu.png');
  await runTo(page, TAP_EASY - 1);
  await w.tap(page, 300, 420);
  await runTo(page, QUESTION);
  assert.equal(await w.screenOf(page), 'pregunta');
  const right = w.TILE_PLACES[await page.evaluate(() => window.pikuro.rightPlace())];
  await w.canvasShot(page, 'web-question.png');
  await runTo(page, TAP_ANSWER - 1);
  await w.tap(page, ...right);
  await runTo(page, RESULT);
  assert.equal(await w.screenOf(page), 'resultado');
  await w.canvasShot(page, 'web-result.png');

  const out = (name) => path.join(w.OUT, name);
  const save = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pikuro-shots-'));
  execFileSync(SHOT_TOOL, ['--lang', 'en', '--seed', '1', '--scale', '1.8', '--save', save,
    'shot', String(SPLASH), out('desktop-splash.png'), 'shot', String(MENU), out('desktop-menu.png'),
    'tap', String(TAP_EASY), '300', '420', 'shot', String(QUESTION), out('desktop-question.png'),
    'tap', String(TAP_ANSWER), String(right[0]), String(right[1]), 'shot', String(RESULT), out('desktop-result.png')],
  { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
  fs.rmSync(save, { recursive: true, force: true });

  const report = {};
  for (const name of ['splash', 'menu', 'question', 'result']) {
    report[name] = await compare(page, out('web-' + name + '.png'), out('desktop-' + name + '.png'));
  }
  fs.writeFileSync(out('screens.json'), JSON.stringify(report, null, 1) + '\n');
  console.log('browser against desktop (mean difference of 255, share of pixels off by > 48):');
  for (const [name, r] of Object.entries(report)) {
    console.log(`  ${name.padEnd(9)} ${r.mean.toFixed(2)}  ${(100 * r.off).toFixed(2)} %`);
  }
  for (const [name, r] of Object.entries(report)) {
    assert.ok(r.mean < 4 && r.off < 0.04, name + ': ' + JSON.stringify(r));
  }
  assert.deepEqual(problems, []);
  await context.close();
});
