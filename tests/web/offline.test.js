// The page as an app: installable by Chromium's own check, playable with no
// network once visited, replaced by a new build on the visit after the one
// that finds it, and still small as a server sends it.
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {serve} = require('../../scripts/serve-web');
const {Session, reachTitle, startGame} = require('./support');

const kRoot = path.resolve(__dirname, '..', '..');
const kPageFolder = process.env.TORVO_WEB_DIR || path.join(kRoot, 'build-web');
const kWorkerSource = path.join(kRoot, 'src', 'hosts', 'web', 'service-worker.js');
const kStamp = path.join(kRoot, 'src', 'hosts', 'web', 'stamp_worker.cmake');
const kMostCompressedBytes = 120 * 1024;

let session;
let game;
let scratch;
before(async () => {
  session = await Session.start();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'torvo-offline-'));
});
after(async () => {
  await session.close();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// The width and height in a PNG file's header.
function pngSize(file) {
  const data = fs.readFileSync(file);
  assert.equal(data.toString('latin1', 1, 4), 'PNG', file);
  return [data.readUInt32BE(16), data.readUInt32BE(20)];
}

// A copy of the build in the folder given, with a mark in its page, and
// its worker written again by the build's own step: a build of its own.
function markedBuild(folder, mark) {
  fs.cpSync(kPageFolder, folder, {recursive: true});
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n<meta name="torvo-build" content="${mark}">`));
  const files = /var kFiles = \[(.*)\];/.exec(fs.readFileSync(path.join(kPageFolder, 'service-worker.js'), 'utf8'))[1]
    .split(',').map((name) => name.trim().replace(/'/g, '')).map((name) => (name === './' ? 'index.html' : name));
  childProcess.execFileSync('cmake', [`-DPAGE=${folder}`, `-DSOURCE=${kWorkerSource}`, `-DFILES=${files.join(';')}`,
    '-P', kStamp]);
}

const workerVersion = (folder) =>
  /var kVersion = '([0-9a-f]+)';/.exec(fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8'))[1];

// The names of the page's caches, as the page sees them.
const cacheNames = () => game.page.evaluate(() => caches.keys());

async function stopServer() {
  await new Promise((resolve) => {
    session.server.close(resolve);
    session.server.closeAllConnections();
  });
}

test('Chromium counts the page installable, with the logo as its icons', async () => {
  game = await session.open();
  await reachTitle(game);
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const client = await game.client();
  const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const {errors, data} = await client.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Torvo');
  assert.equal(manifest.background_color, '#000000');
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
  assert.equal(manifest.orientation, 'any');
  for (const icon of manifest.icons) {
    const side = Number(icon.sizes.split('x')[0]);
    assert.deepEqual(pngSize(path.join(kPageFolder, icon.src)), [side, side], icon.src);
  }
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
  game.expectNoProblems();
});

test('once visited, the page loads and plays to the home screen with no network', async () => {
  assert.deepEqual(await cacheNames(), [`torvo-${workerVersion(kPageFolder)}@${session.url}`]);
  await stopServer();
  const client = await game.client();
  await client.send('Network.enable');
  await client.send('Network.emulateNetworkConditions',
    {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await game.page.reload({waitUntil: 'load'});
  await startGame(game, 'Ville');
  game.expectNoProblems();
  await client.send('Network.emulateNetworkConditions',
    {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
});

test('a new build served replaces the old page on the visit after the one that finds it', async () => {
  // The same build with a mark in its page, and its worker written again
  // by the build's own step.
  const folder = path.join(scratch, 'new-build');
  markedBuild(folder, 'new');
  const newVersion = workerVersion(folder);
  assert.notEqual(newVersion, workerVersion(kPageFolder));

  const port = new URL(session.url).port;
  session.server = await new Promise((resolve) => { serve(folder, Number(port), resolve); });
  const isNew = () => game.page.evaluate(() => document.querySelector('meta[name="torvo-build"]') !== null);

  // The game played offline is kept and would continue at the home screen:
  // these visits start afresh, at the title.
  await game.page.evaluate(() => localStorage.removeItem('torvo-log'));
  // The first visit still plays the old page, whole, while the new worker
  // fetches the new one and then drops the old cache.
  await game.page.reload({waitUntil: 'load'});
  assert.equal(await isNew(), false);
  await reachTitle(game);
  await game.page.waitForFunction((name) => caches.keys().then((names) => names.length === 1 && names[0] === name),
    {}, `torvo-${newVersion}@${session.url}`);

  await game.page.reload({waitUntil: 'load'});
  assert.equal(await isNew(), true);
  await reachTitle(game);
  game.expectNoProblems();
  await game.close();
});

test('two copies of the page on one site, of two builds, each keep their own files offline', {timeout: 120000}, async () => {
  // The site: the build under /old/, another build under /new/.
  const site = path.join(scratch, 'site');
  fs.mkdirSync(site);
  fs.cpSync(kPageFolder, path.join(site, 'old'), {recursive: true});
  markedBuild(path.join(site, 'new'), 'new');
  const server = await new Promise((resolve) => { serve(site, 0, resolve); });
  const base = `http://127.0.0.1:${server.address().port}/`;
  // The copies share the site's kept game, which one tab at a time
  // plays: each is visited in a tab of its own, one after the other.
  for (const copy of ['old', 'new']) {
    const played = await session.open({page: await session.browser.newPage(), query: `${copy}/`, base});
    await reachTitle(played);
    await played.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await played.close();
  }
  await new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  // With the server gone, each copy starts again from its own files.
  let names = null;
  for (const [copy, mark] of [['old', false], ['new', true]]) {
    const played = await session.open({page: await session.browser.newPage(), query: `${copy}/`, base});
    await reachTitle(played);
    assert.equal(await played.page.evaluate(() => document.querySelector('meta[name="torvo-build"]') !== null), mark);
    played.expectNoProblems();
    names = await played.page.evaluate(() => caches.keys());
    await played.close();
  }
  assert.deepEqual(names.sort(), [`torvo-${workerVersion(kPageFolder)}@${base}old/`,
    `torvo-${workerVersion(path.join(site, 'new'))}@${base}new/`].sort());
});

test('the page with its worker, manifest and icons comes to 120 KiB at most as the server sends it', () => {
  // Each file but the icons (compressed already) has its copy made with
  // gzip -9 beside it, the same bytes, and that copy is what goes out.
  const names = fs.readdirSync(kPageFolder).filter((name) => !name.endsWith('.gz'));
  const sizes = names.map((name) => {
    const file = path.join(kPageFolder, name);
    if (name.endsWith('.png')) return [name, fs.statSync(file).size];
    const copy = fs.readFileSync(file + '.gz');
    assert.ok(zlib.gunzipSync(copy).equals(fs.readFileSync(file)), `${name}.gz is not ${name}`);
    return [name, copy.length];
  });
  const total = sizes.reduce((sum, [, bytes]) => sum + bytes, 0);
  assert.ok(sizes.some(([name]) => name === 'service-worker.js'), sizes.join(' '));
  assert.ok(total <= kMostCompressedBytes, `${total} bytes: ${sizes.join(' ')}`);
});
