#!/usr/bin/env node
// The web page's figures, measured in headless Chromium and written as a
// section of BENCHMARKS.md (replacing the section a run before wrote):
//   node bench/web_figures.js [--out BENCHMARKS.md]
// Each figure of the game is taken side by side with a minimal page in the
// same run and the same browser: a page of the same size class that paints
// one canvas frame, and a page that paints a typed key onto a canvas.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {Session, reachTitle, reachNamePrompt, startGame} = require('../tests/web/support');
const {serve} = require('../scripts/serve-web');

const kRoot = path.resolve(__dirname, '..');
const kPageFolder = process.env.TORVO_WEB_DIR || path.join(kRoot, 'build-web');
const kLoadRounds = 25;
const kKeyRounds = 26;
const kIdleSeconds = 10;

// Counts, in the page, every upload to a canvas and every keydown, on the
// clock that starts at the navigation, and the frame painted after each
// upload: the next animation frame, and the end of that frame's work on
// the page's thread (its style, layout and paint, which run after the
// frame's callbacks; a message posted from the callback comes after them).
function instrument() {
  window.__bench = {uploads: [], painted: [], keys: []};
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    const result = put.apply(this, arguments);
    const at = performance.now();
    window.__bench.uploads.push(at);
    requestAnimationFrame(() => {
      const frame = performance.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.__bench.painted.push({upload: at, frame, done: performance.now()});
      channel.port2.postMessage(null);
    });
    return result;
  };
  window.addEventListener('keydown', (event) => window.__bench.keys.push(event.timeStamp), true);
}

// The reference pages, written into a scratch folder.
function writeReferences(folder) {
  const jsBytes = fs.statSync(path.join(kPageFolder, 'torvo.js')).size;
  const paint = `
var canvas = document.getElementById('screen');
var context = canvas.getContext('2d', {alpha: false, desynchronized: true});
var image = context.createImageData(720, 400);
for (var i = 3; i < image.data.length; i += 4) image.data[i] = 255;
function paintCell(x, y) {
  for (var row = 0; row < 16; ++row) for (var column = 0; column < 9; ++column) {
    var at = ((y + row) * 720 + x + column) * 4;
    image.data[at] = image.data[at + 1] = image.data[at + 2] = (row + column) % 2 ? 170 : 0;
  }
  context.putImageData(image, 0, 0, x, y, 9, 16);
}
`;
  const html = (script) => `<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="icon" href="data:,">
<style>html,body{margin:0;background:#000}canvas{image-rendering:pixelated}</style></head>
<body><canvas id="screen" width="720" height="400"></canvas><script src="${script}"></script></body></html>`;
  // As many bytes of script as the game's, and a WebAssembly module of the
  // game's size (the game's own bytes) compiled, but not run, before the
  // one frame is painted.
  const load = `${paint}
WebAssembly.compileStreaming(fetch('module.wasm')).then(function () {
  context.putImageData(image, 0, 0);
});
`;
  fs.writeFileSync(path.join(folder, 'load.html'), html('load.js'));
  fs.writeFileSync(path.join(folder, 'load.js'), load + '//' + 'x'.repeat(Math.max(0, jsBytes - load.length - 3)) + '\n');
  fs.copyFileSync(path.join(kPageFolder, 'torvo.wasm'), path.join(folder, 'module.wasm'));
  const echo = `${paint}
context.putImageData(image, 0, 0);
var column = 0;
document.addEventListener('keydown', function (event) {
  if (event.key.length === 1 || event.key === 'Enter') { paintCell(column * 9, 160); column = (column + 1) % 80; }
});
`;
  fs.writeFileSync(path.join(folder, 'echo.html'), html('echo.js'));
  fs.writeFileSync(path.join(folder, 'echo.js'), echo);
  // The least a blinking cursor on a canvas costs: two rows of a cell
  // drawn and cleared at the VGA's pace.
  const blink = `${paint}
context.putImageData(image, 0, 0);
var shown = false;
function toggle() {
  shown = !shown;
  for (var x = 0; x < 9; ++x) for (var y = 13; y < 15; ++y) {
    var at = ((160 + y) * 720 + x) * 4;
    image.data[at] = image.data[at + 1] = image.data[at + 2] = shown ? 170 : 0;
  }
  context.putImageData(image, 0, 0, 0, 160, 9, 16);
  setTimeout(toggle, 114);
}
setTimeout(toggle, 114);
`;
  fs.writeFileSync(path.join(folder, 'blink.html'), html('blink.js'));
  fs.writeFileSync(path.join(folder, 'blink.js'), blink);
  // The other way to blink a cursor: a layer over the canvas whose opacity
  // the browser animates. It runs nothing on the page's thread, but the
  // browser composes every frame while it runs.
  const layer = `${paint}
context.putImageData(image, 0, 0);
document.getElementById('cursor').animate(
  [{opacity: 1, offset: 0}, {opacity: 1, offset: 0.5}, {opacity: 0, offset: 0.5}, {opacity: 0, offset: 1}],
  {duration: 2 * 8 * 800 * 449 / 25175, iterations: Infinity});
`;
  fs.writeFileSync(path.join(folder, 'layer.html'), html('layer.js').replace('<script', `<div id="cursor"
style="position:absolute;left:0;top:173px;width:8px;height:2px;background:#aaa"></div><script`));
  fs.writeFileSync(path.join(folder, 'layer.js'), layer);
}

// The processor time of the browser and all of its processes so far, in
// seconds, from /proc.
function browserSeconds(browser) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = fields[1];
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({pid: entry, ticks: Number(fields[11]) + Number(fields[12])});
    } catch {
      // The process ended while the list was read.
    }
  }
  let ticks = 0;
  const pending = [String(browser.process().pid)];
  while (pending.length) {
    for (const child of children.get(pending.pop()) || []) {
      ticks += child.ticks;
      pending.push(child.pid);
    }
  }
  const own = fs.readFileSync(`/proc/${browser.process().pid}/stat`, 'utf8');
  const fields = own.slice(own.lastIndexOf(')') + 2).split(' ');
  return (ticks + Number(fields[11]) + Number(fields[12])) / kClockTicks;
}
const kClockTicks = 100;

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const ms = (value) => value.toFixed(value < 10 ? 2 : 1);

async function bench(session, page) {
  return page.evaluate(() => window.__bench);
}

// Navigation to the complete title screen: the upload after which the
// title stands whole (the last before the game waits for a key).
async function loadTimes(session, referenceUrl) {
  const game = [];
  const reference = [];
  for (let round = 0; round < kLoadRounds; ++round) {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(instrument);
    const played = await session.open({page});
    // The screen is read only once the page has uploaded: each read takes
    // the page's thread for some milliseconds, and a read while the game
    // still starts would be timed as the game's own (the page's load event
    // comes before the program runs). The reference page is not read.
    await page.waitForFunction(() => window.__bench.uploads.length >= 1);
    await reachTitle(played);
    const figures = await bench(session, page);
    game.push(figures.uploads[figures.uploads.length - 1]);
    await page.close();

    const other = await session.browser.newPage();
    await other.evaluateOnNewDocument(instrument);
    await other.goto(referenceUrl, {waitUntil: 'load'});
    await other.waitForFunction(() => window.__bench.uploads.length >= 1);
    reference.push((await bench(session, other)).uploads[0]);
    await other.close();
  }
  return {game, reference};
}

// From each key's event to the upload it causes and to the frame painted
// after that upload.
function keyLatencies(figures, fromKey) {
  const upload = [];
  const frame = [];
  const painted = [];
  for (const key of figures.keys.slice(fromKey)) {
    const next = figures.painted.find((entry) => entry.upload >= key);
    if (!next) continue;
    upload.push(next.upload - key);
    frame.push(next.frame - key);
    painted.push(next.done - key);
  }
  return {upload, frame, painted};
}

// One timed key, sent alike to the game and to the echo page: after a
// settling pause (so that no earlier frame or read of the screen is still
// on its way), the key, then the wait until a frame has been painted for it.
const kSettleMilliseconds = 60;
async function timedKey(page, send) {
  await new Promise((resolve) => setTimeout(resolve, kSettleMilliseconds));
  const count = (await bench(null, page)).painted.length;
  await send();
  await page.waitForFunction((n) => window.__bench.painted.length > n, {}, count);
}

async function keyTimes(session, echoUrl) {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  const game = await session.open({page});
  await reachNamePrompt(game);
  // Characters typed into the name line, one at a time, each waited for.
  let from = (await bench(session, page)).keys.length;
  const letters = 'abcdefghijklmnopqrstuvwxyz'.slice(0, kKeyRounds);
  for (const letter of letters) await timedKey(page, () => game.type(letter));
  await game.awaitText(11, 25, letters);
  const characters = keyLatencies(await bench(session, page), from);
  for (let i = 0; i < letters.length; ++i) await game.press('Backspace');
  await game.awaitLine(11, 25, ' '.repeat(letters.length), 11, 25);
  await game.type('Ville\r');
  await game.awaitText(13, 25, 'Sinun nimesi on Ville.');
  await game.type(' ');
  await game.awaitLine(10, 33, 'Aloita peli', 16, 30);
  await game.type('1');
  await game.awaitLine(16, 30, '1', 16, 31);
  // Enter that brings a new screen: the kitchen note from home, and back.
  const enters = {upload: [], frame: [], painted: []};
  await game.press('Enter');
  await game.waitFor('home', (s) => s.hasText(10, 1, 'Olet kotonasi. Mitä teet?') && s.editsLineAt(24, 1));
  for (let round = 0; round < kKeyRounds; ++round) {
    await game.type('4');
    await game.awaitLine(24, 1, '4', 24, 2);
    from = (await bench(session, page)).keys.length;
    await timedKey(page, () => game.press('Enter'));
    await game.awaitText(11, 1, 'Terveisin isä.');
    const latency = keyLatencies(await bench(session, page), from);
    enters.upload.push(latency.upload[0]);
    enters.frame.push(latency.frame[0]);
    enters.painted.push(latency.painted[0]);
    await game.type(' ');
    await game.waitFor('home', (s) => s.hasText(10, 1, 'Olet kotonasi. Mitä teet?') && s.editsLineAt(24, 1));
  }
  await page.close();

  const reference = await echoTimes(session, echoUrl);
  return {characters, enters, reference};
}

async function echoTimes(session, url) {
  const echo = await session.browser.newPage();
  await echo.evaluateOnNewDocument(instrument);
  await echo.goto(url, {waitUntil: 'load'});
  const client = await echo.createCDPSession();
  for (let round = 0; round < kKeyRounds; ++round) {
    await timedKey(echo, async () => {
      await client.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'a', text: 'a'});
      await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'a'});
    });
  }
  const latencies = keyLatencies(await bench(session, echo), 0);
  await echo.close();
  return latencies;
}

// Over the idle seconds: the page's main-thread task time, from the
// browser's own counter, and the processor time of the whole browser, as
// shares of the time.
async function idleShare(session, page) {
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const taskSeconds = async () =>
    (await client.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const browserBefore = browserSeconds(session.browser);
  const start = Date.now();
  await new Promise((resolve) => setTimeout(resolve, kIdleSeconds * 1000));
  const seconds = (Date.now() - start) / 1000;
  const browser = (browserSeconds(session.browser) - browserBefore) / seconds * 100;
  const after = await taskSeconds();
  return {main: (after - before) / seconds * 100, browser};
}

async function idleTimes(session, referenceBase) {
  const page = await session.browser.newPage();
  const game = await session.open({page});
  await reachTitle(game);
  const title = await idleShare(session, page);
  await game.type(' ');
  await game.awaitLine(10, 25, 'Mikä sinun nimesi on?', 11, 25);
  const line = await idleShare(session, page);
  await page.close();
  const reference = async (name) => {
    const other = await session.browser.newPage();
    await other.goto(referenceBase + name, {waitUntil: 'load'});
    const share = await idleShare(session, other);
    await other.close();
    return share;
  };
  return {title, line, blink: await reference('blink.html'), layer: await reference('layer.html')};
}

// Each file as the server sends it: its compressed copy beside it where
// the build made one (gzip -9), the icons as they are.
function compressedSizes() {
  return fs.readdirSync(kPageFolder).filter((name) => !name.endsWith('.gz')).sort().map((name) => {
    const file = path.join(kPageFolder, name);
    const bytes = fs.readFileSync(file);
    const copy = fs.existsSync(file + '.gz') ? fs.readFileSync(file + '.gz') : null;
    return {name, bytes: bytes.length, compressed: copy ? copy.length : zlib.gzipSync(bytes, {level: 9}).length};
  });
}

// A game as the page keeps it: the title, the name, then the kitchen note
// and home again, a key every quarter of a second, and a line being typed
// at the end; thirty minutes of keys unless told how many.
function keptLog(keys = 0) {
  const lines = ['torvo-log 2 rules 1 start 12:00:00.00 lang fi'];
  let moment = 1000;
  const key = (name) => { lines.push(`${moment} ${name}`); moment += 250; };
  ['Space', 'V', 'i', 'l', 'l', 'e', 'Enter', 'Space', '1', 'Enter'].forEach(key);
  while (keys ? lines.length + 2 < keys : moment < 30 * 60 * 1000) ['4', 'Enter', 'Space'].forEach(key);
  ['Ä', 'i'].forEach(key);
  return {text: lines.join('\n') + '\n', keys: lines.length - 1};
}
const kLongGameKeys = 100000;

// Navigation to the complete screen of a game continued from the page's
// storage: the first upload, for nothing is shown while the log replays.
async function continueTimes(session, keys = 0) {
  const log = keptLog(keys);
  const times = [];
  for (let round = 0; round < kLoadRounds; ++round) {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(instrument);
    const played = await session.open({page});
    await reachTitle(played);
    // Stored as the page stores it, in pieces of whole lines.
    await page.evaluate(() => localStorage.removeItem('torvo-log'));
    await page.evaluate((text) => text.match(/(?:[^\n]*\n){1,80}/g).forEach((piece, i) =>
      localStorage.setItem(i ? `torvo-log.${i}` : 'torvo-log', piece)), log.text);
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => window.__bench.uploads.length >= 1);
    times.push((await bench(session, page)).uploads[0]);
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
  return {times, keys: log.keys};
}

// What keeping a key costs the page, from the first key of a game to the
// hundred-thousandth: each key's line handed to the page's keeping as the
// game hands it, timed a thousand keys at a time (the page's clock is too
// coarse for one), over the same storage the game uses.
const kKeepBlock = 1000;
const kKeepRounds = 5;
async function keepingTimes(session) {
  const rounds = [];
  for (let round = 0; round < kKeepRounds; ++round) {
    const page = await session.browser.newPage();
    const played = await session.open({page});
    await reachTitle(played);
    rounds.push(await page.evaluate((keys, block) => {
      const perKey = [];
      let moment = 1000;
      for (let done = 0; done < keys; done += block) {
        const lines = [];
        for (let i = 0; i < block; ++i, moment += 250) lines.push(`${moment} ${'abcdefghij'[i % 10]}\n`);
        const start = performance.now();
        for (const line of lines) torvoKeeping.append(line);
        perKey.push((performance.now() - start) / block * 1000);
      }
      localStorage.clear();
      return perKey;
    }, kLongGameKeys, kKeepBlock));
    await page.close();
  }
  // The median over the rounds of each block of keys.
  const at = (block) => median(rounds.map((perKey) => perKey[block]));
  return {first: at(0), thirtyMinutes: at(Math.floor(keptLog().keys / kKeepBlock)), last: at(kLongGameKeys / kKeepBlock - 1)};
}

function verdict(met) { return met ? 'met' : 'not met'; }

async function main() {
  const out = process.argv.includes('--out') ? process.argv[process.argv.indexOf('--out') + 1] : null;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'torvo-web-bench-'));
  writeReferences(scratch);
  const referenceServer = await new Promise((resolve) => { serve(scratch, 0, resolve); });
  const referenceBase = `http://127.0.0.1:${referenceServer.address().port}/`;
  const session = await Session.start();
  try {
    const version = await session.browser.version();
    const sizes = compressedSizes();
    const total = sizes.reduce((sum, file) => sum + file.compressed, 0);
    const loads = await loadTimes(session, referenceBase + 'load.html');
    const keys = await keyTimes(session, referenceBase + 'echo.html');
    const idle = await idleTimes(session, referenceBase);
    const continued = await continueTimes(session);
    const continuedLong = await continueTimes(session, kLongGameKeys);
    const keeping = await keepingTimes(session);

    const load = median(loads.game);
    const loadReference = median(loads.reference);
    // The painted frame is the figure: the end of the page's work for the
    // animation frame after the upload that a key causes, so that what the
    // page does in that frame (its text mirror) counts. The upload's time
    // and the frame's start are given beside it.
    const character = median(keys.characters.painted);
    const enter = median(keys.enters.painted);
    const echo = median(keys.reference.painted);
    const continuing = median(continued.times);
    const continuingLong = median(continuedLong.times);
    const us = (value) => `${value.toFixed(1)} µs`;
    const keepingSpread = Math.max(keeping.thirtyMinutes, keeping.last) / keeping.first;
    const rows = [
      ['7. bytes sent',
        `${(total / 1024).toFixed(1)} KiB ` +
          `(${sizes.map((f) => `${f.name} ${(f.compressed / 1024).toFixed(1)}`).join(', ')})`,
        '≤ 120 KiB', verdict(total <= 120 * 1024),
        'every file of build-web/ compressed with gzip -9, as make serve sends it ' +
          '(the copy beside it that make web compresses)'],
      ['8. load', `median ${ms(load)} ms, minimal page ${ms(loadReference)} ms (${(load / loadReference).toFixed(2)}×)`,
        '≤ 1.5× the minimal page', verdict(load <= 1.5 * loadReference),
        `from the navigation to the upload that completes the title screen, over http from 127.0.0.1, ` +
          `${kLoadRounds} loads each, interleaved; the minimal page loads a script as large and compiles ` +
          `a WebAssembly module as large (the game's own, not run), then uploads one 720×400 frame`],
      ['9. key → frame',
        `character ${ms(character)} ms (${(character / echo).toFixed(2)}×), ` +
          `Enter to a new screen ${ms(enter)} ms (${(enter / echo).toFixed(2)}×); echo page ${ms(echo)} ms`,
        '≤ 1.3× the echo page', verdict(character <= 1.3 * echo && enter <= 1.3 * echo),
        `medians from the keydown's time stamp to the end of the page's work (style, layout and paint ` +
          `included) for the animation frame after the canvas upload that the key causes, ${kKeyRounds} keys ` +
          `each, the same driver, each key after a pause of ${kSettleMilliseconds} ms; the echo page uploads a ` +
          `cell for each key; to the upload alone: character ${ms(median(keys.characters.upload))} ms, ` +
          `Enter ${ms(median(keys.enters.upload))} ms, echo ${ms(median(keys.reference.upload))} ms; to the ` +
          `start of the frame: character ${ms(median(keys.characters.frame))} ms, ` +
          `Enter ${ms(median(keys.enters.frame))} ms, echo ${ms(median(keys.reference.frame))} ms`],
      ['10. idle',
        `title ${idle.title.main.toFixed(4)}%, line ${idle.line.main.toFixed(4)}%; ` +
          `a blinking cell alone ${idle.blink.main.toFixed(4)}%, a blinking layer ${idle.layer.main.toFixed(4)}%`,
        '≤ 0.1% of the time', verdict(idle.title.main <= 0.1 && idle.line.main <= 0.1),
        `main-thread task time (the DevTools protocol's TaskDuration) over ${kIdleSeconds} s at the title ` +
          `screen and at the name line, whose cursor blinks in a layer over the canvas that the browser ` +
          `animates; beside them a minimal page that blinks one cell of a canvas at the same pace, and one ` +
          `that blinks a layer over the canvas by a CSS animation instead; the processor time of all of the ` +
          `browser's processes meanwhile, in shares of one core: title ${idle.title.browser.toFixed(2)}%, ` +
          `line ${idle.line.browser.toFixed(2)}%, blinking cell ${idle.blink.browser.toFixed(2)}%, blinking layer ${idle.layer.browser.toFixed(2)}%`],
      ['11. a kept game continued', `median ${ms(continuing)} ms to the continued screen, ${ms(continuing - load)} ms more than the title of a new game`,
        '≤ 100 ms more than a new game', verdict(continuing - load <= 100),
        `a game of 30 minutes' keys (${continued.keys} keys) stored in the page, from the navigation of its ` +
          `reload to the first upload, which shows the screen where the game was; ${kLoadRounds} reloads; ` +
          `against figure 8's load of a new game`],
      ['12. a key kept',
        `first keys ${us(keeping.first)}, at 30 minutes ${us(keeping.thirtyMinutes)}, ` +
          `at the ${kLongGameKeys}th key ${us(keeping.last)} a key (${keepingSpread.toFixed(2)}×)`,
        'no more than 10% above the first keys', verdict(keepingSpread <= 1.1),
        `the page's keeping of each key's line in its local storage (a rewrite of the log's last piece), ` +
          `timed over blocks of ${kKeepBlock} keys: the first block, the block of the ${keptLog().keys}th key ` +
          `(a game of 30 minutes) and the block of the ${kLongGameKeys}th, against the dearer of the last two; ` +
          `medians of ${kKeepRounds} games; the first block's figure holds the script's first runs too`],
      ['13. a long kept game continued',
        `median ${ms(continuingLong)} ms to the continued screen, ` +
          `${ms(continuingLong - load)} ms more than the title of a new game`,
        '≤ 100 ms more than a new game', verdict(continuingLong - load <= 100),
        `as figure 11, a game of ${continuedLong.keys} keys ` +
          `(${Math.round(continuedLong.keys / 4 / 3600)} hours of figure 11's keys: a new screen every one and a half keys)`],
    ];
    const section = [
      '## The web page',
      '',
      `Written by \`make bench\` (bench/web_figures.js) in ${version}, headless, on the machine above, after the terminal's figures.`,
      '',
      '| figure | measured | goal | verdict | how |',
      '|---|---|---|---|---|',
      ...rows.map((row) => `| ${row.join(' | ')} |`),
      '',
    ].join('\n');
    console.log(section);
    if (out) {
      const before = fs.existsSync(out) ? fs.readFileSync(out, 'utf8') : '';
      const start = before.indexOf('## The web page');
      let kept = before;
      if (start >= 0) {
        const next = before.indexOf('\n## ', start + 1);
        kept = before.slice(0, start) + (next >= 0 ? before.slice(next + 1) : '');
      }
      fs.writeFileSync(out, kept.replace(/\n*$/, '\n\n') + section);
    }
  } finally {
    await session.close();
    referenceServer.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
