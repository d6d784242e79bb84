// The picture on screens of fractional pixel ratios: at every ratio, each
// pixel of the 720x400 picture covers the same whole square of device
// pixels, compared pixel by pixel on a screenshot in device pixels.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const {Session, reachTitle, reachNamePrompt} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

// Runs in the page: the screenshot's pixels against the canvas's picture
// scaled by the whole number scale from the box's corner.
// With a cursor, its rectangle in the picture's pixels is drawn over the
// picture in its colour.
async function compareWithPicture(screenshot, scale, ratio, box, cursor = null) {
  const canvas = document.getElementById('screen');
  const left = Math.round(box.left * ratio);
  const top = Math.round(box.top * ratio);
  // The picture in its own pixels, one of each square of the canvas.
  const small = new OffscreenCanvas(720, 400).getContext('2d');
  small.imageSmoothingEnabled = false;
  small.drawImage(canvas, 0, 0, 720 * scale, 400 * scale, 0, 0, 720, 400);
  if (cursor) {
    small.fillStyle = cursor.color;
    small.fillRect(cursor.x, cursor.y, cursor.width, cursor.height);
  }
  const picture = small.getImageData(0, 0, 720, 400).data;
  const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + screenshot)).blob());
  const scratch = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = scratch.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const shot = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  let wrong = 0;
  let first = null;
  // One device pixel beyond each edge too, where the window has one: it is
  // the black page.
  for (let y = Math.max(0, top - 1); y < Math.min(bitmap.height, top + 400 * scale + 1); ++y) {
    for (let x = Math.max(0, left - 1); x < Math.min(bitmap.width, left + 720 * scale + 1); ++x) {
      const px = Math.floor((x - left) / scale);
      const py = Math.floor((y - top) / scale);
      const inside = px >= 0 && px < 720 && py >= 0 && py < 400;
      const at = (y * bitmap.width + x) * 4;
      for (let channel = 0; channel < 3; ++channel) {
        const expected = inside ? picture[(py * 720 + px) * 4 + channel] : 0;
        if (shot[at + channel] !== expected) {
          wrong += 1;
          if (!first) first = {x, y, channel, shot: shot[at + channel], expected};
          break;
        }
      }
    }
  }
  // The box in whole device pixels, as the browser rounds it.
  return {wrong, first, box: {width: Math.round(box.width * ratio), height: Math.round(box.height * ratio)}};
}

// A window in CSS pixels at each ratio, and the whole scale that fits it.
const kWindows = [
  {ratio: 1, width: 1280, height: 800, scale: 1},
  {ratio: 1.25, width: 1280, height: 800, scale: 2},
  {ratio: 1.5, width: 1280, height: 800, scale: 2},
  {ratio: 1.75, width: 1280, height: 800, scale: 3},
  {ratio: 2, width: 1280, height: 800, scale: 3},
  {ratio: 3, width: 800, height: 600, scale: 3},
  // The picture fills the width, with the language link under it.
  {ratio: 1.5, width: 1920, height: 1080, scale: 4},
];

test('at pixel ratios 1, 1.25, 1.5, 1.75, 2 and 3 the picture is the 720x400 one scaled by a whole number', async () => {
  const game = await session.open();
  await reachTitle(game);
  for (const {ratio, width, height, scale} of kWindows) {
    // Chromium's emulation tells the page of a new ratio only with a new
    // size, as a browser's zoom does.
    await game.page.setViewport({width: width - 100, height: height - 100, deviceScaleFactor: ratio});
    await game.page.setViewport({width, height, deviceScaleFactor: ratio});
    await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const place = await game.page.evaluate(() => ({ratio: window.devicePixelRatio,
      box: document.getElementById('screen').getBoundingClientRect().toJSON()}));
    assert.equal(place.ratio, ratio);
    // In device pixels, as puppeteer takes it at the emulated ratio.
    const data = await game.page.screenshot({encoding: 'base64'});
    const result = await game.page.evaluate(compareWithPicture, data, scale, ratio, place.box);
    assert.deepEqual({ratio, ...result}, {ratio, wrong: 0, first: null, box: {width: 720 * scale, height: 400 * scale}});
  }
  game.expectNoProblems();
  await game.close();
});

test('the language link never covers the picture, and both stand in the window', {timeout: 120000}, async () => {
  const game = await session.open();
  await reachTitle(game);
  // Windows where the picture at its whole scale fills them (1440x800) or
  // leaves a border narrower than the link (1920x1080 at 1.5), the sizes
  // of the other tests, phones either way round, and the picture filling
  // the window (F10).
  const windows = [
    {width: 1440, height: 800, deviceScaleFactor: 1},
    {width: 1920, height: 1080, deviceScaleFactor: 1.5},
    {width: 1440, height: 820, deviceScaleFactor: 1},
    {width: 1600, height: 900, deviceScaleFactor: 1},
    {width: 1600, height: 900, deviceScaleFactor: 1, fill: true},
    {width: 1280, height: 800, deviceScaleFactor: 1.75},
    {width: 1280, height: 720, deviceScaleFactor: 1},
    {width: 800, height: 600, deviceScaleFactor: 3},
    {width: 800, height: 410, deviceScaleFactor: 1},
    {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
    {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  ];
  const problems = [];
  for (const {fill, ...viewport} of windows) {
    await game.page.setViewport({...viewport, width: viewport.width - 100});
    await game.page.setViewport(viewport);
    if (fill) await game.press('F10');
    await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const boxes = await game.page.evaluate(() => ({
      screen: document.getElementById('screen').getBoundingClientRect().toJSON(),
      link: document.getElementById('language').getBoundingClientRect().toJSON(),
      shown: !document.getElementById('language').hidden,
    }));
    if (fill) await game.press('F10');
    const {screen, link} = boxes;
    const inside = (box) => box.left >= -0.01 && box.top >= -0.01 && box.right <= viewport.width + 0.01 &&
      box.bottom <= viewport.height + 0.01;
    const apart = link.right <= screen.left + 0.01 || link.left >= screen.right - 0.01 ||
      link.bottom <= screen.top + 0.01 || link.top >= screen.bottom - 0.01;
    if (!boxes.shown || link.width < 10 || link.height < 10 || !apart || !inside(link) || !inside(screen)) {
      problems.push(`${JSON.stringify({fill, ...viewport})}: ${JSON.stringify(boxes)}`);
    }
  }
  assert.deepEqual(problems, [], problems.join('\n'));
  game.expectNoProblems();
  await game.close();
});

test('the cursor\'s layer covers exactly the pixels of its cell that the cursor does, at every pixel ratio', {timeout: 180000}, async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  await game.page.waitForFunction(() => document.getElementById('cursor').getAnimations().length === 1);
  // The blink held in its shown half, then in its hidden half.
  const holdBlink = (milliseconds) => game.page.evaluate((at) => {
    const blink = document.getElementById('cursor').getAnimations()[0];
    blink.pause();
    blink.currentTime = at;
    return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  }, milliseconds);
  const color = await game.page.$eval('#cursor > div', (cell) => getComputedStyle(cell).backgroundColor);
  // The underline of the name line's cursor, row 11, column 25: lines 13
  // and 14 of the cell, across the glyph's 8 columns.
  const underline = {x: 24 * 9, y: 10 * 16 + 13, width: 8, height: 2, color};
  const problems = [];
  for (const {ratio, width, height, scale} of kWindows) {
    await game.page.setViewport({width: width - 100, height: height - 100, deviceScaleFactor: ratio});
    await game.page.setViewport({width, height, deviceScaleFactor: ratio});
    for (const [at, cursor] of [[10, underline], [120, null]]) {
      await holdBlink(at);
      const box = await game.page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().toJSON());
      const data = await game.page.screenshot({encoding: 'base64'});
      const result = await game.page.evaluate(compareWithPicture, data, scale, ratio, box, cursor);
      if (result.wrong !== 0) problems.push(`${ratio} ${width}x${height}, ${cursor ? 'shown' : 'hidden'}: ${JSON.stringify(result)}`);
    }
  }
  assert.deepEqual(problems, [], problems.join('\n'));
  game.expectNoProblems();
  await game.close();
});
