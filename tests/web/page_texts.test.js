// The page's own texts and its choice of language, without a browser: the
// table holds every text the page shows in both languages, and the page
// chooses the language from its address and the browser's languages as
// the desktop games choose it from the locale.
'use strict';

const {test} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const kWebSource = path.join(__dirname, '..', '..', 'src', 'hosts', 'web');

function loadTexts() {
  const context = {URLSearchParams};
  vm.runInNewContext(fs.readFileSync(path.join(kWebSource, 'page_texts.js'), 'utf8') + '\nthis.torvoTexts = torvoTexts;',
                     context, {timeout: 5000});
  return context.torvoTexts;
}

test('the address and then the browser\'s languages choose the page\'s language', {timeout: 10000}, () => {
  const {choose} = loadTexts();
  const cases = [
    ['', ['fi-FI'], 'fi'],
    ['', ['fi'], 'fi'],
    ['', ['en-US'], 'en'],
    ['', ['de-DE', 'en-GB', 'fi'], 'en'],
    ['', ['sv-SE', 'fi', 'en'], 'fi'],
    // Neither language listed: English, unless a language of Finland is.
    ['', ['sv-SE'], 'en'],
    ['', ['de-DE', 'ja'], 'en'],
    ['', ['sv-FI'], 'fi'],
    ['', ['sv-FI', 'en'], 'en'],
    ['', [], 'en'],
    ['', ['FI'], 'fi'],
    // The address's parameter, in any case and as a locale spells it.
    ['?lang=en', ['fi'], 'en'],
    ['?lang=fi', ['en-GB'], 'fi'],
    ['?lang=EN', ['fi'], 'en'],
    ['?lang=fi-FI', ['en'], 'fi'],
    ['?lang=en_GB', ['fi'], 'en'],
    // An unknown one is ignored.
    ['?lang=sv', ['fi'], 'fi'],
    ['?lang=english', ['de'], 'en'],
    ['?lang=', ['fi'], 'fi'],
    ['?watch=a.log&lang=en', ['fi'], 'en'],
  ];
  for (const [search, languages, expected] of cases) {
    assert.equal(choose(search, languages), expected, `${search} ${JSON.stringify(languages)}`);
  }
});

test('every text of the page is in both languages with the same placeholders', {timeout: 10000}, () => {
  const {texts} = loadTexts();
  const placeholders = (text) => (text.match(/%[1-9]\$s/g) || []).sort().join(' ');
  for (const [key, entry] of Object.entries(texts)) {
    assert.deepEqual(Object.keys(entry).sort(), ['en', 'fi'], `the page's text ${key}`);
    assert.ok(entry.fi.trim() && entry.en.trim(), `the page's text ${key} is empty in one language`);
    assert.equal(placeholders(entry.en), placeholders(entry.fi), `the page's text ${key}`);
  }
});

test('the page shows no text but the table\'s, and every key it asks for is there', {timeout: 10000}, () => {
  const texts = loadTexts();
  const used = new Set();
  for (const file of ['page.js', 'keeping.js']) {
    const source = fs.readFileSync(path.join(kWebSource, file), 'utf8');
    for (const [, key] of source.matchAll(/\btext\('([A-Za-z]+)'/g)) {
      assert.ok(key in texts.texts, `${file} asks for the page text ${key}, which the table lacks`);
      used.add(key);
    }
    for (const [, key] of source.matchAll(/\b(?:disk|load|stop): '([A-Za-z]+)'/g)) used.add(key);
    // A text set straight from a string would stand in one language only.
    const literal = source.match(/(?:textContent\s*=\s*|setAttribute\('aria-label',\s*)['"][^'"\n]+['"]/);
    assert.equal(literal, null, `${file} shows a text of its own: ${literal && literal[0]}`);
    // Nor is a table of its own: a Finnish word stands only in the page's table.
    const finnish = source.match(/['"`][^'"`\n]*[äöÄÖ][^'"`\n]*['"`]/);
    assert.equal(finnish, null, `${file} holds a text of its own: ${finnish && finnish[0]}`);
  }
  for (const key of Object.keys(texts.texts)) assert.ok(used.has(key), `the page text ${key} is never shown`);
});

test('a text fills its placeholders, and the page follows the game\'s language', {timeout: 10000}, () => {
  const texts = loadTexts();
  assert.equal(texts.language(), 'fi');
  assert.equal(texts.text('dropped', 'rivi 1: loki on tyhjä'),
               'Tallennettua peliä ei voitu jatkaa (rivi 1: loki on tyhjä), joten alkoi uusi peli.');
  let heard = null;
  texts.onChange((language) => { heard = language; });
  texts.use('en');
  assert.equal(heard, 'en');
  assert.equal(texts.text('serverAnswered', 404), 'the server answered 404');
  texts.use('sv');
  assert.equal(texts.language(), 'en');
  assert.throws(() => texts.text('nothing'));
});
