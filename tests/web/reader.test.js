// The page as a screen reader and a keyboard alone get it, from the
// accessibility tree that Chromium builds: the screen's text is there once,
// in reading order, without the bars and logos; what the game writes is
// said once, a scroll says only the rows that came in, the typing in a line
// is left to the screen reader's own echo; a key that the game never reads
// leads out of the game to the page's links, and at the end the first Tab
// goes to the link for a new game.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const {Session, reachTitle, reachNamePrompt, startGame} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

const kBlocks = /[\u2580-\u259f]/;

// The texts a screen reader's browse mode reads, in the tree's order.
async function readingOrder(game) {
  const client = await game.client();
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const texts = [];
  const walk = (node) => {
    if (!node.ignored && node.role && node.role.value === 'StaticText') texts.push(String(node.name.value));
    for (const id of node.childIds || []) if (byId.has(id)) walk(byId.get(id));
  };
  walk(nodes.find((node) => node.role && node.role.value === 'RootWebArea'));
  return texts;
}

// The focused node as the tree gives it: its role and name.
async function focused(game) {
  const client = await game.client();
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  return nodes.filter((node) => !node.ignored && node.role.value !== 'RootWebArea' &&
    (node.properties || []).some((property) => property.name === 'focused' && property.value.value === true))
    .map((node) => [node.role.value, node.name.value]);
}

// Records what the live regions announce, as ARIA defines it: the text of
// nodes added under a live region that is not turned off nearer to them,
// and text changed in place where the region counts text changes too.
// Runs in the page.
function recordAnnouncements() {
  window.__torvoSaid = [];
  const liveRoot = (node) => {
    for (let at = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement; at; at = at.parentElement) {
      if (at.getAttribute('aria-hidden') === 'true') return null;
      if (at.hasAttribute('aria-live')) return at.getAttribute('aria-live') === 'off' ? null : at;
    }
    return null;
  };
  const relevant = (root, kind) => (root.getAttribute('aria-relevant') || 'additions text').split(/\s+/).includes(kind);
  const spoken = (node) => {
    if (node.nodeType === Node.TEXT_NODE) return node.data;
    if (node.getAttribute('aria-hidden') === 'true') return '';
    return Array.from(node.childNodes, spoken).join('');
  };
  new MutationObserver((changes) => {
    // A node added with its parent is said with it, once; one added and
    // gone again is not said.
    const added = new Set(changes.flatMap((change) => Array.from(change.addedNodes)));
    const addedWithParent = (node) => {
      for (let at = node.parentNode; at; at = at.parentNode) if (added.has(at)) return true;
      return false;
    };
    for (const change of changes) {
      if (change.type === 'characterData') {
        const root = liveRoot(change.target);
        if (root && relevant(root, 'text') && change.target.data.trim()) window.__torvoSaid.push(change.target.data.trim());
        continue;
      }
      for (const node of change.addedNodes) {
        if (!node.isConnected || addedWithParent(node)) continue;
        const root = liveRoot(node);
        const text = spoken(node).trim();
        if (root && relevant(root, 'additions') && text) window.__torvoSaid.push(text);
      }
    }
  }).observe(document.body, {childList: true, subtree: true, characterData: true});
}

// Until the page's mirror has followed the screen shown: it does so in the
// next animation frame, and a message posted from a later callback of the
// same frame comes after it.
function mirrorFollowed(game) {
  return game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  })));
}

// What was announced since the last call.
async function announced(game) {
  await mirrorFollowed(game);
  return game.page.evaluate(() => window.__torvoSaid.splice(0));
}

const count = (texts, text) => texts.filter((each) => each.includes(text)).length;

test('the screen\'s text is in the tree once, in reading order, with no bars, logos or blank text', async () => {
  const game = await session.open();
  await reachTitle(game);
  await mirrorFollowed(game);
  const title = await readingOrder(game);
  assert.deepEqual(title.filter((text) => kBlocks.test(text)), [], 'block glyphs read out');
  assert.deepEqual(title.filter((text) => text.trim() === ''), [], 'blank text read out');
  assert.equal(count(title, 'v 1.2'), 1, title.join('\n'));

  await game.type(' ');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  await game.type('Ville\r');
  await game.awaitText(13, 25, 'Sinun nimesi on Ville.');
  await mirrorFollowed(game);
  const named = await readingOrder(game);
  // The rows in the screen's order, each once.
  const rows = ['Mikä sinun nimesi on?', 'Ville', 'Sinun nimesi on Ville.'];
  for (const row of rows) assert.equal(named.filter((text) => text.trim() === row).length, 1, `${row}\n${named.join('\n')}`);
  const order = rows.map((row) => named.findIndex((text) => text.trim() === row));
  assert.deepEqual(order.slice().sort((a, b) => a - b), order, named.join('\n'));
  game.expectNoProblems();
  await game.close();
});

test('what the game writes is said once, a scroll says only the rows that came in, and typing is not said', async () => {
  const game = await session.open();
  await reachTitle(game);
  await game.page.evaluate(recordAnnouncements);
  await game.type(' ');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  assert.equal(count(await announced(game), 'Mikä sinun nimesi on?'), 1);

  for (const letter of 'Ville') await game.type(letter);
  await game.awaitLine(11, 25, 'Ville', 11, 30);
  assert.deepEqual(await announced(game), [], 'the typing was said');
  await game.type('\r');
  await game.awaitText(13, 25, 'Sinun nimesi on Ville.');
  assert.deepEqual(await announced(game), ['Sinun nimesi on Ville.']);

  // The online bank's welcome scrolls the screen by a row: only the rows
  // written since the check are said, not again the name and the PIN.
  await game.type(' ');
  await game.awaitLine(10, 33, 'Aloita peli', 16, 30);
  await game.type('1\r');
  await game.waitFor('home', (s) => s.hasText(10, 1, 'Olet kotonasi. Mitä teet?') && s.editsLineAt(24, 1));
  await game.type('3\r');
  await game.awaitLine(4, 1, 'Menet tietokoneelle ja käynnistät sen.', 12, 1);
  await game.type('2\r');
  await game.hurryUntil('login name prompt', (s) => s.hasText(14, 1, 'Mikä on nimesi?') && s.editsLineAt(15, 1));
  await game.type('Eeva Saarikangas\r');
  await game.awaitLine(17, 1, 'Mikä on tunnuslukusi?', 18, 1);
  await game.type('7041\r');
  await game.awaitText(20, 1, 'Tarkistetaan tietoja...');
  await announced(game);
  await game.awaitText(23, 1, 'Tervetuloa sähköiseen pankkiin Eeva.');
  assert.deepEqual(await announced(game), ['OK', 'Tervetuloa sähköiseen pankkiin Eeva.']);
  game.expectNoProblems();
  await game.close();
});

test('Ctrl+. leads out of the game to the page\'s links, Tab shows where, and Shift+Tab leads back', async () => {
  const game = await session.open();
  await startGame(game, 'Ville');
  await game.type('Äi');
  await game.awaitText(24, 1, 'Äi');
  // A kept game, continued, offers a new game in a line of its own.
  await game.page.reload({waitUntil: 'load'});
  game.lastRows = null;
  await game.awaitLine(24, 1, 'Äi', 24, 3);
  await game.page.waitForSelector('#kept a');
  const noteShown = () => game.page.$eval('#way-out', (note) => {
    const box = note.getBoundingClientRect();
    return box.width > 100 && box.height > 10 && getComputedStyle(note).opacity === '1';
  });
  assert.equal(await noteShown(), false);

  // Tab is the game's: it moves in the line, and shows the way out.
  await game.press('Tab');
  const {cursor} = await game.waitFor('the Tab in the line', (s) => s.cursor !== null && s.cursor.column > 3);
  assert.deepEqual(await focused(game), []);
  assert.equal(await noteShown(), true, 'a Tab in the game shows the way out');
  assert.match(await game.page.$eval('#way-out', (note) => note.textContent), /Ctrl\+\./);
  assert.ok(await game.page.$('#kept a'), 'the Tab took away the link for a new game that the way out leads to');

  await game.press('.', ['Control']);
  const [[role, name]] = await focused(game);
  assert.equal(role, 'paragraph');
  assert.match(name, /Ctrl\+\. \(piste\) vie pelistä linkkeihin/);
  assert.equal(await noteShown(), true);
  await game.press('Tab');
  assert.deepEqual(await focused(game), [['link', 'In English']]);
  // Keys on the page's links are the browser's, not the game's.
  await game.type('x');
  await game.press('Tab');
  assert.deepEqual(await focused(game), [['link', 'Aloita uusi peli']]);
  await game.press('Tab', ['Shift']);
  await game.press('Tab', ['Shift']);
  assert.deepEqual(await focused(game), [['textbox', 'Näppäimistö']]);
  await game.type('t');
  await game.waitFor('the key typed back in the game, and none before it',
    (s) => s.hasText(24, cursor.column, 't ') && s.editsLineAt(24, cursor.column + 1));
  // The first key played after the way out takes the kept game's note away.
  await game.page.waitForSelector('#kept', {hidden: true, timeout: 30000});
  game.expectNoProblems();
  await game.close();
});

test('F11 and F12 stay the browser\'s and never reach the game', async () => {
  const game = await session.open();
  await game.page.evaluateOnNewDocument(() => {
    window.__torvoPrevented = [];
    window.addEventListener('keydown', (event) => window.__torvoPrevented.push([event.key, event.defaultPrevented]));
  });
  await game.page.reload({waitUntil: 'load'});
  await reachTitle(game);
  for (const key of ['F11', 'F12']) await game.press(key);
  await game.press('F11', ['Shift']);
  assert.deepEqual(await game.page.evaluate(() => window.__torvoPrevented.filter(([key]) => key !== 'Shift')),
    [['F11', false], ['F12', false], ['F11', false]], 'the browser keeps its full screen and its tools');
  // The title still waits: had the game seen either, the Space that ends
  // it now would stand in the name line.
  await reachNamePrompt(game);
  game.expectNoProblems();
  await game.close();
});

test('after the end the first Tab goes to the link for a new game', async () => {
  const game = await session.open();
  // The field has the focus as after a tap, and without it.
  for (const tapped of [true, false]) {
    if (!tapped) await game.page.reload({waitUntil: 'load'});
    await reachTitle(game);
    await game.type(' ');
    await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
    if (tapped) await game.page.click('#screen');
    await game.press('c', ['Control']);
    assert.equal(await game.exitStatus(), '0');
    await game.press('Tab');
    assert.deepEqual(await focused(game), [['link', 'Uusi peli']], `tapped: ${tapped}`);
  }
  game.expectNoProblems();
  await game.close();
});
