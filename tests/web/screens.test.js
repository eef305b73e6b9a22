// The browser draws what the desktop draws: the same frames of the same road (splash, menu,
// a question, its result), taken in the phone viewport and by the desktop's screenshot tool
// (SDL's software renderer), compared pixel by pixel at the virtual screen's size.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { after, before, test } = require('node:test');
const w = require('./support.js');

// The road, by frame: shots and taps. A tap listed at frame F is taken by frame F.
const SPLASH = 60, MENU = 130, TAP_EASY = 131, QUESTION = 200, TAP_ANSWER = 201, RESULT = 260;

const run = w.browserAndServer(before, after);

test('splash, menu, question and result look as on the desktop', async () => {
  assert.ok(fs.existsSync(w.SHOT_TOOL), 'the desktop screenshot tool ' + w.SHOT_TOOL + ' (scripts/web test builds it)');
  const { context, page, problems } = await w.phonePage(run.browser);
  await page.goto(run.server.url + '?seed=1&frames=manual');
  await w.waitPhase(page, 'ready');
  await page.waitForFunction(() => window.pikuro.allFetched === true, null, { timeout: 30000 });
  await w.tapCover(page);

  await w.runTo(page, SPLASH);
  await w.canvasShot(page, 'web-splash.png');
  await w.runTo(page, MENU);
  await w.canvasShot(page, 'web-menu.png');
  await w.runTo(page, TAP_EASY - 1);
  await w.tap(page, 300, 420);
  await w.runTo(page, QUESTION);
  assert.equal(await w.screenOf(page), 'pregunta');
  const right = w.TILE_PLACES[await page.evaluate(() => window.pikuro.rightPlace())];
  await w.canvasShot(page, 'web-question.png');
  await w.runTo(page, TAP_ANSWER - 1);
  await w.tap(page, ...right);
  await w.runTo(page, RESULT);
  assert.equal(await w.screenOf(page), 'resultado');
  await w.canvasShot(page, 'web-result.png');

  const out = (name) => path.join(w.OUT, name);
  w.desktopShots(['shot', SPLASH, out('desktop-splash.png'), 'shot', MENU, out('desktop-menu.png'),
    'tap', TAP_EASY, 300, 420, 'shot', QUESTION, out('desktop-question.png'),
    'tap', TAP_ANSWER, right[0], right[1], 'shot', RESULT, out('desktop-result.png')]);

  const report = {};
  for (const name of ['splash', 'menu', 'question', 'result']) {
    report[name] = await w.compare(page, out('web-' + name + '.png'), out('desktop-' + name + '.png'));
  }
  fs.writeFileSync(out('screens.json'), JSON.stringify(report, null, 1) + '\n');
  console.log('browser against desktop (mean difference of 255, share of pixels off by > 48):');
  for (const [name, r] of Object.entries(report)) {
    console.log(`  ${name.padEnd(9)} ${r.mean.toFixed(2)}  ${(100 * r.off).toFixed(2)} %`);
  }
  for (const [name, r] of Object.entries(report)) {
    assert.ok(w.looksAlike(r), name + ': ' + JSON.stringify(r));
  }
  assert.deepEqual(problems, []);
  await context.close();
});
