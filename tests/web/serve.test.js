// The page's server (scripts/serve-web, what make serve runs) as a hostile
// page or client would try it: raw requests over a socket, each answered
// with its status, and after each the server still serves the page. No
// browser: a folder of its own, with symbolic links out of it.
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {serve} = require('../../scripts/serve-web');

const kScript = path.resolve(__dirname, '..', '..', 'scripts', 'serve-web');
// The times the tests give a slow client, short so that they cost little.
const kHeadersTimeoutMilliseconds = 1000;
const kIndex = '<!DOCTYPE html><title>page</title>\n';

let scratch;
let folder;
let server;
let port;

before(async () => {
  // scratch/secret.txt beside the folder, scratch/site/ served; links in
  // the folder point out of it and into it.
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'torvo-serve-'));
  folder = path.join(scratch, 'site');
  fs.mkdirSync(path.join(folder, 'sub'), {recursive: true});
  fs.writeFileSync(path.join(folder, 'index.html'), kIndex);
  fs.writeFileSync(path.join(folder, 'torvo.js'), 'var x;\n');
  // Compressed copies as the build writes them beside its files, and one
  // left older than its file, which has changed since.
  fs.writeFileSync(path.join(folder, 'torvo.js.gz'), zlib.gzipSync('var x;\n'));
  fs.writeFileSync(path.join(folder, 'stale.js.gz'), zlib.gzipSync('var old;\n'));
  fs.utimesSync(path.join(folder, 'stale.js.gz'), 1000000, 1000000);
  fs.writeFileSync(path.join(folder, 'stale.js'), 'var now;\n');
  fs.writeFileSync(path.join(folder, 'torvo.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(folder, 'manifest.webmanifest'), '{}\n');
  fs.writeFileSync(path.join(folder, 'icon-192.png'), 'png');
  fs.writeFileSync(path.join(folder, 'sub', 'index.html'), 'sub\n');
  fs.writeFileSync(path.join(scratch, 'secret.txt'), 'secret\n');
  fs.symlinkSync(path.join(scratch, 'secret.txt'), path.join(folder, 'secret.txt'));
  fs.symlinkSync('../secret.txt', path.join(folder, 'relative-secret.txt'));
  fs.symlinkSync(scratch, path.join(folder, 'up'));
  fs.symlinkSync('/etc', path.join(folder, 'etc-link'));
  fs.symlinkSync('torvo.js', path.join(folder, 'alias.js'));
  server = await new Promise((resolve) => {
    serve(folder, 0, resolve, {headersTimeoutMilliseconds: kHeadersTimeoutMilliseconds,
      requestTimeoutMilliseconds: 2 * kHeadersTimeoutMilliseconds, checkingIntervalMilliseconds: 100});
  });
  port = server.address().port;
});

after(() => {
  server.close();
  server.closeAllConnections();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// Sends the bytes on a connection of their own (in pieces, a pause apart,
// when given as a list) and gives back what came before the server closed
// it: the status, the headers by lower-case name, and the body.
function exchange(data, {pauseMilliseconds = 0} = {}) {
  const pieces = Array.isArray(data) ? data : [data];
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    let stopped = false;
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', () => {});
    socket.on('close', () => {
      stopped = true;
      const text = Buffer.concat(chunks).toString('latin1');
      const [head, ...rest] = text.split('\r\n\r\n');
      const [statusLine, ...lines] = head.split('\r\n');
      const match = /^HTTP\/1\.[01] (\d{3})/.exec(statusLine);
      const headers = {};
      for (const line of lines) {
        const colon = line.indexOf(':');
        if (colon > 0) headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
      }
      resolve({status: match ? Number(match[1]) : null, headers, body: rest.join('\r\n\r\n'), raw: text});
    });
    (async () => {
      for (const piece of pieces) {
        if (stopped) return;
        socket.write(piece);
        if (pauseMilliseconds) await new Promise((wake) => setTimeout(wake, pauseMilliseconds));
      }
    })().catch(reject);
  });
}

const request = (target, headers = '', method = 'GET') =>
  `${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\n${headers}Connection: close\r\n\r\n`;

async function expectServesOn(what) {
  const reply = await exchange(request('/'));
  assert.equal(reply.status, 200, `after ${what}: ${reply.raw.slice(0, 200)}`);
  assert.equal(reply.body, kIndex, `after ${what}`);
}

test('hostile requests are each answered with their status, and the server serves on', async () => {
  const cases = [
    // NUL, raw and escaped.
    ['NUL escaped', request('/%00'), 400],
    ['NUL after a name', request('/index.html%00.png'), 400],
    ['NUL raw', request('/a\0b'), 400],
    // Broken and doubled escapes.
    ['a cut escape', request('/%'), 400],
    ['an escape of no hex', request('/%zz'), 400],
    ['a broken UTF-8 escape', request('/%E0'), 400],
    ['an overlong UTF-8 dot', request('/%c0%ae%c0%ae/etc/passwd'), 400],
    ['a doubled escape of dots', request('/%252e%252e/%252e%252e/etc/passwd'), 404],
    ['a doubled escape of NUL', request('/%2500'), 404],
    // Traversal in every spelling.
    ['dots', request('/../../../../etc/passwd'), 400],
    ['a dot', request('/./index.html'), 400],
    ['escaped dots', request('/%2e%2e/%2e%2e/etc/passwd'), 400],
    ['escaped dots in capitals', request('/%2E%2E/%2E%2E/etc/passwd'), 400],
    ['half-escaped dots', request('/.%2e/.%2e/etc/passwd'), 400],
    ['escaped slashes', request('/..%2f..%2f..%2fetc%2fpasswd'), 400],
    ['dots after a name', request('/sub/../../secret.txt'), 400],
    ['dots in the query only', request('/?../../secret.txt'), 200],
    ['backslashes', request('/..\\..\\secret.txt'), 400],
    ['escaped backslashes', request('/..%5c..%5csecret.txt'), 400],
    ['a backslash in a name', request('/index.html%5c'), 400],
    // Absolute paths.
    ['a path of two slashes', request('//etc/passwd'), 404],
    ['an escaped absolute path', request('/%2fetc%2fpasswd'), 404],
    ['the absolute form', request('http://127.0.0.1/etc/passwd'), 404],
    ['the absolute form to the page', request('http://127.0.0.1/index.html'), 200],
    ['a path without its slash', request('etc/passwd'), 400],
    ['a drive letter', request('/C:/Windows/win.ini'), 404],
    // Symbolic links out of the folder, and one within it.
    ['a link to a file outside', request('/secret.txt'), 404],
    ['a relative link to a file outside', request('/relative-secret.txt'), 404],
    ['a link to the folder above', request('/up/secret.txt'), 404],
    ['a link to /etc', request('/etc-link/passwd'), 404],
    ['a link within the folder', request('/alias.js'), 200],
    // Folders and missing files.
    ['a folder with its slash', request('/sub/'), 200],
    ['a folder without it', request('/sub'), 404],
    ['a missing file', request('/torvo.data'), 404],
    // Long addresses and huge headers.
    ['a long name', request('/' + 'a'.repeat(4000)), 404],
    ['a long address', request('/' + 'a/'.repeat(10000)), 431],
    ['a huge header', request('/', `X-Big: ${'b'.repeat(20000)}\r\n`), 431],
    ['many headers', request('/', Array.from({length: 3000}, (_, i) => `X-${i}: ${i}\r\n`).join('')), 431],
    // Odd methods, and bodies.
    ['POST', request('/', 'Content-Length: 2\r\n', 'POST') + 'ab', 405],
    ['PUT', request('/index.html', 'Content-Length: 0\r\n', 'PUT'), 405],
    ['DELETE', request('/index.html', '', 'DELETE'), 405],
    ['OPTIONS *', request('*', '', 'OPTIONS'), 405],
    ['TRACE', request('/', '', 'TRACE'), 405],
    ['CONNECT', 'CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: 127.0.0.1:22\r\n\r\n', 405],
    ['a method no one knows', request('/', '', 'BREW'), 400],
    ['a GET with a body', request('/', 'Content-Length: 5\r\n') + 'hello', 413],
    ['a GET with a chunked body', request('/', 'Transfer-Encoding: chunked\r\n') + '5\r\nhello\r\n0\r\n\r\n', 413],
    // Not http.
    ['garbage', 'GARBAGE\r\n\r\n', 400],
    ['no Host', 'GET / HTTP/1.1\r\nConnection: close\r\n\r\n', 400],
    ['an unknown version', 'GET / HTTP/7.0\r\nHost: x\r\n\r\n', 400],
    ['a bare line feed', 'GET / HTTP/1.1\nHost: x\n\n', 400],
    ['a header without a colon', request('/', 'Broken\r\n'), 400],
  ];
  const problems = [];
  for (const [what, data, status] of cases) {
    const reply = await exchange(data);
    if (reply.status !== status) problems.push(`${what}: ${reply.status}, not ${status}: ${reply.raw.slice(0, 120)}`);
    if (reply.status !== null && reply.status !== 200 && /secret|root:/.test(reply.body)) {
      problems.push(`${what}: ${reply.body}`);
    }
    if (status === 405 && reply.headers.allow !== 'GET, HEAD') problems.push(`${what}: Allow "${reply.headers.allow}"`);
    await expectServesOn(what);
  }
  assert.deepEqual(problems, [], problems.join('\n'));
});

test('a client that sends its headers slowly gets 408, and others are served meanwhile', async () => {
  const pieces = ['GET / HTTP/1.1\r\n', ...Array.from({length: 100}, (_, i) => `X-${i}: ${i}\r\n`), '\r\n'];
  const started = Date.now();
  const slow = exchange(pieces, {pauseMilliseconds: 100});
  await expectServesOn('the start of a slow client');
  const reply = await slow;
  const tookMilliseconds = Date.now() - started;
  assert.equal(reply.status, 408, reply.raw);
  // The whole drip would take ten seconds; the server ends it after the
  // time it gives for headers.
  assert.ok(tookMilliseconds >= kHeadersTimeoutMilliseconds && tookMilliseconds < 9000, `${tookMilliseconds} ms`);
  await expectServesOn('a slow client');
});

test('a client that goes away mid-request or mid-answer leaves the server serving', async () => {
  for (const data of ['GET /index.html HTTP/1.1\r\nHo', request('/torvo.wasm')]) {
    await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => {
        socket.write(data);
        socket.destroy();
        resolve();
      });
    });
  }
  await expectServesOn('clients gone away');
});

test('files go out with their type, length and validators, and an unchanged one as 304', async () => {
  const types = {
    '/': 'text/html; charset=utf-8',
    '/torvo.js': 'text/javascript; charset=utf-8',
    '/torvo.wasm': 'application/wasm',
    '/manifest.webmanifest': 'application/manifest+json',
    '/icon-192.png': 'image/png',
  };
  for (const [target, type] of Object.entries(types)) {
    const reply = await exchange(request(target));
    assert.equal(reply.status, 200, target);
    assert.equal(reply.headers['content-type'], type, target);
    assert.equal(Number(reply.headers['content-length']), Buffer.byteLength(reply.body, 'latin1'), target);
    assert.ok(reply.headers.etag && reply.headers['last-modified'], target);

    const byTag = await exchange(request(target, `If-None-Match: ${reply.headers.etag}\r\n`));
    assert.equal(byTag.status, 304, target);
    assert.equal(byTag.body, '', target);
    const byTagInList = await exchange(request(target, `If-None-Match: "other", W/${reply.headers.etag}\r\n`));
    assert.equal(byTagInList.status, 304, target);
    const byDate = await exchange(request(target, `If-Modified-Since: ${reply.headers['last-modified']}\r\n`));
    assert.equal(byDate.status, 304, target);
    const otherTag = await exchange(request(target, 'If-None-Match: "other"\r\n'));
    assert.equal(otherTag.status, 200, target);
    const olderDate = await exchange(request(target, 'If-Modified-Since: Thu, 01 Jan 1970 00:00:00 GMT\r\n'));
    assert.equal(olderDate.status, 200, target);

    const head = await exchange(request(target, '', 'HEAD'));
    assert.equal(head.status, 200, target);
    assert.equal(head.headers['content-length'], reply.headers['content-length'], target);
    assert.equal(head.body, '', target);
  }
});

test('a client that takes gzip gets a file\'s compressed copy, and caches keep the two forms apart', {timeout: 30000}, async () => {
  // Accept-Encoding as clients send it, and whether the copy goes out.
  const cases = [
    ['gzip', true],
    ['gzip, deflate, br, zstd', true],
    ['br;q=1.0, gzip;q=0.5', true],
    ['x-gzip', true],
    ['*', true],
    ['gzip;q=0', false],
    ['*, gzip;q=0', false],
    ['identity', false],
    ['br', false],
    [null, false],
  ];
  const problems = [];
  const plainReply = await exchange(request('/torvo.js'));
  for (const [accepted, compressed] of cases) {
    const headers = accepted === null ? '' : `Accept-Encoding: ${accepted}\r\n`;
    const reply = await exchange(request('/torvo.js', headers));
    const body = Buffer.from(reply.body, 'latin1');
    const text = compressed ? zlib.gunzipSync(body).toString() : body.toString();
    const seen = {status: reply.status, encoding: reply.headers['content-encoding'] || null, vary: reply.headers.vary,
      type: reply.headers['content-type'], length: Number(reply.headers['content-length']), text};
    const expected = {status: 200, encoding: compressed ? 'gzip' : null, vary: 'Accept-Encoding',
      type: 'text/javascript; charset=utf-8', length: body.length, text: 'var x;\n'};
    if (JSON.stringify(seen) !== JSON.stringify(expected)) problems.push(`${accepted}: ${JSON.stringify(seen)}`);
    // Each form has its own tag, and its tag alone makes it a 304.
    if (compressed === (reply.headers.etag === plainReply.headers.etag)) problems.push(`${accepted}: tag ${reply.headers.etag}`);
    const again = await exchange(request('/torvo.js', `${headers}If-None-Match: ${reply.headers.etag}\r\n`));
    if (again.status !== 304) problems.push(`${accepted}: ${again.status} for its own tag`);
  }
  assert.deepEqual(problems, [], problems.join('\n'));

  // A file without a copy, and one whose copy is older than the file.
  for (const [target, text] of [['/index.html', kIndex], ['/stale.js', 'var now;\n']]) {
    const reply = await exchange(request(target, 'Accept-Encoding: gzip\r\n'));
    assert.deepEqual([reply.status, reply.headers['content-encoding'], reply.headers.vary, reply.body],
      [200, undefined, 'Accept-Encoding', text], target);
  }
  const head = await exchange(request('/torvo.js', 'Accept-Encoding: gzip\r\n', 'HEAD'));
  assert.deepEqual([head.status, head.headers['content-encoding'], Number(head.headers['content-length']), head.body],
    [200, 'gzip', fs.statSync(path.join(folder, 'torvo.js.gz')).size, '']);
});

test('a client that ends its side of the connection after its request still gets the answer', {timeout: 30000}, async () => {
  // As nc -N does: the request, then shutdown(SHUT_WR), then reading on.
  for (const [method, body] of [['GET', kIndex], ['HEAD', '']]) {
    const reply = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => {
        socket.end(`${method} / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n`);
      });
      const chunks = [];
      socket.on('data', (chunk) => chunks.push(chunk));
      socket.on('error', () => {});
      socket.on('close', () => resolve(Buffer.concat(chunks).toString('latin1')));
    });
    assert.match(reply, /^HTTP\/1\.1 200 /, method);
    assert.equal(reply.split('\r\n\r\n')[1], body, method);
  }
  await expectServesOn('half-closed clients');
});

test('the server listens on 127.0.0.1 alone unless given another address', () => {
  assert.equal(server.address().address, '127.0.0.1');
});

// The script as make serve runs it: what it says, and how it ends.
function runScript(args) {
  return childProcess.spawnSync(process.execPath, [kScript, ...args], {encoding: 'utf8', timeout: 10000});
}

test('a port in use or a bad port is one line that says what to do', () => {
  const cases = [
    [[folder, String(port)], new RegExp(`^serve-web: port ${port} is in use; .*make serve PORT=\\d+\\n$`)],
    [[folder, 'abc'], /^serve-web: "abc" is not a port; .*make serve PORT=8001\n$/],
    [[folder, '70000'], /^serve-web: "70000" is not a port; .*make serve PORT=8001\n$/],
    [[folder, '-1'], /^serve-web: "-1" is not a port; .*make serve PORT=8001\n$/],
    [[folder, '8000', '192.0.2.1'], /^serve-web: no network interface here has the address 192\.0\.2\.1; .*\n$/],
    [[path.join(scratch, 'none')], /^serve-web: no index.html in .*; run make web first\n$/],
  ];
  for (const [args, line] of cases) {
    const run = runScript(args);
    assert.equal(run.status, 2, `${args.join(' ')}: ${run.stderr}`);
    assert.match(run.stderr, line, args.join(' '));
    assert.equal(run.stdout, '', args.join(' '));
  }
});
