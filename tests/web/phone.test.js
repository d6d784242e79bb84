// The page on phones and tablets: a tap as the key that the game waits
// for, a word shown while a keyboard composes it, the picture kept in
// sight above the on-screen keyboard, and the line at the end that leaves
// the picture its size.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const {Session, reachTitle, reachNamePrompt, startGame} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

const nextFrames = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

test('a tap is the key a screen waits for and ends a pause; in a line it brings up the keyboard only', async () => {
  const page = await session.browser.newPage();
  await page.setViewport(kPhone);
  const game = await session.open({page});
  await reachTitle(game);
  await game.page.tap('#screen');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  // In the line the tap gives the field the focus (the keyboard) and types
  // nothing.
  await game.page.tap('#screen');
  assert.equal(await game.page.evaluate(() => document.activeElement.id), 'typing');
  await game.insertText('Ville');
  await game.awaitLine(11, 25, 'Ville', 11, 30);
  await game.type('\r');
  await game.awaitText(13, 25, 'Sinun nimesi on Ville.');
  await game.page.tap('#screen');
  await game.awaitLine(10, 33, 'Aloita peli', 16, 30);
  await game.type('0\r');
  await game.awaitText(5, 1, 'Kiitos kun pelasit Torvoa.');
  const tapped = Date.now();
  await game.page.tap('#screen');
  assert.equal(await game.exitStatus(), '0');
  // The farewell's pause is five seconds; the tap ended it.
  assert.ok(Date.now() - tapped < 4000, `the game ended ${Date.now() - tapped} ms after the tap`);
  game.expectNoProblems();
  await game.close();
});

test('a word being composed shows in the line as it grows, and the committed word replaces it', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  await game.page.click('#screen');
  const client = await game.client();
  const composing = (text) =>
    client.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
  await game.type('Oo');
  await composing('ä');
  await game.awaitLine(11, 25, 'Ooä ', 11, 28);
  await composing('äö');
  await game.awaitLine(11, 25, 'Ooäö ', 11, 29);
  await composing('Äöx');
  await game.awaitLine(11, 25, 'OoÄöx ', 11, 30);
  await client.send('Input.insertText', {text: 'Äö'});
  await game.awaitLine(11, 25, 'OoÄö ', 11, 29);
  await game.type('\r');
  await game.awaitText(13, 25, 'Sinun nimesi on OoÄö.');
  game.expectNoProblems();
  await game.close();
});

// The boxes of the picture and of the words under it, in CSS pixels of the
// page, and the visual viewport's scale.
const places = (page) => page.evaluate(() => {
  const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
  return {screen: box('screen'), turn: box('turn'), turnShown: !document.getElementById('turn').hidden,
    turnText: document.getElementById('turn').textContent, scale: visualViewport.scale};
});

test('held upright, the picture stands at the top with the way to a larger one below, and the zoom enlarges it', {timeout: 120000}, async () => {
  const cases = [
    {query: '', text: 'Käännä puhelin vaaka-asentoon, niin kuva on suurempi.'},
    {query: '?lang=en', text: 'Turn the phone on its side for a larger picture.'},
  ];
  for (const {query, text} of cases) {
    const page = await session.browser.newPage();
    await page.setViewport(kPhone);
    const game = await session.open({page, query});
    await reachTitle(game);
    await nextFrames(game.page);
    const upright = await places(game.page);
    const width = 390;
    const height = 390 * 400 / 720;
    assert.ok(Math.abs(upright.screen.top) < 0.5 && Math.abs(upright.screen.width - width) < 0.5 &&
      Math.abs(upright.screen.height - height) < 0.5, JSON.stringify(upright));
    assert.ok(upright.turnShown && upright.turnText === text && upright.turn.top >= upright.screen.bottom &&
      upright.turn.bottom <= 844, JSON.stringify(upright));
    // Pinched to twice the size, the picture is twice as large on the
    // screen: the page keeps its layout.
    const client = await game.client();
    await client.send('Emulation.setPageScaleFactor', {pageScaleFactor: 2});
    await nextFrames(game.page);
    const zoomed = await places(game.page);
    assert.ok(zoomed.scale === 2 && Math.abs(zoomed.screen.width - width) < 0.5 &&
      Math.abs(zoomed.screen.top) < 0.5, JSON.stringify(zoomed));
    await client.send('Emulation.setPageScaleFactor', {pageScaleFactor: 1});
    // Turned, the picture is larger, and nothing says to turn it.
    await game.page.setViewport({...kPhone, width: 844, height: 390});
    await nextFrames(game.page);
    const turned = await places(game.page);
    assert.ok(turned.screen.height > 1.5 * height && !turned.turnShown, JSON.stringify(turned));
    game.expectNoProblems();
    await game.close();
  }
});

test('the picture stays in sight at the top when a phone\'s keyboard takes the lower part of the window', {timeout: 120000}, async () => {
  const page = await session.browser.newPage();
  await page.setViewport(kPhone);
  const game = await session.open({page});
  assert.match(await game.page.$eval('meta[name=viewport]', (meta) => meta.content), /interactive-widget=resizes-content/);
  await startGame(game, 'Ville');
  // The keyboard resizes the window (resizes-content), not the screen; the
  // picture keeps its place and size at the top, and the words under it go
  // where there is no room for them.
  const before = await places(game.page);
  const client = await game.client();
  await client.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 300, deviceScaleFactor: 3, mobile: true,
    screenWidth: 390, screenHeight: 844});
  await nextFrames(game.page);
  const typing = await places(game.page);
  assert.deepEqual(typing.screen, before.screen, JSON.stringify({before, typing}));
  assert.ok(!typing.turnShown, JSON.stringify(typing));
  game.expectNoProblems();
  await game.close();
});

test('a tap or click on the black around the picture is the key that a screen waits for', {timeout: 120000}, async () => {
  const cases = [
    // Under the picture of a phone held upright, and on the words there.
    {viewport: kPhone, point: {x: 195, y: 700}, touch: true},
    {viewport: kPhone, point: {x: 195, y: 260}, touch: true},
    // Beside the picture in a wide window, with the mouse.
    {viewport: {width: 1600, height: 900}, point: {x: 40, y: 450}, touch: false},
  ];
  for (const {viewport, point, touch} of cases) {
    const page = await session.browser.newPage();
    await page.setViewport(viewport);
    const game = await session.open({page});
    await reachTitle(game);
    const inPicture = await game.page.$eval('#screen', (canvas, {x, y}) => {
      const box = canvas.getBoundingClientRect();
      return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    }, point);
    assert.equal(inPicture, false, JSON.stringify(point));
    const tap = () => (touch ? game.page.touchscreen.tap(point.x, point.y) : game.page.mouse.click(point.x, point.y));
    await tap();
    await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
    // In a line the tap brings up the keyboard and types nothing.
    await tap();
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'typing');
    await game.insertText('Ville');
    await game.awaitLine(11, 25, 'Ville', 11, 30);
    game.expectNoProblems();
    await game.close();
  }
});

test('at the end the picture keeps its size, and the line for a new game stands where it fits', async () => {
  const game = await session.open();
  await game.page.setViewport({width: 1440, height: 820});
  await reachNamePrompt(game);
  const size = () => game.page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().toJSON());
  const before = await size();
  assert.equal(before.width, 1440);
  await game.press('c', ['Control']);
  assert.equal(await game.exitStatus(), '0');
  await nextFrames(game.page);
  const after = await size();
  assert.deepEqual(after, before);
  const line = await game.page.$eval('#again', (element) => element.getBoundingClientRect().toJSON());
  assert.ok(line.top >= after.bottom - after.height / 25 - 0.5 && line.bottom <= 820.5 && line.height > 0,
    JSON.stringify({line, after}));
  game.expectNoProblems();
  await game.close();
});
