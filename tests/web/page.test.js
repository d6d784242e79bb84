// The page as a browser shows it and the keyboard reaches it: Break in a
// line, the letters ä, ö and Ä by each way they arrive, the picture's
// size, scale and uploads, the text mirror, and the end.
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const {Session, color, expectShows, reachTitle, reachNamePrompt} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });

// Records the rectangles the page uploads to the canvas. Runs in the page
// before its script.
function recordUploads() {
  window.__torvoUploads = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, width, height) {
    window.__torvoUploads.push(arguments.length > 3 ? {x, y, width, height}
                                                    : {x: 0, y: 0, width: image.width, height: image.height});
    return put.apply(this, arguments);
  };
}

test('Ctrl+C in a line writes *Break* where the text ends and ends the game with 0', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  await game.type('Äö');
  await game.press('Home');
  await game.press('c', ['Control']);
  assert.equal(await game.exitStatus(), '0');
  const screen = await game.read();
  expectShows(screen, [{row: 11, column: 25, text: 'Äö*Break*', color: color.lightGreen}]);
  assert.ok(await game.page.$eval('#again', (line) => !line.hidden && line.textContent.includes('Uusi peli')));
  // The line stands inside the window, where the window is hardly taller
  // than the picture too, and the picture keeps its size for it: the line
  // covers at most the picture's last row, which the game leaves empty.
  await game.page.setViewport({width: 800, height: 410});
  await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const places = await game.page.evaluate(() => ({
    screen: document.getElementById('screen').getBoundingClientRect().toJSON(),
    line: document.getElementById('again').getBoundingClientRect().toJSON(),
    height: window.innerHeight,
  }));
  assert.ok(places.screen.width === 720 && places.screen.height === 400 &&
    places.line.top >= places.screen.bottom - 400 / 25 - 0.5 && places.line.bottom <= places.height + 0.5,
    JSON.stringify(places));
  // Keys after the end change nothing.
  await game.type('x\r');
  assert.ok((await game.read()).hasText(11, 25, 'Äö*Break* '));
  game.expectNoProblems();
  // The line under the screen starts a new game.
  await Promise.all([game.page.waitForNavigation({waitUntil: 'load'}), game.page.click('#again a')]);
  await reachTitle(game);
  assert.equal(await game.page.evaluate(() => document.body.dataset.exitStatus), undefined);
  game.expectNoProblems();
  await game.close();
});

test('Ctrl+Break in a line ends the game with 0 too', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  const client = await game.client();
  await client.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Cancel', code: 'Pause', modifiers: 2,
    windowsVirtualKeyCode: 3});
  assert.equal(await game.exitStatus(), '0');
  assert.ok((await game.read()).hasText(11, 25, '*Break*'));
  game.expectNoProblems();
  await game.close();
});

test('ä, ö and Ä arrive by keydown text, by the hidden field\'s input and by a composition', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  await game.type('äöÄ');
  await game.awaitLine(11, 25, 'äöÄ', 11, 28);
  // A tap on the screen gives the hidden field the focus.
  await game.page.click('#screen');
  assert.equal(await game.page.evaluate(() => document.activeElement.id), 'typing');
  await game.insertText('ä');
  await game.insertText('öÄ');
  await game.awaitLine(11, 25, 'äöÄäöÄ', 11, 31);
  await game.compose('Ä');
  await game.awaitLine(11, 25, 'äöÄäöÄÄ', 11, 32);
  // A character that code page 437 lacks is left out, however it comes.
  await game.type('€');
  await game.insertText('Ř');
  await game.type('\r');
  const screen = await game.awaitText(13, 25, 'Sinun nimesi on äöÄäöÄÄ.');
  assert.equal(screen.mirror.split('\n')[12], ' '.repeat(24) + 'Sinun nimesi on äöÄäöÄÄ.',
    'the text mirror reads as the screen');
  assert.equal(await game.page.$eval('#typing', (field) => field.value), '', 'the hidden field stays empty');
  // Ctrl+A selects the mirror's text, and Ctrl+C then copies it instead of
  // breaking the game.
  await game.page.evaluate(() => document.activeElement.blur());
  await game.press('a', ['Control']);
  assert.ok((await game.page.evaluate(() => window.getSelection().toString())).includes('Sinun nimesi on äöÄäöÄÄ.'));
  await game.press('c', ['Control']);
  // The copy leaves no selection behind, so that the next Ctrl+C breaks.
  await game.page.waitForFunction(() => window.getSelection().toString() === '', {timeout: 5000});
  await game.type(' ');
  await game.awaitLine(10, 33, 'Aloita peli', 16, 30);
  assert.equal(await game.page.evaluate(() => document.body.dataset.exitStatus), undefined);
  game.expectNoProblems();
  await game.close();
});

test('on a Mac, Option with a key types its character instead of making Alt', async () => {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, 'platform', {get: () => 'MacIntel'});
  });
  const game = await session.open({page});
  await reachNamePrompt(game);
  const client = await game.client();
  // Option+2 types @ on a Finnish Mac keyboard; Option with Ctrl stays Alt.
  await client.send('Input.dispatchKeyEvent', {type: 'keyDown', key: '@', text: '@', modifiers: 1});
  await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: '@', modifiers: 1});
  await game.awaitLine(11, 25, '@', 11, 26);
  game.expectNoProblems();
  await game.close();
});

test('the page\'s server answers an address with a broken escape with 400 and serves on', async () => {
  const status = (address) => new Promise((resolve, reject) => {
    http.get(address, (response) => {
      response.resume();
      resolve(response.statusCode);
    }).on('error', reject);
  });
  assert.equal(await status(session.url + '%E0'), 400);
  assert.equal(await status(session.url), 200);
});

test('the canvas holds the 720x400 picture at a whole scale, centred, and takes only what changed', async () => {
  const game = await session.open();
  await game.page.evaluateOnNewDocument(recordUploads);
  await game.page.reload({waitUntil: 'load'});
  // The CSS width the picture gets in windows of so many CSS pixels at so
  // many device pixels each: the largest whole number of device pixels per
  // picture pixel, or, on a screen narrower than the picture, all of its
  // width. At a whole scale the canvas has a pixel for each device pixel;
  // shrunk, it has the picture's own.
  const windows = [
    {width: 1600, height: 900, ratio: 1, cssWidth: 1440, pixels: [1440, 800]},
    {width: 1000, height: 700, ratio: 1, cssWidth: 720, pixels: [720, 400]},
    {width: 1200, height: 700, ratio: 1.5, cssWidth: 960, pixels: [1440, 800]},
    {width: 1600, height: 900, ratio: 2, cssWidth: 1440, pixels: [2880, 1600]},
    {width: 360, height: 640, ratio: 3, cssWidth: 360, pixels: [720, 400]},
    // Zoomed out below a device pixel a CSS pixel, no whole scale fits.
    {width: 900, height: 600, ratio: 0.5, cssWidth: 900, pixels: [720, 400]},
  ];
  for (const window of windows) {
    await game.page.setViewport({width: window.width, height: window.height, deviceScaleFactor: window.ratio});
    // The page hears of the change by the next frames.
    await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const layout = await game.page.$eval('#screen', (canvas) => {
      const box = canvas.getBoundingClientRect();
      return {pixels: [canvas.width, canvas.height], box: {x: box.x, y: box.y, width: box.width, height: box.height},
        rendering: getComputedStyle(canvas).imageRendering, background: getComputedStyle(document.body).backgroundColor};
    });
    const cssHeight = window.cssWidth * 400 / 720;
    // Centred to a few device pixels: the corner goes where layout, which
    // counts in sixty-fourths of a CSS pixel, can put it on a whole device
    // pixel.
    const centre = {x: (window.width - window.cssWidth) / 2, y: (window.height - cssHeight) / 2};
    for (const axis of ['x', 'y']) {
      assert.ok(Math.abs(layout.box[axis] - centre[axis]) <= 8 / window.ratio, `${axis} ${layout.box[axis]} ${JSON.stringify(window)}`);
      delete layout.box[axis];
    }
    for (const key of Object.keys(layout.box)) layout.box[key] = Math.round(layout.box[key] * 10) / 10;
    assert.deepEqual(layout, {pixels: window.pixels, rendering: 'pixelated', background: 'rgb(0, 0, 0)',
      box: {width: window.cssWidth, height: Math.round(cssHeight * 10) / 10}}, JSON.stringify(window));
  }
  await game.page.setViewport({width: 800, height: 600});
  await reachTitle(game);

  await game.type(' ');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  await game.page.evaluate(() => { window.__torvoUploads = []; });
  await game.type('V');
  await game.awaitLine(11, 25, 'V', 11, 26);
  const uploads = await game.page.evaluate(() => window.__torvoUploads);
  assert.ok(uploads.length > 0);
  for (const rect of uploads) {
    assert.ok(rect.width <= 2 * 9 && rect.height <= 16, `a typed letter uploads ${JSON.stringify(rect)}`);
  }
  game.expectNoProblems();
  await game.close();
});

// Counts the timers the page sets. Runs in the page before its script.
function countTimers() {
  window.__torvoTimers = 0;
  const set = window.setTimeout;
  window.setTimeout = function () {
    window.__torvoTimers += 1;
    return set.apply(window, arguments);
  };
}

test('a waiting game sets no timer but for the blinking cursor of a line', async () => {
  const game = await session.open();
  await game.page.evaluateOnNewDocument(countTimers);
  await game.page.reload({waitUntil: 'load'});
  await reachTitle(game);
  const during = async (milliseconds) => {
    const before = await game.page.evaluate(() => window.__torvoTimers);
    await new Promise((resolve) => setTimeout(resolve, milliseconds));
    return (await game.page.evaluate(() => window.__torvoTimers)) - before;
  };
  assert.equal(await during(1000), 0, 'timers at the title screen, which waits for a key');
  await game.type(' ');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  // The cursor toggles every 229 ms: four or five times a second.
  const blinks = await during(1000);
  assert.ok(blinks >= 3 && blinks <= 6, `${blinks} timers in a second of a line edit`);
  // The audio context that the first key made rests while there is no sound.
  await game.page.waitForFunction(() => window.__torvoAudio && window.__torvoAudio.state === 'suspended', {timeout: 5000});
  game.expectNoProblems();
  await game.close();
});
