// The page when the game cannot run: opened from disk, without its
// program, or stopped by an error. It says in the page what happened and
// what to do, in Finnish first and in English after, instead of showing a
// black or frozen picture. It speaks the page's language: these tests'
// browser prefers Finnish; ?lang=en asks for English.
'use strict';

const {test, before, after, afterEach} = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const {Session, reachTitle} = require('./support');

const kPageFolder = process.env.TORVO_WEB_DIR || path.join(__dirname, '..', '..', 'build-web');

let session;
before(async () => { session = await Session.start(); });
after(async () => { await session.close(); });
afterEach(() => session.closePages());

// The notice as the page shows it, once it shows.
async function notice(page) {
  await page.waitForFunction(() => !document.getElementById('trouble').hidden, {timeout: 30000});
  return page.evaluate(() => ({
    lines: Array.from(document.querySelectorAll('#trouble span'), (line) => ({lang: line.lang, text: line.textContent})),
    pictureShown: getComputedStyle(document.getElementById('screen')).display !== 'none',
  }));
}

function expectNotice(shown, language, said) {
  assert.equal(shown.pictureShown, false);
  assert.deepEqual(shown.lines.map((line) => line.lang), [language]);
  assert.match(shown.lines[0].text, said);
}

test('opened from disk, the page says to open it from a web server', async () => {
  const page = await session.browser.newPage();
  await page.goto('file://' + path.join(path.resolve(kPageFolder), 'index.html'), {waitUntil: 'load'});
  expectNotice(await notice(page), 'fi', /levyltä.*web-palvelimelta.*make serve/);
  await page.close();
});

test('without torvo.wasm, the page says that it did not load and what to do', async () => {
  const page = await session.browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('/torvo.wasm')) {
      request.respond({status: 404, contentType: 'text/plain', body: 'not here'});
    } else {
      request.continue();
    }
  });
  await page.goto(session.url + '?lang=en', {waitUntil: 'load'});
  expectNotice(await notice(page), 'en', /torvo\.wasm did not load.*make serve/);
  await page.close();
});

test('an error that stops the game is told in the page instead of a frozen picture', async () => {
  const game = await session.open();
  await reachTitle(game);
  // The picture fails to paint, as a fault anywhere would: the game cannot
  // go on. (The fault is the page's own, a call of nothing, so that the
  // browser tells the page of it as of its own errors.)
  await game.page.evaluate(() => { torvoPage.paint = null; });
  await game.type(' ');
  expectNotice(await notice(game.page), 'fi', /virheeseen.*uudelleen/);
  await game.close();
});
