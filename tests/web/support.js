// The web page in headless Chromium, as the browser tests drive it: a
// server for build-web on a free port, a fresh browser, keys sent as the
// DevTools protocol's key events, and the screen read back from the
// canvas's pixels and the cursor's layer over them, cell by cell against
// the VGA font.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../scripts/serve-web');

const kRoot = path.resolve(__dirname, '..', '..');
const kPageFolder = process.env.TORVO_WEB_DIR || path.join(kRoot, 'build-web');
const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kFontFile = process.env.TORVO_FONT || '/usr/share/consolefonts/default8x16.psf.gz';
// The shared tables of the game's screens, which the native test build
// writes from the tables the terminal's and the window's tests check
// (`make test-web` builds it).
const kScreensFile = process.env.TORVO_SCREEN_SPANS || path.join(kRoot, 'build-test', 'tests', 'screen_spans.json');
// Generous for a slow two-core machine; a state that comes comes in well
// under a second.
const kWait = 30000;
const kPollMilliseconds = 30;

// The sixteen colours of the VGA text palette, by colour number.
const kPalette = [
  0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
];
const color = {
  black: 0, blue: 1, green: 2, cyan: 3, red: 4, magenta: 5, brown: 6, lightGrey: 7,
  darkGrey: 8, lightBlue: 9, lightGreen: 10, lightCyan: 11, lightRed: 12, lightMagenta: 13, yellow: 14,
  brightWhite: 15,
};

// The glyphs of the console font, each with the character it shows, from
// the PSF file's own table of Unicode characters.
function loadFont() {
  const data = zlib.gunzipSync(fs.readFileSync(kFontFile));
  assert.equal(data.readUInt16LE(0), 0x0436, 'a PSF1 font');
  const mode = data[2];
  const height = data[3];
  assert.equal(height, 16);
  const count = mode & 1 ? 512 : 256;
  const glyphs = [];
  let at = 4 + count * height;
  for (let index = 0; index < count; ++index) {
    const rows = Array.from(data.subarray(4 + index * height, 4 + (index + 1) * height));
    const characters = [];
    for (;;) {
      const codePoint = data.readUInt16LE(at);
      at += 2;
      if (codePoint === 0xFFFF) break;
      characters.push(codePoint);
    }
    glyphs.push({rows, character: characters.length ? String.fromCodePoint(characters[0]) : ''});
  }
  return glyphs;
}

// Runs in the page: reads the canvas into cells. A cell is the glyph whose
// pixels it shows in two colours; a cell in one colour is a blank when it
// is black and a full block otherwise. Lines painted whole in the
// foreground where the glyph has none are the blinking cursor.
function installReader(glyphs, palette) {
  const byPattern = new Map();
  for (const glyph of glyphs) {
    const key = glyph.rows.join(',');
    if (!byPattern.has(key)) byPattern.set(key, glyph.character);
  }
  byPattern.set(new Array(16).fill(0).join(','), ' ');
  const colorOf = new Map(palette.map((rgb, index) => [rgb, index]));
  let scratch = null;

  // How much of Asyncify's stack the game's suspended calls take, taken at
  // every wait of the game, once its calls are saved for the wait.
  /* global Asyncify, HEAP32, torvoPage */
  function recordAsyncifyStack() {
    if (typeof Asyncify !== 'undefined' && Asyncify.currData) {
      const used = HEAP32[Asyncify.currData >> 2] - (Asyncify.currData + 12);
      window.__torvoAsyncifyMostUsed = Math.max(window.__torvoAsyncifyMostUsed || 0, used);
    }
  }
  window.addEventListener('DOMContentLoaded', () => {
    const wait = torvoPage.wait;
    torvoPage.wait = function (milliseconds) {
      const promise = wait(milliseconds);
      queueMicrotask(recordAsyncifyStack);
      return promise;
    };
  });

  window.__torvoReadScreen = function () {
    const canvas = document.getElementById('screen');
    if (!scratch) {
      scratch = document.createElement('canvas');
      scratch.width = 720;
      scratch.height = 400;
    }
    // The canvas holds the picture scaled by a whole number; one pixel of
    // each square is the picture's.
    const context = scratch.getContext('2d', {willReadFrequently: true});
    context.imageSmoothingEnabled = false;
    const scale = Math.floor(canvas.width / 720);
    context.drawImage(canvas, 0, 0, 720 * scale, 400 * scale, 0, 0, 720, 400);
    // The cursor is a layer over the picture: where it shows now, its box
    // over the canvas's box in the picture's pixels, in its colour.
    const layer = document.getElementById('cursor');
    if (layer && !layer.hidden && Number(getComputedStyle(layer).opacity) > 0.5) {
      const box = canvas.getBoundingClientRect();
      const cell = layer.firstElementChild.getBoundingClientRect();
      const unit = box.width / 720;
      context.fillStyle = getComputedStyle(layer.firstElementChild).backgroundColor;
      context.fillRect(Math.round((cell.left - box.left) / unit), Math.round((cell.top - box.top) / unit),
        Math.round(cell.width / unit), Math.round(cell.height / unit));
    }
    const pixels = context.getImageData(0, 0, 720, 400).data;
    const at = (x, y) => {
      const i = (y * 720 + x) * 4;
      const index = colorOf.get((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      return index === undefined ? -1 : index;
    };
    const rows = [];
    const cells = [];
    let cursor = null;
    for (let row = 0; row < 25; ++row) {
      let text = '';
      const rowCells = [];
      for (let column = 0; column < 80; ++column) {
        const colors = new Set();
        const shade = [];
        for (let y = 0; y < 16; ++y) {
          const line = [];
          for (let x = 0; x < 8; ++x) {
            const c = at(column * 9 + x, row * 16 + y);
            colors.add(c);
            line.push(c);
          }
          shade.push(line);
        }
        let cell = {character: '?', foreground: null, background: null};
        const list = [...colors];
        if (list.length === 1) {
          cell = list[0] === 0 ? {character: ' ', foreground: null, background: 0}
                               : {character: '█', foreground: list[0], background: null};
        } else if (list.length === 2) {
          // The background is black wherever the game draws; try both ways
          // when neither is.
          const orders = list.includes(0) ? [[list.find((c) => c !== 0), 0]] : [[list[0], list[1]], [list[1], list[0]]];
          for (const [foreground, background] of orders) {
            const bits = shade.map((line) => line.reduce((value, c, x) => value | (c === foreground ? 0x80 >> x : 0), 0));
            const exact = byPattern.get(bits.join(','));
            if (exact !== undefined) {
              cell = {character: exact, foreground, background};
              break;
            }
            // The cursor: the VGA BIOS's underline on lines 13 and 14, or
            // the insert cursor on lines 8 to 15, whole in the foreground
            // over the glyph's other lines.
            for (const [first, last] of [[13, 14], [8, 15]]) {
              if (!bits.slice(first, last + 1).every((line) => line === 0xFF)) continue;
              const outside = (rows) => rows.filter((line, y) => y < first || y > last).join(',');
              const rest = outside(bits);
              for (const glyph of [{rows: new Array(16).fill(0), character: ' '}, ...glyphs]) {
                if (outside(glyph.rows) === rest) {
                  cell = {character: glyph.character, foreground, background};
                  cursor = {row: row + 1, column: column + 1, lines: [first, last]};
                  break;
                }
              }
              if (cursor && cursor.row === row + 1 && cursor.column === column + 1) break;
            }
            if (cursor && cursor.row === row + 1 && cursor.column === column + 1) break;
          }
        }
        text += cell.character;
        rowCells.push(cell);
      }
      rows.push(text);
      cells.push(rowCells);
    }
    return {rows, cells, cursor, 
      mirror: Array.from(document.getElementById('mirror').children, (row) => row.textContent).join('\n')};
  };
}

// One decoded frame, read by rows and columns from 1 as the game counts.
class ScreenShot {
  constructor(raw, cursor) {
    this.rows = raw.rows;
    this.cells = raw.cells;
    this.mirror = raw.mirror;
    this.cursor = cursor;
  }
  rowText(row) { return this.rows[row - 1]; }
  cell(row, column) { return this.cells[row - 1][column - 1]; }
  hasText(row, column, text) {
    return [...this.rowText(row)].slice(column - 1, column - 1 + [...text].length).join('') === text;
  }
  holds(text) { return this.rows.some((row) => row.includes(text)); }
  editsLineAt(row, column) { return this.cursor !== null && this.cursor.row === row && this.cursor.column === column; }
  dump() { return this.rows.map((row, i) => String(i + 1).padStart(2) + '|' + row + '|').join('\n'); }
}

// A run of text in one colour on black, as a screen's table gives it; each
// glyph but the blanks in that colour.
function inkProblems(screen, {row, column, text, color: ink}) {
  const problems = [];
  if (!screen.hasText(row, column, text)) {
    const shown = [...screen.rowText(row)].slice(column - 1, column - 1 + [...text].length).join('');
    return [`row ${row}, column ${column}: "${shown}", not "${text}"`];
  }
  [...text].forEach((character, i) => {
    if (character === ' ') return;
    const cell = screen.cell(row, column + i);
    if (cell.foreground !== ink || (cell.background !== null && cell.background !== 0)) {
      problems.push(`row ${row}, column ${column + i} of "${text}": colour ${cell.foreground} on ${cell.background}, not ${ink}`);
    }
  });
  return problems;
}

function expectShows(screen, inks) {
  const problems = inks.flatMap((ink) => inkProblems(screen, ink));
  assert.deepEqual(problems, [], problems.join('\n') + '\n' + screen.dump());
}

function expectBlankRows(screen, first, last) {
  for (let row = first; row <= last; ++row) {
    assert.equal(screen.rowText(row).trim(), '', `row ${row} is not blank\n${screen.dump()}`);
  }
}

function expectHeaderBar(screen, row) {
  expectShows(screen, [{row, column: 1, text: '█'.repeat(80), color: color.lightBlue}]);
}

// Records every oscillator the page starts: its frequency and when it
// starts and stops on the audio clock. Runs in the page before its script.
function recordTones() {
  window.__torvoTones = [];
  window.__torvoAudioStates = [];
  const AudioContextType = window.AudioContext;
  if (!AudioContextType) return;
  // The page's audio context, and each state it has been in.
  window.AudioContext = class extends AudioContextType {
    constructor(...options) {
      super(...options);
      window.__torvoAudio = this;
      window.__torvoAudioStates.push(this.state);
      this.addEventListener('statechange', () => window.__torvoAudioStates.push(this.state));
    }
  };
  const create = AudioContextType.prototype.createOscillator;
  AudioContextType.prototype.createOscillator = function () {
    const oscillator = create.call(this);
    const record = {frequency: 0, start: 0, stop: 0, type: ''};
    const start = oscillator.start.bind(oscillator);
    const stop = oscillator.stop.bind(oscillator);
    oscillator.start = (when) => {
      record.frequency = oscillator.frequency.value;
      record.type = oscillator.type;
      record.start = when;
      window.__torvoTones.push(record);
      start(when);
    };
    oscillator.stop = (when) => {
      record.stop = when;
      stop(when);
    };
    return oscillator;
  };
}

// Runs in the page before its script, at every load of the tab.
function forgetKeptGameOnce() {
  if (sessionStorage.getItem('torvo-test-tab')) return;
  sessionStorage.setItem('torvo-test-tab', '1');
  localStorage.removeItem('torvo-log');
}

class Session {
  static async start() {
    const session = new Session();
    session.server = await new Promise((resolve) => { serve(kPageFolder, 0, resolve); });
    session.url = `http://127.0.0.1:${session.server.address().port}/`;
    session.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'torvo-chromium-'));
    // The browser prefers Finnish, so that the page is the Finnish game
    // unless a test asks for another language.
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--lang=fi', '--accept-lang=fi'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    session.browser = await puppeteer.launch({
      executablePath: kChromium, headless: true, args, userDataDir: session.profile,
      protocolTimeout: 120000,
    });
    session.font = loadFont();
    session.firstPages = new Set(await session.browser.pages());
    return session;
  }

  // Closes every page that a test opened, however the test ended: a page
  // left open would hold the kept game's lock from the tests after it.
  async closePages() {
    const pages = (await this.browser.pages()).filter((page) => !this.firstPages.has(page));
    await Promise.all(pages.map((page) => page.close().catch(() => {})));
  }

  // A new page with the game, or the page given (already instrumented),
  // at the address with the query given ("?lang=en"), on the session's
  // server or the one at the base address given. Every new tab
  // starts a new game: what an earlier test left in the page's storage is
  // forgotten at its first load, while a reload of the same tab keeps it
  // (keeping.test.js).
  async open({page = null, query = '', base = this.url} = {}) {
    if (!page) page = await this.browser.newPage();
    const game = new Game(page);
    await page.evaluateOnNewDocument(forgetKeptGameOnce);
    await page.evaluateOnNewDocument(recordTones);
    await page.evaluateOnNewDocument(installReader, this.font, kPalette);
    await page.goto(base + query, {waitUntil: 'load'});
    return game;
  }

  async close() {
    if (this.browser) await this.browser.close();
    if (this.server) this.server.close();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

class Game {
  constructor(page) {
    this.page = page;
    this.problems = [];
    page.on('console', (message) => this.problems.push(`console.${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => this.problems.push(`uncaught: ${error.message}`));
    page.on('requestfailed', (request) => this.problems.push(`request failed: ${request.url()}`));
    page.on('response', (response) => {
      if (response.status() >= 400) this.problems.push(`${response.status()}: ${response.url()}`);
    });
    this.lastRows = null;
    this.cursor = null;
    this.screen = null;
  }

  async client() {
    if (!this.cdp) this.cdp = await this.page.createCDPSession();
    return this.cdp;
  }

  // The screen now. The cursor blinks, so it counts as shown from the
  // moment a read sees it until the text on the screen changes.
  async read() {
    const raw = await this.page.evaluate(() => window.__torvoReadScreen());
    const key = raw.rows.join('\n');
    if (key !== this.lastRows) {
      this.lastRows = key;
      this.cursor = null;
    }
    if (raw.cursor) this.cursor = raw.cursor;
    this.screen = new ScreenShot(raw, this.cursor);
    return this.screen;
  }

  async waitFor(what, holds, timeout = kWait) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const screen = await this.read();
      if (holds(screen)) return screen;
      if (Date.now() > deadline) assert.fail(`no ${what}\n${screen.dump()}\n${this.problems.join('\n')}`);
      await new Promise((resolve) => setTimeout(resolve, kPollMilliseconds));
    }
  }

  awaitText(row, column, text) {
    return this.waitFor(`"${text}" at ${row}, ${column}`, (screen) => screen.hasText(row, column, text));
  }

  awaitLine(row, column, text, cursorRow, cursorColumn) {
    return this.waitFor(`line under "${text}" with the cursor at ${cursorRow}, ${cursorColumn}`,
      (screen) => screen.hasText(row, column, text) && screen.editsLineAt(cursorRow, cursorColumn));
  }

  // Presses Home until the screen holds, so that every pause on the way
  // ends at once; Home in an empty line changes nothing.
  async hurryUntil(what, holds) {
    const deadline = Date.now() + kWait;
    for (;;) {
      const screen = await this.read();
      if (holds(screen)) return screen;
      if (Date.now() > deadline) assert.fail(`no ${what} however the pauses were cut short\n${screen.dump()}`);
      await this.press('Home');
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // A named key as the DevTools protocol sends it (puppeteer knows its
  // codes), with modifiers held around it.
  async press(key, modifiers = []) {
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    for (const modifier of modifiers.slice().reverse()) await this.page.keyboard.up(modifier);
  }

  // Characters as keydown events with their text, whatever their script;
  // "\r" is Enter.
  async type(text) {
    const client = await this.client();
    for (const character of text) {
      if (character === '\r') {
        await this.press('Enter');
        continue;
      }
      await client.send('Input.dispatchKeyEvent', {type: 'keyDown', key: character, text: character,
        unmodifiedText: character});
      await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: character});
    }
  }

  // Text committed into the hidden field as an input method does it, with
  // no keydown for it.
  async insertText(text) {
    const client = await this.client();
    await client.send('Input.insertText', {text});
  }

  // A composition that an input method shows and then commits.
  async compose(text) {
    const client = await this.client();
    await client.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
    await client.send('Input.insertText', {text});
  }

  async exitStatus(timeout = kWait) {
    await this.page.waitForFunction(() => document.body.dataset.exitStatus !== undefined, {timeout});
    return this.page.evaluate(() => document.body.dataset.exitStatus);
  }

  tones() { return this.page.evaluate(() => window.__torvoTones); }

  // The most of Asyncify's stack that a wait of the game took, and its size.
  asyncifyStack() {
    return this.page.evaluate(() => ({mostUsed: window.__torvoAsyncifyMostUsed || 0, size: Asyncify.StackSize}));
  }

  expectNoProblems() { assert.deepEqual(this.problems, [], this.problems.join('\n')); }

  async close() { await this.page.close(); }
}

// Steps the road takes, as in the terminal's end-to-end tests.
async function reachTitle(game) { return game.awaitText(13, 59, 'v 1.2'); }

async function reachNamePrompt(game) {
  await reachTitle(game);
  await game.type(' ');
  return game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
}

async function reachMainMenu(game, name) {
  await reachNamePrompt(game);
  await game.type(name + '\r');
  await game.awaitText(13, 25, `Sinun nimesi on ${name}.`);
  await game.type(' ');
  return game.awaitLine(10, 33, 'Aloita peli', 16, 30);
}

function homeStatusLine(screen, marks) {
  const number = `${marks} `;
  const unitColumn = 27 + number.length;
  expectShows(screen, [
    {row: 2, column: 1, text: 'T', color: color.yellow},
    {row: 2, column: 2, text: 'avarat    ', color: color.lightBlue},
    {row: 2, column: 12, text: 'O', color: color.yellow},
    {row: 2, column: 13, text: 'hje     ', color: color.lightBlue},
    {row: 2, column: 21, text: 'Rahat ', color: color.lightBlue},
    {row: 2, column: 27, text: number, color: color.lightBlue},
    {row: 2, column: unitColumn, text: 'mk / 2000 mk', color: color.lightBlue},
  ]);
  assert.equal([...screen.rowText(2)].slice(unitColumn + 11).join('').trim(), '', screen.rowText(2));
}

function loadScreens() {
  try {
    return JSON.parse(fs.readFileSync(kScreensFile, 'utf8'));
  } catch (error) {
    throw new Error(`cannot read the screen tables ${kScreensFile} (${error.message}): ` +
      'build them with `cmake --build build-test --target screen_spans`, as make test-web does');
  }
}

async function awaitHome(game, marks) {
  const money = `Rahat ${marks} mk / 2000 mk`;
  const screen = await game.waitFor(`home screen with ${money}`, (s) =>
    s.hasText(2, 21, money) && s.hasText(10, 1, 'Olet kotonasi. Mitä teet?') && s.editsLineAt(24, 1));
  homeStatusLine(screen, marks);
  return screen;
}

async function startGame(game, name) {
  await reachMainMenu(game, name);
  await game.type('1\r');
  return awaitHome(game, 0);
}

// The screen tables are read when a test first asks for them, so that the
// figures (bench/web_figures.js), which check no screen tables, need no
// test build.
let screens = null;
module.exports = {
  get screens() {
    if (!screens) screens = loadScreens();
    return screens;
  },
  Session, color, kPalette, expectShows, expectBlankRows, expectHeaderBar, reachTitle, reachNamePrompt, reachMainMenu,
  startGame, awaitHome, kWait,
};
