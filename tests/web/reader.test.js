// The page as a screen reader gets it, from the accessibility tree that
// Chromium builds: what the game writes is said once, the typing in a line
// is left to the field, the bars and logos in block glyphs are not read,
// and at the end the first Tab goes to the link for a new game.
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {Session, reachTitle} = require('./support');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });

const kBlocks = /[\u2580-\u259f]/;

// The nodes a screen reader is given, and the text of each live region.
async function readerView(game) {
  const client = await game.client();
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  const shown = nodes.filter((node) => !node.ignored);
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textUnder = (node) => (node.role && node.role.value === 'StaticText' ? (node.ignored ? [] : [node.name.value]) :
    (node.childIds || []).flatMap((id) => (byId.has(id) ? textUnder(byId.get(id)) : [])));
  const live = shown.filter((node) => (node.properties || []).some((property) => property.name === 'live' &&
    property.value.value !== 'off'));
  return {
    names: shown.map((node) => (node.name ? String(node.name.value) : '')),
    live: live.map((node) => textUnder(node).join('\n')),
  };
}

// Records the text added to the live regions. Runs in the page.
function countAnnouncements() {
  window.__torvoSaid = [];
  const observer = new MutationObserver((changes) => {
    for (const change of changes) {
      for (const node of change.addedNodes) {
        if (node.nodeType === Node.TEXT_NODE) window.__torvoSaid.push(node.textContent);
      }
    }
  });
  for (const region of document.querySelectorAll('[aria-live]')) {
    observer.observe(region, {childList: true, subtree: true});
  }
}

test('the game\'s words are said once, the typing is not, and block pictures are not read', async () => {
  const game = await session.open();
  await reachTitle(game);
  const title = await readerView(game);
  assert.deepEqual(title.names.filter((name) => kBlocks.test(name)), [], 'block glyphs read out');
  assert.equal(title.live.length, 1, 'one live region');
  assert.match(title.live[0], /v 1\.2/);

  await game.page.evaluate(countAnnouncements);
  await game.type(' ');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  await game.page.waitForFunction(() => window.__torvoSaid.join('\n').includes('Mikä sinun nimesi on?'));
  const prompt = await readerView(game);
  assert.match(prompt.live[0], /Mikä sinun nimesi on\?/);
  assert.doesNotMatch(prompt.live[0], kBlocks);

  await game.page.evaluate(() => { window.__torvoSaid = []; });
  for (const letter of 'Ville') await game.type(letter);
  await game.awaitLine(11, 25, 'Ville', 11, 30);
  assert.deepEqual(await game.page.evaluate(() => window.__torvoSaid), [], 'the typing was read out');
  assert.doesNotMatch((await readerView(game)).live[0], /Vill/);

  await game.type('\r');
  await game.awaitText(13, 25, 'Sinun nimesi on Ville.');
  await game.page.waitForFunction(() => window.__torvoSaid.length > 0);
  const said = await game.page.evaluate(() => window.__torvoSaid.join('\n'));
  assert.equal(said.split('Sinun nimesi on Ville.').length - 1, 1, said);
  assert.match((await readerView(game)).live[0], /Sinun nimesi on Ville\./);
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
    const client = await game.client();
    const {nodes} = await client.send('Accessibility.getFullAXTree');
    const focused = nodes.filter((node) => !node.ignored && node.role.value !== 'RootWebArea' &&
      (node.properties || []).some((property) =>
      property.name === 'focused' && property.value.value === true));
    assert.deepEqual(focused.map((node) => [node.role.value, node.name.value]), [['link', 'Uusi peli']],
      `tapped: ${tapped}`);
  }
  game.expectNoProblems();
  await game.close();
});
