// The page as a browser shows it and the keyboard reaches it: Break in a
// line, the letters ä, ö and Ä by each way they arrive, the picture's
// size, scale and uploads, the text mirror, the end, and the language.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const {Session, color, kPalette, expectShows, reachTitle, reachNamePrompt} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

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

test('Ctrl with a letter ends the title\'s wait and changes nothing in a line', async () => {
  const game = await session.open();
  await reachTitle(game);
  await game.press('b', ['Control']);
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  await game.type('Vi');
  for (const letter of ['b', 'g', 'x', 'y']) await game.press(letter, ['Control']);
  await game.type('lle');
  await game.awaitLine(11, 25, 'Ville ', 11, 30);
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
  // The text mirror follows the picture at the next animation frame.
  const kNamed = ' '.repeat(24) + 'Sinun nimesi on äöÄäöÄÄ.';
  await game.waitFor('the text mirror reading as the screen', (s) =>
    s.hasText(13, 25, 'Sinun nimesi on äöÄäöÄÄ.') && s.mirror.split('\n')[12] === kNamed);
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

test('the canvas holds the 720x400 picture at a whole scale, centred (at the top of a window held upright), and takes only what changed', async () => {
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
    const upright = window.height > window.width;
    const centre = {x: (window.width - window.cssWidth) / 2, y: upright ? 0 : (window.height - cssHeight) / 2};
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

// The cursor's blink: 8 frames of the VGA's 70.086 Hz text mode on, 8 off.
const kBlinkHalfMilliseconds = 8 * 800 * 449 / 25175;

// Counts the uploads to the canvas. Runs in the page before its script.
function countUploads() {
  window.__torvoUploadCount = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    window.__torvoUploadCount += 1;
    return put.apply(this, arguments);
  };
}

// The cursor's layer and its blink: its box in the picture's pixels, its
// colour, and the animation that blinks it.
function cursorLayer() {
  const layer = document.getElementById('cursor');
  const box = document.getElementById('screen').getBoundingClientRect();
  const cell = layer.firstElementChild.getBoundingClientRect();
  const unit = box.width / 720;
  const blinks = layer.getAnimations();
  const blink = blinks[0];
  return {
    hidden: layer.hidden,
    rect: [cell.left - box.left, cell.top - box.top, cell.width, cell.height].map((value) => Math.round(value / unit)),
    color: getComputedStyle(layer.firstElementChild).backgroundColor,
    blinks: blinks.length,
    // To the microsecond, as the browser keeps it.
    duration: blink && Math.round(blink.effect.getTiming().duration * 1000),
    endless: blink && blink.effect.getTiming().iterations === Infinity,
    opacity: blink && blink.effect.getKeyframes().map((frame) => [frame.computedOffset, Number(frame.opacity)]),
    startTime: blink && blink.startTime,
    now: performance.now(),
  };
}

test('the cursor blinks every 8 frames of 70 Hz in a layer over its cell, and the canvas is not drawn for it', async () => {
  const game = await session.open();
  await game.page.evaluateOnNewDocument(countUploads);
  await game.page.reload({waitUntil: 'load'});
  await reachNamePrompt(game);
  assert.deepEqual((await game.read()).cursor, {row: 11, column: 25, lines: [13, 14]});
  // Shown in the first half of each period of two halves; the underline on
  // lines 13 and 14 of the cell at row 11, column 25, across the glyph's 8
  // columns, in a colour of the palette (its cell's foreground). A timer
  // toggles it for its first period, then the browser's animation.
  const animated = () => game.page.waitForFunction(() => document.getElementById('cursor').getAnimations().length === 1);
  await animated();
  const underline = await game.page.evaluate(cursorLayer);
  const palette = kPalette.map((rgb) => `rgb(${rgb >> 16}, ${(rgb >> 8) & 0xFF}, ${rgb & 0xFF})`);
  assert.ok(palette.slice(1).includes(underline.color), underline.color);
  assert.deepEqual({...underline, color: null, startTime: 0, now: 0},
    {hidden: false, blinks: 1, duration: Math.round(2 * kBlinkHalfMilliseconds * 1000), endless: true,
      opacity: [[0, 1], [0.5, 1], [0.5, 0], [1, 0]], rect: [24 * 9, 10 * 16 + 13, 8, 2], color: null, startTime: 0,
      now: 0});
  // The line waits: nothing is drawn on the canvas meanwhile.
  const uploads = await game.page.evaluate(() => window.__torvoUploadCount);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(await game.page.evaluate(() => window.__torvoUploadCount), uploads);
  // A key moves the cursor, and its blink starts again, shown, from the
  // moment the key's screen is shown: the animation that takes over counts
  // its periods from then.
  const keyAt = await game.page.evaluate(() => performance.now());
  await game.type('a');
  await game.awaitLine(11, 25, 'a', 11, 26);
  await game.page.waitForFunction((at) => {
    const blinks = document.getElementById('cursor').getAnimations();
    return blinks.length === 1 && blinks[0].startTime >= at;
  }, {}, keyAt);
  const moved = await game.page.evaluate(cursorLayer);
  // The first period is a timer's.
  assert.ok(moved.startTime >= keyAt && moved.startTime <= moved.now - 2 * kBlinkHalfMilliseconds,
    JSON.stringify({keyAt, moved}));
  assert.deepEqual(moved.rect, [25 * 9, 10 * 16 + 13, 8, 2]);
  // Ins: the insert cursor, the lower half of the cell.
  await game.press('Insert');
  await game.waitFor('the insert cursor', (screen) => screen.cursor && screen.cursor.lines[0] === 8);
  assert.deepEqual((await game.page.evaluate(cursorLayer)).rect, [25 * 9, 10 * 16 + 8, 8, 8]);
  // The end of the game leaves no cursor.
  await game.press('c', ['Control']);
  assert.equal(await game.exitStatus(), '0');
  assert.deepEqual(await game.page.evaluate(() => [document.getElementById('cursor').hidden,
    document.getElementById('cursor').getAnimations().length]), [true, 0]);
  game.expectNoProblems();
  await game.close();
});

test('F10 fills the window with the picture and gives the whole scale back, never reaching the game', async () => {
  const game = await session.open();
  await game.page.setViewport({width: 1600, height: 900});
  await reachTitle(game);
  const box = () => game.page.$eval('#screen', (canvas) => {
    const rect = canvas.getBoundingClientRect();
    return {width: Math.round(rect.width), height: Math.round(rect.height)};
  });
  assert.deepEqual(await box(), {width: 1440, height: 800});
  // 1600 / 720 is less than 900 / 400: the width is the tighter side, and
  // the language link's line of 13 pixels below the picture then the
  // tighter still.
  await game.press('F10');
  assert.deepEqual(await box(), {width: Math.round((900 - 13) * 720 / 400), height: 900 - 13});
  await game.press('F10');
  assert.deepEqual(await box(), {width: 1440, height: 800});
  // The title still waits: had the game seen F10, the title would have
  // given way, and the Space that ends it now would stand in the name line.
  await reachNamePrompt(game);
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

test('a waiting game sets no timer, at a line with its blinking cursor either', async () => {
  const game = await session.open();
  await game.page.evaluateOnNewDocument(countTimers);
  await game.page.reload({waitUntil: 'load'});
  await reachTitle(game);
  const during = async (milliseconds) => {
    const count = () => game.page.evaluate(() => window.__torvoTimers);
    const before = await count();
    await new Promise((resolve) => setTimeout(resolve, milliseconds));
    return (await count()) - before;
  };
  assert.equal(await during(1000), 0, 'timers at the title screen, which waits for a key');
  await game.type(' ');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  // The timer of the audio context's rest after the key, and the one that
  // toggles the cursor in its first period, are set by then.
  await new Promise((resolve) => setTimeout(resolve, 1200));
  assert.equal(await during(1000), 0, 'timers at a line');
  // The audio context that the first key made rests while there is no sound.
  await game.page.waitForFunction(() => window.__torvoAudio && window.__torvoAudio.state === 'suspended', {timeout: 5000});
  game.expectNoProblems();
  await game.close();
});

test('the address and the browser choose the language, and the link under the picture switches it', async () => {
  // The browser of these tests prefers Finnish: the Finnish game, and a
  // link to the English one.
  const finnish = await session.open();
  await reachNamePrompt(finnish);
  const link = await finnish.page.$eval('#language', (a) => ({hidden: a.hidden, text: a.textContent, href: a.href}));
  assert.equal(link.hidden, false);
  assert.equal(link.text, 'In English');
  assert.equal(new URL(link.href).searchParams.get('lang'), 'en');

  // Following it starts a new game in English, with the link back, once
  // the player has said yes to ending this one (keeping.test.js).
  finnish.page.once('dialog', (dialog) => dialog.accept());
  await Promise.all([finnish.page.waitForNavigation({waitUntil: 'load'}), finnish.page.click('#language')]);
  await reachTitle(finnish);
  await finnish.type(' ');
  await finnish.awaitLine(10, 25, 'What is your name?', 11, 25);
  assert.equal(await finnish.page.$eval('#language', (a) => a.textContent), 'Suomeksi');
  assert.equal(await finnish.page.evaluate(() => document.documentElement.lang), 'en');
  await finnish.page.close();

  // The address's parameter wins over the browser's languages.
  const asked = await session.open({query: '?lang=fi'});
  await reachNamePrompt(asked);
  await asked.page.close();

  // Without the parameter, the first of the browser's languages that the
  // game speaks decides.
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', {get: () => ['de-DE', 'en-GB', 'fi']});
  });
  const english = await session.open({page});
  await reachTitle(english);
  await english.type(' ');
  await english.awaitLine(10, 25, 'What is your name?', 11, 25);
  await english.page.close();
});
