// The page in a phone's browser: the system Chromium (no browser is downloaded), driven through
// puppeteer-core with touch events. It loads the page, taps to start, reaches the menu, plays
// level 1 by taps, checks that the progress survives a reload and that a second tab is turned
// away, and writes screenshots and figures.
//
// Usage: node page-test.js PAGE_DIR SHOTS_DIR REPORT_DIR   (NODE_PATH holding puppeteer-core)
// Screenshots go to SHOTS_DIR/web-*.png; the figures and the console to REPORT_DIR.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [pageDir, outDir, reportDir] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/lib/chromium/chromium';
// A mid-range phone held sideways.
const phone = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true,
  isLandscape: true };

class Failure extends Error {}
function fail(message) {
  throw new Failure(message);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };

// The build folder on localhost, as `scripts/web serve` gives it.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(req.url.split('?')[0])));
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The level whose frames cost the most on the desktop (README, Benchmarks).
const heaviest = 19;
const settleSeconds = 15;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, what, fn, arg, seconds) {
  try {
    await page.waitForFunction(fn, { timeout: seconds * 1000, polling: 50 }, arg);
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify(window.rockhaulState)).catch(() => '?');
    fail(what + ' within ' + seconds + ' s; page state ' + state);
  }
}

const inScene = (page, name, seconds) =>
  waitFor(page, 'scene ' + name, (n) => window.rockhaulState && window.rockhaulState.scene === n,
          name, seconds);

async function tapAt(cdp, x, y) {
  const point = [{ x, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(60);
}

// Where the named button is once it is shown and has come to rest (buttons slide and pop in).
async function atRest(page, name, seconds) {
  const deadline = Date.now() + seconds * 1000;
  const where = () => page.evaluate((n) => {
    Module.ccall('rockhaul_where', null, ['string'], [n]);
    return window.rockhaulState.probe;
  }, name);
  let last = null;
  for (;;) {
    const at = await where();
    if (at && last && Math.abs(at[0] - last[0]) < 0.5 && Math.abs(at[1] - last[1]) < 0.5)
      return at;
    if (Date.now() > deadline) fail('no button ' + name + ' shown at rest in ' + seconds + ' s');
    last = at;
    await sleep(150);
  }
}

// Taps the named button where the page says it is.
async function tap(page, cdp, name, seconds = 5) {
  const at = await atRest(page, name, seconds);
  await tapAt(cdp, at[0], at[1]);
}

// A finger (CDP touch point ids) held down, moved and lifted, while other fingers stay down:
// every event lists all the fingers still touching, as a phone's do.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  async send(type) {
    const touchPoints = [...this.down].map(([id, [x, y]]) => ({ x, y, id }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await sleep(50);
  }
  async press(id, x, y) {
    this.down.set(id, [x, y]);
    await this.send('touchStart');
  }
  async move(id, x, y) {
    this.down.set(id, [x, y]);
    await this.send('touchMove');
  }
  async lift(id) {
    this.down.delete(id);
    await this.send('touchEnd');
  }
}

async function probe(page, fn, args) {
  return page.evaluate((f, a) => {
    Module.ccall(f, null, a.map((v) => (typeof v === 'string' ? 'string' : 'number')), a);
    return window.rockhaulState.probe;
  }, fn, args);
}

// Where an object stands: [x, y, z, heading in degrees].
async function pose(page, name) {
  const p = await probe(page, 'rockhaul_pose', [name]);
  if (!p) fail('no object ' + name + ' in the level');
  return p;
}

const headingChange = (a, b) => Math.abs((((b[3] - a[3]) % 360) + 540) % 360 - 180);
const distance = (a, b) => Math.hypot(b[0] - a[0], b[2] - a[2]);

const prefInt = (page, key) =>
  page.evaluate((k) => Module.ccall('rockhaul_pref_int', 'number', ['string'], [k]), key);

async function shot(page, name) {
  await page.screenshot({ path: path.join(outDir, 'web-' + name + '.png') });
}

async function open(browser, url, lines) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/120.0 Mobile Safari/537.36' });
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  page.on('requestfailed', (r) => lines.push('request failed: ' + r.url()));
  const cdp = await page.target().createCDPSession();
  await page.goto(url, { waitUntil: 'load' });
  return { page, cdp };
}

function gzippedSizes(dir) {
  const sizes = {};
  for (const f of fs.readdirSync(dir)) {
    if (!/^rockhaul\.(html|js|wasm|data)$/.test(f)) continue;
    const raw = fs.readFileSync(path.join(dir, f));
    sizes[f] = { bytes: raw.length, gzipped: zlib.gzipSync(raw, { level: 9 }).length };
  }
  return sizes;
}

async function main() {
  if (!reportDir) fail('usage: node page-test.js PAGE_DIR SHOTS_DIR REPORT_DIR');
  fs.mkdirSync(outDir, { recursive: true });
  fs.mkdirSync(reportDir, { recursive: true });
  const dir = path.resolve(pageDir);
  if (!fs.existsSync(path.join(dir, 'rockhaul.html'))) fail('no rockhaul.html in ' + dir);
  const server = await serve(dir);
  const url = 'http://127.0.0.1:' + server.address().port + '/rockhaul.html';
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
    '--disable-sync', '--no-first-run', '--no-default-browser-check', '--mute-audio',
    '--disable-features=Translate,MediaRouter', '--metrics-recording-only'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // One profile for both launches, so the second finds what the first stored.
  const userDataDir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'rockhaul-page-'));
  const launch = () => puppeteer.launch({ executablePath: chromium, headless: true, args,
    userDataDir });
  let browser = await launch();
  const figures = { sizes: gzippedSizes(dir) };
  const lines = [];
  try {
    // Boot: the loading bar, then the first frame behind the tap-to-play cover.
    const { page, cdp } = await open(browser, url, lines);
    await waitFor(page, 'the first frame', () => window.rockhaulState.firstFrameMs !== null,
                  null, 20);
    await shot(page, 'start');
    await inScene(page, 'Menu', 10);
    figures.firstFrameMs = await page.evaluate(() => window.rockhaulState.firstFrameMs);
    figures.menuMs = await page.evaluate(() => window.rockhaulState.sceneMs.Menu);
    if (!lines.some((l) => l === 'scene Menu')) fail('no "scene Menu" line on the console');
    await tapAt(cdp, phone.width / 2, phone.height / 2);
    await waitFor(page, 'the cover to go', () =>
      document.getElementById('start').classList.contains('hidden'), null, 5);
    await sleep(500);
    const errors = lines.filter((l) => l.startsWith('page error'));
    if (errors.length) fail('the first tap: ' + errors.join('; '));
    const coinsBefore = await prefInt(page, 'TotalMycoins');

    // A second tab finds the game open here and does not start it.
    const lines2 = [];
    const second = await open(browser, url, lines2);
    await waitFor(second.page, 'the second tab to give way', () =>
      window.rockhaulState && window.rockhaulState.elsewhere, null, 10);
    await shot(second.page, 'elsewhere');
    await second.page.close();

    // Level 1 by taps: the menu's play button, the first level, the quarry blast.
    // The menu's buttons pop in after its opening explosions, some ten seconds of game time,
    // which a busy machine's software WebGL can stretch to several times that.
    const play = await atRest(page, 'PlayButton', 60);
    await sleep(500);
    await shot(page, 'menu');
    // A tap while the opening still runs only finishes it; PLAY then takes the next one.
    await tapAt(cdp, play[0], play[1]);
    await sleep(500);
    if (await page.evaluate(() => window.rockhaulState.scene) === 'Menu') {
      await tapAt(cdp, play[0], play[1]);
    }
    await inScene(page, 'LevelSelection', 5);
    await tap(page, cdp, 'Levels/Level1', 5);
    await inScene(page, 'GameScene', 15);
    await sleep(1000);
    await shot(page, 'level1');
    await tap(page, cdp, 'ArmButton', 5);
    await tap(page, cdp, 'BombHelp/OkButton', 15);
    await inScene(page, 'LevelComplete', 25);
    await sleep(1500);
    await shot(page, 'complete');
    const unlocked = await prefInt(page, 'TotalLevelsUnlocked');
    const coins = await prefInt(page, 'TotalMycoins');
    if (unlocked < 2) fail('level 1 won but TotalLevelsUnlocked is ' + unlocked);
    if (coins <= coinsBefore) fail('level 1 won but the coins stayed at ' + coins);
    await waitFor(page, 'the progress written back', () => window.rockhaulState.syncs > 0,
                  null, 5);

    // A reload finds the same progress in the browser's storage.
    await page.reload({ waitUntil: 'load' });
    await inScene(page, 'Menu', 15);
    await tapAt(cdp, phone.width / 2, phone.height / 2);
    const unlockedAfter = await prefInt(page, 'TotalLevelsUnlocked');
    const coinsAfter = await prefInt(page, 'TotalMycoins');
    if (unlockedAfter !== unlocked || coinsAfter !== coins)
      fail('after a reload: ' + unlockedAfter + ' levels and ' + coinsAfter + ' coins, not ' +
           unlocked + ' and ' + coins);
    figures.progress = { coins, unlocked };
    await shot(page, 'reloaded');

    // Two thumbs in the steering-wheel layout: one holds the gas, the other turns the wheel,
    // and neither takes the other's control.
    await page.evaluate(() => Module.ccall('rockhaul_play', null, ['number'], [7]));
    await inScene(page, 'GameScene', 15);
    await tap(page, cdp, 'Help7/OkButton', 10);
    await sleep(300);
    const fingers = new Fingers(cdp);
    const start = await pose(page, 'DumpTruck');
    const gas = await atRest(page, 'GasPedal', 5);
    const wheel = await atRest(page, 'SteeringWheel', 5);
    await fingers.press(1, gas[0], gas[1]);
    await fingers.press(2, wheel[0], wheel[1]);
    await fingers.move(2, wheel[0] + wheel[2] * 0.5, wheel[1]);
    await fingers.move(2, wheel[0] + wheel[2], wheel[1]);
    await sleep(3000);
    await shot(page, 'two-thumbs');
    const turned = await pose(page, 'DumpTruck');
    await fingers.lift(2);
    await sleep(1000);
    const onGas = await pose(page, 'DumpTruck');
    await fingers.lift(1);
    figures.twoThumbs = { moved: distance(start, turned), turned: headingChange(start, turned),
      movedAfterWheelLifted: distance(turned, onGas) };
    if (figures.twoThumbs.moved < 3) fail('gas and wheel held: the truck moved only ' +
      figures.twoThumbs.moved.toFixed(2) + ' m');
    if (figures.twoThumbs.turned < 10) fail('gas and wheel held: the truck turned only ' +
      figures.twoThumbs.turned.toFixed(1) + ' degrees');
    if (figures.twoThumbs.movedAfterWheelLifted < 1)
      fail('the wheel\'s finger lifted took the gas with it');

    // Pause: the advertisement card, then the pause page; time stands still until Resume.
    await sleep(1500);
    await tap(page, cdp, 'PauseButton', 5);
    const close = await probe(page, 'rockhaul_css_of', [520, 230]);
    await sleep(500);
    await tapAt(cdp, close[0], close[1]);
    const resume = await atRest(page, 'PausePage/Resume', 5);
    const paused = await pose(page, 'DumpTruck');
    await fingers.press(1, gas[0], gas[1]);
    await sleep(1000);
    await fingers.lift(1);
    const stillPaused = await pose(page, 'DumpTruck');
    if (distance(paused, stillPaused) > 0.01) fail('the truck moved on the pause page');
    await shot(page, 'pause');
    await tapAt(cdp, resume[0], resume[1]);
    await sleep(300);
    await fingers.press(1, gas[0], gas[1]);
    await sleep(1500);
    await fingers.lift(1);
    const resumed = await pose(page, 'DumpTruck');
    if (distance(stillPaused, resumed) < 1) fail('after Resume the gas did not move the truck');

    // Frame times in the heaviest level, once the drawing resolution has settled.
    await page.evaluate((n) => Module.ccall('rockhaul_play', null, ['number'], [n]), heaviest);
    await inScene(page, 'GameScene', 15);
    await tap(page, cdp, 'Help' + heaviest + '/OkButton', 10);  // the level's help panel
    await sleep(settleSeconds * 1000);
    const times = await page.evaluate((n) => new Promise((resolve) => {
      const t = [];
      let last = 0;
      const step = (now) => {
        if (last) t.push(now - last);
        last = now;
        if (t.length < n) requestAnimationFrame(step); else resolve(t);
      };
      requestAnimationFrame(step);
    }), 600);
    times.sort((a, b) => a - b);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
    figures.frames = { level: heaviest, frames: times.length, medianMs: at(0.5), p99Ms: at(0.99) };
    figures.drawing = await page.evaluate(() => ({ scale: window.rockhaulState.scale,
      width: window.rockhaulState.width, height: window.rockhaulState.height }));
    await shot(page, 'level' + heaviest);

    // A browser restart: the same profile still holds the progress, written back when the
    // page went.
    const kept = [await prefInt(page, 'TotalLevelsUnlocked'), await prefInt(page, 'TotalMycoins')];
    await browser.close();
    browser = await launch();
    const again = await open(browser, url, lines);
    await inScene(again.page, 'Menu', 20);
    const unlockedRestart = await prefInt(again.page, 'TotalLevelsUnlocked');
    const coinsRestart = await prefInt(again.page, 'TotalMycoins');
    if (unlockedRestart !== kept[0] || coinsRestart !== kept[1])
      fail('after a browser restart: ' + unlockedRestart + ' levels and ' + coinsRestart +
           ' coins, not ' + kept[0] + ' and ' + kept[1]);
    await shot(again.page, 'restarted');
  } finally {
    await browser.close();
    server.close();
    fs.writeFileSync(path.join(reportDir, 'console.txt'), lines.join('\n') + '\n');
  }
  fs.writeFileSync(path.join(reportDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('page test: passed; ' + JSON.stringify(figures));
}

main().catch((e) => {
  console.error('page test: ' + (e instanceof Failure ? e.message : e.stack || String(e)));
  process.exit(1);
});
