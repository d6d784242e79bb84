// The page keeps its game: reloaded in the middle of a typed line, it comes
// back to the same screen and plays on; after the farewell a reload starts
// a new game; a stored log that cannot be continued is dropped with a note;
// the winning road stored comes back at once to the farewell; and a log
// named by the address is watched, if it is on the same site. One tab
// writes the game, storage that fails is said at once, the language link
// asks first, a page brought back writes nothing of its old game, the note
// stands clear of the picture and the link, and a long paste is kept whole.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {Session, color, expectShows, reachTitle, reachNamePrompt, startGame} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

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
  assert.match(await kept(game), /^torvo-log 2 rules \d+ start \d\d:\d\d:\d\d\.\d\d lang fi\n/);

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
  const pageLanguage = (game) => game.page.evaluate(() => [document.documentElement.lang,
                                                             document.getElementById('language').textContent]);
  const game = await session.open({query: '?lang=en'});
  await reachTitle(game);
  // Not a key in it yet, the game starts again in its language, and the
  // page speaks it too.
  await game.page.goto(session.url, {waitUntil: 'load'});
  game.lastRows = null;
  await reachTitle(game);
  assert.deepEqual(await pageLanguage(game), ['en', 'Suomeksi']);
  await game.type(' ');
  await game.awaitLine(10, 25, 'What is your name?', 11, 25);
  await game.type('Vil');
  await game.awaitText(11, 25, 'Vil');
  assert.match(await kept(game), / lang en\n/);

  // The page without its parameter speaks Finnish in this browser.
  await game.page.goto(session.url, {waitUntil: 'load'});
  game.lastRows = null;
  await game.awaitLine(10, 25, 'What is your name?', 11, 28);
  assert.deepEqual(await pageLanguage(game), ['en', 'Suomeksi']);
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
  const kFinnish = /^Tallennettua peliä ei voitu jatkaa/;
  const cases = [
    ['', 'not a log\n', kFinnish, /rivi 1: ei ole Torvon loki/],
    ['', 'torvo-log 1 torvo 0.9 start 10:00:00.00 lang fi\n10 a\n', kFinnish, /rivi 1: loki on Torvon versiosta 0\.9, jonka sääntöjä/],
    ['', 'torvo-log 2 rules 9 start 10:00:00.00 lang fi\n10 a\n', kFinnish, /rivi 1: sen peli noudattaa sääntöjä 9, uudempia/],
    ['', 'torvo-log 1 torvo 1.2 start 10:00:00.00 lang fi\n20 a\n10 b\n', kFinnish, /rivi 3: hetki on aiempi kuin edellinen/],
    // The reason is the game's own message, in the page's language.
    ['?lang=en', 'not a log\n', /^The kept game could not be continued/, /\(line 1: not a Torvo log\)/],
  ];
  for (const [query, text, start, reason] of cases) {
    const game = await session.open({query});
    await reachTitle(game);
    await game.page.evaluate((log) => localStorage.setItem('torvo-log', log), text);
    await reload(game);
    await reachTitle(game);
    const said = await note(game);
    assert.match(said, start, query);
    assert.match(said, reason);
    assert.match(await kept(game), /^torvo-log 2 rules \d+ start [^\n]*\n$/, 'a new game is kept instead');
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
  assert.match(await note(game), /^Peliä ei voitu näyttää \(loki ei ole tällä sivustolla\)\. Peli jatkuu siitä, mihin se jäi\./);
  await game.page.close();
});

// The whole log kept, its pieces in order.
function keptLog(game) {
  return game.page.evaluate(() => {
    let text = '';
    for (let i = 0, piece; (piece = localStorage.getItem(i ? `torvo-log.${i}` : 'torvo-log')) !== null; ++i) text += piece;
    return text;
  });
}

// The keys of a log, by name, and whether every line of it is whole.
function keysOf(log) {
  assert.match(log, /^torvo-log 2 rules \d+ start \d\d:\d\d:\d\d\.\d\d lang (fi|en)\n/);
  const lines = log.split('\n');
  assert.equal(lines.pop(), '', 'the log ends with a whole line');
  return lines.slice(1).map((line) => {
    const fields = line.split(' ');
    assert.match(fields[0], /^\d+$/, line);
    return fields[1];
  });
}

// Another tab of the same browser, with the game kept by the tabs before it.
async function openAnother(query = '') {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(() => sessionStorage.setItem('torvo-test-tab', '1'));
  return session.open({page, query});
}

test('a second tab finds the game open in the first and brings it over, and only one tab writes', async () => {
  const first = await session.open();
  await startGame(first, 'Ville');
  await first.type('Äi');
  const screen = await first.awaitText(24, 1, 'Äi');

  const second = await openAnother();
  await second.page.waitForFunction(() => document.getElementById('kept'), {timeout: 30000});
  assert.equal(await note(second), 'Peli on auki toisessa välilehdessä. Tuo se tänne');
  // Meanwhile the first plays on and keeps its keys.
  await first.press('Backspace');
  await first.awaitLine(24, 1, 'Ä ', 24, 2);
  const keys = keysOf(await keptLog(first));
  assert.deepEqual(keys.slice(-3), ['Ä', 'i', 'Backspace']);

  await second.page.click('#kept a');
  await second.awaitLine(24, 1, 'Ä ', 24, 2);
  assert.equal((await second.read()).rows.slice(0, 23).join('\n'), screen.rows.slice(0, 23).join('\n'));
  assert.equal(await first.exitStatus(), '0');
  assert.equal(await note(first), 'Peli siirtyi toiseen välilehteen.');
  assert.equal(await first.page.$eval('#again', (line) => line.hidden), true, 'the first offers no new game');

  // The first's keys go nowhere now; the second's are kept after the first's.
  await first.type('x');
  await second.type('t');
  await second.awaitText(24, 1, 'Ät');
  assert.deepEqual(keysOf(await keptLog(second)), [...keys, 't']);
  first.expectNoProblems();
  second.expectNoProblems();
  await second.close();
  await first.close();
});

// Fills the page's storage to the brim but for the room given, in
// characters, with items of its own.
function fillStorage(room) {
  localStorage.setItem('room', 'x'.repeat(room));
  let n = 0;
  for (let size = 1 << 20; size >= 1;) {
    try {
      localStorage.setItem(`fill${n}`, 'x'.repeat(size));
      ++n;
    } catch {
      size >>= 1;
    }
  }
  localStorage.removeItem('room');
}

test('storage that fails is said at once under the picture, and what is kept is a whole game', async () => {
  const cases = [
    {name: 'full', prepare: (page) => page.evaluate(fillStorage, 0), said: /^Selaimen tallennustila on täynnä/},
    {name: 'blocked', said: /^Selain ei anna sivun tallentaa/, script: () => {
      Object.defineProperty(window, 'localStorage', {get: () => { throw new DOMException('denied', 'SecurityError'); }});
    }},
    {name: 'private', said: /^Selain ei tallenna tälle sivulle mitään/, script: () => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (...item) {
        if (this === window.localStorage) throw new DOMException('no room', 'QuotaExceededError');
        return setItem.apply(this, item);
      };
    }},
    // Served over plain http from another address, the browser gives the
    // page no locks: one writer cannot be made sure of.
    {name: 'no locks', said: /^Selain ei pidä peliä tallessa tässä osoitteessa/, script: () => {
      Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});
    }},
  ];
  for (const {name, prepare, script, said} of cases) {
    const page = await session.browser.newPage();
    if (script) await page.evaluateOnNewDocument(script);
    const game = await session.open({page});
    try {
      await reachTitle(game);
      if (prepare) {
        await page.evaluate(() => localStorage.removeItem('torvo-log'));
        await prepare(page);
        await reload(game);
        await reachTitle(game);
      }
      assert.match(await note(game) || '', said, name);
      // The game plays on, unkept.
      await game.type(' ');
      await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
    } finally {
      await page.evaluate(() => { try { localStorage.clear(); } catch { /* blocked */ } });
      await page.close();
    }
  }

  // Nearly full: the header and a few keys are kept, then the page says
  // so at the key that found no room, and a reload continues the game up
  // to the last key kept.
  const game = await session.open();
  try {
    await reachTitle(game);
    await game.page.evaluate(() => localStorage.removeItem('torvo-log'));
    await game.page.evaluate(fillStorage, 160);
    await reload(game);
    await reachNamePrompt(game);
    const name = 'abcdefghijklmnopqrstuvwxyzabcdefghijklmn';
    let typed = 0;
    while (await note(game) === null && typed < name.length) {
      await game.type(name[typed++]);
      await game.awaitText(11, 25, name.slice(0, typed));
    }
    assert.match(await note(game) || '', /^Selaimen tallennustila on täynnä/);
    const keys = keysOf(await keptLog(game));
    assert.deepEqual(keys, ['Space', ...name.slice(0, typed - 1)], 'the keys up to the one that found no room');
    await reload(game);
    await game.awaitLine(11, 25, name.slice(0, typed - 1) + ' ', 11, 25 + typed - 1);
  } finally {
    await game.page.evaluate(() => localStorage.clear());
    await game.page.close();
  }
});

test('the language link asks before it ends a game, and the page left behind writes nothing', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  await game.type('Vil');
  await game.awaitText(11, 25, 'Vil');
  const finnish = await keptLog(game);

  // Asked and refused, the link leaves the game as it was.
  const asked = [];
  let accept = false;
  game.page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return accept ? dialog.accept() : dialog.dismiss();
  });
  await game.page.click('#language');
  assert.deepEqual(asked, ['Aloitetaanko uusi peli englanniksi? Tämä peli päättyy.']);
  await game.type('l');
  await game.awaitText(11, 25, 'Vill');
  assert.ok((await keptLog(game)).startsWith(finnish));
  assert.deepEqual(keysOf(await keptLog(game)).slice(-2), ['l', 'l']);

  accept = true;
  await Promise.all([game.page.waitForNavigation({waitUntil: 'load'}), game.page.click('#language')]);
  assert.equal(asked.length, 2);
  game.lastRows = null;
  await reachTitle(game);
  await game.type(' ');
  await game.awaitLine(10, 25, 'What is your name?', 11, 25);
  await game.type('Al');
  await game.awaitText(11, 25, 'Al');
  const english = await keptLog(game);
  assert.match(english, / lang en\n/);

  // Back, the Finnish page continues the game kept now, in its language,
  // and writes only its own keys after it.
  await game.page.goBack({waitUntil: 'load'});
  game.lastRows = null;
  // Brought back from the browser's cache, the page loads itself again.
  for (;;) {
    try {
      await game.awaitLine(10, 25, 'What is your name?', 11, 27);
      break;
    } catch (error) {
      if (!/context was destroyed/.test(error.message)) throw error;
    }
  }
  await game.type('x');
  await game.awaitText(11, 25, 'Alx');
  assert.deepEqual(keysOf(await keptLog(game)), [...keysOf(english), 'x']);
  game.expectNoProblems();
  await game.close();
});

// Where the page's boxes stand, in CSS pixels.
function boxes(game) {
  return game.page.evaluate(() => {
    const box = (id) => {
      const element = document.getElementById(id);
      return element && !element.hidden ? element.getBoundingClientRect().toJSON() : null;
    };
    return {note: box('kept'), picture: box('screen'), link: box('language'), end: box('again'),
      width: window.innerWidth, height: window.innerHeight};
  });
}
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

test('the note of a continued game stands clear of the picture and the link, and goes at the next key or tap', async () => {
  // Each size with the way the player goes on: a key, or a tap on the
  // black around the picture.
  const sizes = [[1440, 800, 'key'], [800, 600, 'key'], [760, 460, 'key'], [1920, 1080, 'tap']];
  const game = await session.open();
  // The picture at each size with no note: a game that took no key yet
  // only starts again.
  const whole = new Map();
  for (const [width, height] of sizes) {
    await game.page.setViewport({width, height});
    await reload(game);
    await reachTitle(game);
    whole.set(`${width}×${height}`, (await boxes(game)).picture);
  }
  await reachNamePrompt(game);
  await game.type('Vil');
  await game.awaitText(11, 25, 'Vil');
  for (const [width, height, next] of sizes) {
    await game.page.setViewport({width, height});
    await reload(game);
    await game.awaitLine(11, 25, 'Vil', 11, 28);
    const shown = await boxes(game);
    const where = `${width}×${height}: ${JSON.stringify(shown)}`;
    assert.match(await note(game), /^Peli jatkuu siitä, mihin se jäi\./, where);
    assert.ok(!overlap(shown.note, shown.picture) && !overlap(shown.note, shown.link), where);
    assert.ok(shown.note.bottom <= height + 0.5 && shown.picture.width > 0, where);
    // The next key or tap takes the note away, and the picture its whole room.
    if (next === 'key') await game.press('End');
    else await game.page.mouse.click(2, 2);
    await game.page.waitForFunction(() => !document.getElementById('kept'), {timeout: 30000});
    assert.deepEqual((await boxes(game)).picture, whole.get(`${width}×${height}`), `${width}×${height}`);
  }

  // Reloaded before the game took a key, it only starts again.
  await game.page.setViewport({width: 1440, height: 800});
  await game.page.evaluate(() => localStorage.removeItem('torvo-log'));
  await reload(game);
  await reachTitle(game);
  await reload(game);
  await reachTitle(game);
  assert.equal(await note(game), null);

  // The winning road continued comes to its end at once: the end line, and
  // no note over it.
  await game.page.evaluate((road) => localStorage.setItem('torvo-log', road), kRoad);
  await reload(game);
  assert.equal(await game.exitStatus(), '0');
  const end = await boxes(game);
  assert.equal(end.note, null, JSON.stringify(end));
  assert.ok(end.end && end.end.bottom <= 800.5, JSON.stringify(end));
  await game.close();
});

test('a paste of 10 KB reaches the game whole and in order', async () => {
  const game = await session.open();
  await reachNamePrompt(game);
  await game.page.click('#screen');
  let text = '';
  for (let i = 0; Buffer.byteLength(text) < 10240; ++i) text += `Äiti ${i} ja Ville öisin. `;
  await game.insertText(text);
  // A key after the paste shows when the game has taken all of it.
  await game.press('Home');
  await game.awaitLine(11, 25, 'Äiti 0', 11, 25);
  const keys = keysOf(await keptLog(game));
  assert.deepEqual(keys.slice(1, -1), [...text].map((character) => (character === ' ' ? 'Space' : character)));
  await game.close();
});
