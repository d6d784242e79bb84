// The page keeps its game: reloaded in the middle of a typed line, it comes
// back to the same screen and plays on; after the farewell a reload starts
// a new game; a stored log that cannot be continued is dropped with a note;
// the winning road stored comes back at once to the farewell; and a log
// named by the address is watched, if it is on the same site.
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {Session, color, expectShows, reachTitle, reachNamePrompt, startGame} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });

const kRoad = fs.readFileSync(path.join(__dirname, '..', '..', 'data', 'winning-road.log'), 'utf8');

function kept(game) { return game.page.evaluate(() => localStorage.getItem('torvo-log')); }
function note(game) {
  return game.page.evaluate(() => {
    const line = document.getElementById('kept');
    return line ? line.textContent : null;
  });
}
async function reload(game) {
  await game.page.reload({waitUntil: 'load'});
  game.lastRows = null;
}

test('a page reloaded in the middle of a line comes back to the same screen and plays on', async () => {
  const game = await session.open();
  await startGame(game, 'Ville');
  await game.type('Äi');
  const before = await game.awaitText(24, 1, 'Äi');
  assert.match(await kept(game), /^torvo-log 1 torvo \S+ start \d\d:\d\d:\d\d\.\d\d lang fi\n/);

  await reload(game);
  await game.waitFor('the same screen', (screen) => screen.rows.join('\n') === before.rows.join('\n'));
  assert.match(await note(game), /Peli jatkuu siitä, mihin se jäi\. Aloita uusi peli/);
  await game.press('Backspace');
  await game.press('Backspace');
  await game.type('0\r');
  await game.awaitLine(4, 1, 'Haluatko varmasti lopettaa Torvon?', 9, 1);
  await game.type('0\r');
  assert.equal(await game.exitStatus(), '0');
  assert.equal(await kept(game), null, 'the farewell forgets the game');

  await reload(game);
  await reachTitle(game);
  assert.equal(await note(game), null);
  await game.page.close();
});

test('a kept game continues in the language it was begun in, whatever the page would choose', async () => {
  const game = await session.open({query: '?lang=en'});
  await reachTitle(game);
  await game.type(' ');
  await game.awaitLine(10, 25, 'What is your name?', 11, 25);
  await game.type('Vil');
  await game.awaitText(11, 25, 'Vil');
  assert.match(await kept(game), / lang en\n/);

  // The page without its parameter speaks Finnish in this browser.
  await game.page.goto(session.url, {waitUntil: 'load'});
  game.lastRows = null;
  await game.awaitLine(10, 25, 'What is your name?', 11, 28);
  await game.page.close();
});

test('the winning road stored comes back at once to the farewell', async () => {
  const game = await session.open();
  await reachTitle(game);
  await game.page.evaluate((road) => localStorage.setItem('torvo-log', road), kRoad);
  await reload(game);
  await game.awaitText(5, 1, 'Kiitos kun pelasit Torvoa.');
  expectShows(await game.read(), [{row: 5, column: 1, text: 'Kiitos kun pelasit Torvoa.', color: color.lightBlue}]);
  assert.equal(await game.exitStatus(), '0');
  assert.equal(await kept(game), null);
  await game.page.close();
});

test('a stored log that cannot be continued is dropped and a new game starts, saying so', async () => {
  const cases = [
    ['not a log\n', /rivi 1: not a Torvo log/],
    ['torvo-log 1 torvo 0.9 start 10:00:00.00 lang fi\n10 a\n', /rivi 1: the log is of Torvo 0\.9/],
    ['torvo-log 1 torvo 1.2 start 10:00:00.00 lang fi\n20 a\n10 b\n', /rivi 3: the moment is earlier/],
  ];
  for (const [text, reason] of cases) {
    const game = await session.open();
    await reachTitle(game);
    await game.page.evaluate((log) => localStorage.setItem('torvo-log', log), text);
    await reload(game);
    await reachTitle(game);
    const said = await note(game);
    assert.match(said, /^Tallennettua peliä ei voitu jatkaa/);
    assert.match(said, reason);
    assert.match(await kept(game), /^torvo-log 1 torvo \S+ start [^\n]*\n$/, 'a new game is kept instead');
    await game.page.close();
  }
});

test('a log named by the address is watched, and one on another site is refused', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  const ownGame = await kept(game);
  await game.page.goto(`${session.url}?watch=winning-road.log`, {waitUntil: 'load'});
  await game.awaitText(10, 25, 'Mikä sinun nimesi on?');
  await game.awaitText(11, 25, 'Ville');
  assert.match(await note(game), /^Katsot tallennettua peliä\./);
  assert.equal(await kept(game), ownGame, 'nothing of a watched game is kept');

  await game.page.goto(`${session.url}?watch=https://example.com/road.log`, {waitUntil: 'load'});
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  assert.match(await note(game), /^Peliä ei voitu näyttää \(the log is not on this site\)\. Peli jatkuu siitä, mihin se jäi\./);
  await game.page.close();
});
