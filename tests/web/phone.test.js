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

test('the picture stays in sight when the visible part of a phone\'s window shrinks', async () => {
  const page = await session.browser.newPage();
  await page.setViewport(kPhone);
  const game = await session.open({page});
  assert.match(await game.page.$eval('meta[name=viewport]', (meta) => meta.content), /interactive-widget=resizes-content/);
  await startGame(game, 'Ville');
  // Chromium's emulation shrinks the visual viewport by zooming in; an
  // on-screen keyboard shrinks it the same way, from below.
  const client = await game.client();
  await client.send('Emulation.setPageScaleFactor', {pageScaleFactor: 2});
  await nextFrames(game.page);
  const places = await game.page.evaluate(() => ({
    screen: document.getElementById('screen').getBoundingClientRect().toJSON(),
    view: {left: visualViewport.offsetLeft, top: visualViewport.offsetTop, width: visualViewport.width,
      height: visualViewport.height},
  }));
  const {screen, view} = places;
  assert.ok(view.height < 844 / 1.5, JSON.stringify(places));
  assert.ok(screen.left >= view.left - 0.5 && screen.right <= view.left + view.width + 0.5 &&
    screen.top >= view.top - 0.5 && screen.bottom <= view.top + view.height + 0.5, JSON.stringify(places));
  game.expectNoProblems();
  await game.close();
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
