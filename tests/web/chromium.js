'use strict';
// The web build in headless Chromium as a phone: a 390 x 844 touch screen at device pixel ratio
// 3. Used by run.sh (checks) and bench.sh (figures):
//   node chromium.js test  SITE TRACE OUT    the page's checks; screenshots into OUT
//   node chromium.js bench SITE              the page's figures, one "name: value" a line
// TRACE is the QA bot's touches on the first level (tessel-pointer-trace), replayed here.
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const PHONE = { width: 390, height: 844, scale: 3 };
const CANVAS_WIDTH = 1080;  // the game's canvas units across the screen
const FRAME = 1 / 30;       // the headless game's frame, in seconds, for the trace's timing

function fail(message) {
  console.error('web-test: ' + message);
  process.exit(1);
}

// A plain static server for the site, on one port for the whole run (the service worker
// belongs to the origin).
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.css': 'text/css', '.png': 'image/png', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
                '.data': 'application/octet-stream' };
function serve(root, port) {
  const sockets = new Set();
  const server = http.createServer(function (req, res) {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const file = path.join(path.resolve(root), path.normalize(url === "/" ? "index.html" : url));
    if (!file.startsWith(path.resolve(root))) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, function (error, data) {
      if (error) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(data);
    });
  });
  server.on('connection', function (s) {
    sockets.add(s);
    s.on('close', function () { sockets.delete(s); });
  });
  return new Promise(function (resolve) {
    server.listen(port || 0, '127.0.0.1', function () {
      resolve({
        port: server.address().port,
        stop: function () {
          for (const s of sockets) s.destroy();
          return new Promise(function (done) { server.close(done); });
        },
      });
    });
  });
}

async function launch() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  return chromium.launch({ executablePath: executablePath, args: args });
}

async function phone(browser) {
  return browser.newContext({ viewport: { width: PHONE.width, height: PHONE.height },
                              deviceScaleFactor: PHONE.scale, isMobile: true, hasTouch: true });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitReady(page) {
  await page.waitForFunction(() => window.Module && Module.tessel && Module.tessel.readyAt,
                             null, { timeout: 30000 });
  return page.evaluate(() => Module.tessel.readyAt);
}

async function screenText(page) {
  return page.evaluate(() => Module.tessel.screenText());
}

// Where the screen shows a text, in page pixels; null when it does not.
async function findText(page, text) {
  for (const line of (await screenText(page)).split('\n')) {
    const [run, x, y] = line.split('\t');
    if (run === text) return toPage(+x, +y);
  }
  return null;
}

async function tapText(page, text) {
  const at = await findText(page, text);
  if (!at) fail('no "' + text + '" to tap; the screen says: ' + JSON.stringify(await screenText(page)));
  await page.touchscreen.tap(at.x, at.y);
}

// From the main screen to the first world's second level, as a player goes on.
async function goOnToLevel2(page, what) {
  await waitText(page, 'Classic', 'the main screen ' + what);
  await waitIdle(page, 500).catch(() => {});
  await tapText(page, 'Classic');
  await waitText(page, 'First Steps', 'the worlds ' + what);
  await waitIdle(page, 500).catch(() => {});
  await tapText(page, 'First Steps');
  await page.waitForFunction(() => Module.tessel.screenText().split('\n')
                                     .some((l) => l.split('\t')[0] === '02'), null,
                             { timeout: 10000 });
  await waitIdle(page, 500).catch(() => {});
  await tapText(page, '02');
  await waitText(page, 'Level 2', 'level 2 ' + what);
}

async function waitText(page, fragment, what, timeout) {
  const end = Date.now() + (timeout || 15000);
  while (Date.now() < end) {
    if ((await screenText(page)).includes(fragment)) return;
    await sleep(100);
  }
  fail(what + ': "' + fragment + '" never showed; the screen says: ' +
       JSON.stringify(await screenText(page)));
}

// Until the page has drawn nothing new for `quiet` ms.
async function waitIdle(page, quiet) {
  let last = -1;
  let since = Date.now();
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    const frames = await page.evaluate(() => Module.tessel.framesDrawn);
    if (frames !== last) {
      last = frames;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return frames;
    }
    await sleep(100);
  }
  fail('the page never came to rest');
}

// The game's canvas units (y up) as CSS pixels of the page (y down).
function toPage(x, y) {
  const k = PHONE.width / CANVAS_WIDTH;
  return { x: x * k, y: PHONE.height - y * k };
}

function readTrace(file) {
  const samples = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^(\d+) (move|down|up|leave) (-?[\d.]+) (-?[\d.]+)$/.exec(line.trim());
    if (m) samples.push({ frame: +m[1], type: m[2], x: +m[3], y: +m[4] });
  }
  if (!samples.length) fail('the pointer trace ' + file + ' is empty');
  return samples;
}

// The bot's touches, at the pace it made them: one touch point, as a finger.
async function replay(page, cdp, samples) {
  let frame = samples[0].frame;
  let down = false;
  for (const s of samples) {
    if (s.frame > frame) await sleep((s.frame - frame) * FRAME * 1000);
    frame = s.frame;
    const p = toPage(s.x, s.y);
    const point = [{ x: p.x, y: p.y, id: 1 }];
    if (s.type === 'down') {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
      down = true;
    } else if (s.type === 'move' && down) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point });
    } else if (s.type === 'up' && down) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      down = false;
    }
  }
}

// The touches of one tap (a down and an up in one frame) and of everything after it.
function splitAtFirstTap(samples) {
  const i = samples.findIndex((s) => s.type === 'down');
  if (i < 0) fail('the trace has no tap');
  const tap = samples[i];
  const rest = samples.slice(i + 1).filter((s) => s.frame > tap.frame);
  return { tap: tap, rest: rest };
}

async function waitWritten(page) {
  await page.waitForFunction(() => !Module.tessel.pendingWrites(), null, { timeout: 10000 });
}

async function test(site, traceFile, out) {
  const samples = readTrace(traceFile);
  const { rest } = splitAtFirstTap(samples);  // the bot's own consent tap is made by name here
  let server = await serve(site);
  const port = server.port;
  const url = 'http://127.0.0.1:' + port + '/';
  const browser = await launch();
  const context = await phone(browser);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  fs.mkdirSync(out, { recursive: true });

  console.log('web-test: the page loads as a 390 x 844 phone at pixel ratio 3');
  await page.goto(url);
  await waitReady(page);
  await waitText(page, 'Accept and play', 'the consent panel');
  await waitIdle(page, 1500);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height };
  });
  if (canvas.x !== 0 || canvas.y !== 0 || canvas.w !== PHONE.width || canvas.h !== PHONE.height)
    fail('the canvas does not fill the screen: ' + JSON.stringify(canvas));
  if (canvas.pw !== PHONE.width * PHONE.scale || canvas.ph !== PHONE.height * PHONE.scale)
    fail('the canvas is not drawn at the device\'s pixels: ' + JSON.stringify(canvas));
  await page.screenshot({ path: path.join(out, 'start.png') });
  if (errors.length) fail('console errors while loading: ' + errors.join(' | '));

  console.log('web-test: an idle page draws no frames for 5 s');
  const before = await page.evaluate(() => Module.tessel.framesDrawn);
  await sleep(5000);
  const after = await page.evaluate(() => Module.tessel.framesDrawn);
  if (after !== before) fail('the idle page drew ' + (after - before) + ' frames in 5 s');

  console.log('web-test: a tap accepts the consent; level 1 is solved by touch drags');
  await tapText(page, 'Accept and play');
  // The level's scene loads in real time here, in simulated frames where the trace was made:
  // the drags start once the level is up and its opening has played.
  await waitText(page, 'Level 1', 'level 1 after the consent');
  await sleep(1500);
  const cdp = await context.newCDPSession(page);
  // The drags solve the level; the bot's taps after them answer the popup.
  const firstTap = rest.findIndex((s, i) => s.type === 'down' &&
                                  rest.some((u, j) => j > i && u.type === 'up' && u.frame === s.frame));
  const drags = firstTap < 0 ? rest : rest.slice(0, firstTap).filter((s) => s.frame < rest[firstTap].frame);
  const taps = firstTap < 0 ? [] : rest.filter((s) => s.frame >= rest[firstTap].frame);
  await replay(page, cdp, drags);
  await waitText(page, 'Level complete', 'the level-complete popup', 10000);
  const sound = await page.evaluate(() => ({ state: Module.tesselAudio.state(),
                                             started: Module.tesselAudio.started() }));
  if (sound.state !== 'running' || sound.started < 1)
    fail('no sound after the first touch: ' + JSON.stringify(sound));
  await waitIdle(page, 700).catch(() => {});
  await page.screenshot({ path: path.join(out, 'popup.png') });
  await replay(page, cdp, taps);
  await waitWritten(page);

  console.log('web-test: a reload opens no consent panel and goes on from level 2');
  await page.reload();
  await waitReady(page);
  await sleep(2500);
  let text = await screenText(page);
  if (text.includes('Accept and play')) fail('the reload asked for consent again');
  await goOnToLevel2(page, 'after the reload');
  await sleep(1500);
  await waitIdle(page, 1000).catch(() => {});
  await page.screenshot({ path: path.join(out, 'level.png') });

  console.log('web-test: a hidden page pauses and saves; shown again it plays on');
  const hiddenState = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const savesBefore = await page.evaluate(() => Module.tessel.persisted);
  await hiddenState(true);
  await sleep(300);
  if ((await page.evaluate(() => Module.tessel.persisted)) <= savesBefore)
    fail('hiding the page did not save the game');
  const silent = await page.evaluate(() => Module.tesselAudio.state());
  if (silent === 'running') fail('the hidden page still plays sound');
  await hiddenState(false);
  await sleep(500);
  await waitText(page, 'Level 2', 'level 2 after the page was shown again');

  console.log('web-test: a second tab holds no data lock and says the game is open elsewhere');
  const second = await context.newPage();
  await second.goto(url);
  await waitReady(second);
  const notice = await second.evaluate(() => {
    const n = document.getElementById('tessel-notice');
    return { refused: Module.tessel.lockRefused, text: n ? n.textContent : '' };
  });
  if (!notice.refused || !/another tab/.test(notice.text))
    fail('the second tab did not say the game is open in another tab: ' + JSON.stringify(notice));
  if (await page.evaluate(() => Module.tessel.lockRefused)) fail('the first tab lost its lock');
  await second.close();

  if (errors.length) fail('console errors while playing: ' + errors.join(' | '));

  console.log('web-test: with the server stopped, a reload still plays (service worker)');
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                             null, { timeout: 15000 })
    .catch(() => fail('no service worker controls the page'));
  await server.stop();
  server = null;
  await page.reload();
  await waitReady(page);
  await goOnToLevel2(page, 'offline');
  await context.close();

  console.log('web-test: a damaged profile in IndexedDB is kept aside and the game starts afresh');
  server = await serve(site, port);
  const fresh = await phone(browser);
  const tab = await fresh.newPage();
  await tab.goto(url);
  await waitReady(tab);
  await waitText(tab, 'Accept and play', 'the consent panel of a new player');
  await tab.evaluate(() => {
    Module.tessel.files().writeFile('/data/profile.dat', 'not a profile at all');
    Module.tessel.persist();
  });
  await waitWritten(tab);
  await tab.reload();
  await waitReady(tab);
  await waitText(tab, 'Accept and play', 'the consent panel after a damaged profile');
  const kept = await tab.evaluate(() => Module.tessel.files().readdir('/data'));
  if (!kept.includes('profile.dat.bad')) fail('the damaged profile was not kept: ' + kept);
  await server.stop();
  await browser.close();
  console.log('web-test: the page\'s checks passed');
}

function percentile(values, p) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function bench(site) {
  const server = await serve(site);
  const url = 'http://127.0.0.1:' + server.port + '/';
  const browser = await launch();
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(url);
    loads.push(await waitReady(page));
    await context.close();
  }
  console.log('chromium first interactive frame (median of 3 loads): ' +
              percentile(loads, 0.5).toFixed(0) + ' ms');
  // The level-1 tutorial animates by itself once the consent is given.
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(url);
  await waitReady(page);
  await waitText(page, 'Accept and play', 'the consent panel');
  await waitIdle(page, 1000);
  await tapText(page, 'Accept and play');
  await sleep(2000);
  // Each frame waits for its drawing to be done (a pixel read back), so the GPU's share is counted.
  await page.evaluate(() => {
    Module.tessel.finishFrames = true;
    Module.tessel.frameTimes = [];
    Module.tessel.rafTimes = [];
    let last = performance.now();
    const tick = (now) => {
      Module.tessel.rafTimes.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const drawnBefore = await page.evaluate(() => Module.tessel.framesDrawn);
  await sleep(5000);
  const drawn = (await page.evaluate(() => Module.tessel.framesDrawn)) - drawnBefore;
  const times = await page.evaluate(() => Module.tessel.frameTimes);
  const raf = await page.evaluate(() => Module.tessel.rafTimes);
  console.log('chromium tutorial frames measured: ' + times.length + ' in 5 s, ' + drawn +
              ' drawn (animation ' +
              'frames every ' + percentile(raf, 0.5).toFixed(1) + ' ms, median)');
  console.log('chromium frame time median (step + draw): ' + percentile(times, 0.5).toFixed(2) +
              ' ms');
  console.log('chromium frame time p95 (step + draw): ' + percentile(times, 0.95).toFixed(2) +
              ' ms');
  await browser.close();
  await server.stop();
}

const [mode, site, trace, out] = process.argv.slice(2);
if (mode === 'test' && site && trace && out) {
  test(site, trace, out).catch((e) => fail(e.stack || String(e)));
} else if (mode === 'bench' && site) {
  bench(site).catch((e) => fail(e.stack || String(e)));
} else {
  fail('usage: node chromium.js test SITE TRACE OUT | bench SITE');
}
