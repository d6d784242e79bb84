// The pauses in the page: a key typed before a pause begins waits for the
// next read and leaves the pause its time; a key typed during the pause
// ends it. The page handles a key only when the game waits next, so the
// moment that counts is the one the browser gave the key's event.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const {Session, reachMainMenu} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

// Records, on the page's clock, when each keydown came and when its
// handler ran, and when the game ended.
function recordMoments() {
  window.__torvoKeys = [];
  document.addEventListener('keydown', (event) => {
    window.__torvoKeys.push({key: event.key, came: event.timeStamp, handled: performance.now()});
  }, true);
  const finish = torvoPage.finish;
  torvoPage.finish = function (...options) {
    window.__torvoFinishedAt = performance.now();
    return finish.apply(this, options);
  };
}

async function reachFarewellMenu(game) {
  await reachMainMenu(game, 'Ville');
  await game.page.evaluate(recordMoments);
  await game.type('0');
  await game.awaitLine(10, 33, 'Aloita peli', 16, 31);
}

const enter = [
  {type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r'},
  {type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13},
];
const escape = [
  {type: 'rawKeyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27},
  {type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27},
];

test('Esc typed with the Enter that leads to the farewell leaves its pause the five seconds', async () => {
  const game = await session.open();
  await reachFarewellMenu(game);
  const client = await game.client();
  // The page is kept busy while Enter and Esc come, as when the game is
  // still drawing: both wait for it, and Esc is handled only once the
  // farewell's pause has begun.
  await game.page.evaluate(() => setTimeout(() => {
    const until = performance.now() + 3000;
    while (performance.now() < until) { /* busy */ }
  }, 100));
  await new Promise((resolve) => setTimeout(resolve, 500));
  await Promise.all([...enter, ...escape].map((key) => client.send('Input.dispatchKeyEvent', key)));
  assert.equal(await game.exitStatus(), '0');
  const {keys, finishedAt} = await game.page.evaluate(() => ({keys: window.__torvoKeys, finishedAt: window.__torvoFinishedAt}));
  const typedEnter = keys.find((key) => key.key === 'Enter');
  const typedEscape = keys.find((key) => key.key === 'Escape');
  // Esc came before the Enter was handled, so before the farewell was drawn.
  assert.ok(typedEscape.came < typedEnter.handled, JSON.stringify(keys));
  assert.ok(finishedAt - typedEnter.handled >= 4900, `the pause ended ${finishedAt - typedEnter.handled} ms after Enter`);
  game.expectNoProblems();
  await game.close();
});

test('Esc typed during the farewell\'s pause ends it at once', async () => {
  const game = await session.open();
  await reachFarewellMenu(game);
  const client = await game.client();
  await Promise.all(enter.map((key) => client.send('Input.dispatchKeyEvent', key)));
  await game.awaitText(5, 1, 'Kiitos kun pelasit Torvoa.');
  for (const key of escape) await client.send('Input.dispatchKeyEvent', key);
  assert.equal(await game.exitStatus(), '0');
  const {keys, finishedAt} = await game.page.evaluate(() => ({keys: window.__torvoKeys, finishedAt: window.__torvoFinishedAt}));
  const typedEnter = keys.find((key) => key.key === 'Enter');
  const typedEscape = keys.find((key) => key.key === 'Escape');
  // The farewell had shown, so the pause had begun, when Esc came; the
  // game ended as soon as the page handled it, long before five seconds.
  assert.ok(typedEscape.came > typedEnter.handled, JSON.stringify(keys));
  assert.ok(finishedAt - typedEscape.handled < 1000, `the game ended ${finishedAt - typedEscape.handled} ms after Esc`);
  assert.ok(finishedAt - typedEnter.handled < 4000, `the pause lasted ${finishedAt - typedEnter.handled} ms`);
  game.expectNoProblems();
  await game.close();
});
