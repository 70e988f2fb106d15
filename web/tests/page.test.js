// The game's page in headless Chromium, played by touch as on a phone.
//   node --experimental-websocket --test web/tests/   (make web-test)
// SKYFLEET_SITE names the site (default build-web/site).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Browser } = require('./browser.js');
const { serve } = require('../serve.js');
const figures = require('./figures.js');
const { tenPlanesFlying } = require('./saves.js');

const SITE = path.resolve(process.env.SKYFLEET_SITE || path.join(__dirname, '../../build-web/site'));
// The phone the page is laid out for: the desktop window's size, so the places
// of the title's and the home scene's buttons are the window's.
const PHONE = { width: 450, height: 800, scale: 1 };
const PLAY = [225, 525];
const BUY = [225, 750];
const PLACES = [[156, 350], [231, 350], [156, 425], [231, 425]];
const RUNWAY = [368, 387];
const PANEL_CLOSE = [393, 168]; // the close button of the panel a first merge opens
const AD_CLOSE = [410, 40]; // the close button of a full-screen ad
const CLAIM = [200, 585]; // the welcome-back panel's claim button
const COINS = [60, 27];
const SLOT = 30; // half the side of the square looked at on a place

let server;
let origin;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: run make web`);
  server = await serve(SITE, 0);
  origin = `http://localhost:${server.address().port}`;
  browser = await Browser.launch(PHONE);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// --- pixels -----------------------------------------------------------------

// The mean colour of a square of a shot (in CSS pixels) around a point.
function meanColour(shot, [x, y], half = 4) {
  const sum = [0, 0, 0];
  let n = 0;
  for (let py = y - half; py < y + half; ++py) {
    for (let px = x - half; px < x + half; ++px) {
      const i = (py * shot.width + px) * 4;
      for (let c = 0; c < 3; ++c) sum[c] += shot.data[i + c];
      ++n;
    }
  }
  return sum.map((v) => v / n);
}

// How far two shots differ around a point: the mean absolute difference of
// every channel, 0 to 255.
function difference(a, b, [x, y], half = SLOT) {
  let total = 0;
  let n = 0;
  for (let py = y - half; py < y + half; ++py) {
    for (let px = x - half; px < x + half; ++px) {
      const i = (py * a.width + px) * 4;
      for (let c = 0; c < 3; ++c) total += Math.abs(a.data[i + c] - b.data[i + c]);
      n += 3;
    }
  }
  return total / n;
}

const isGreen = ([r, g, b]) => g > r + 40 && g > b + 20;
const isSky = ([r, g, b]) => b > 150 && b > r + 30;

// --- the game -----------------------------------------------------------------

// A tab on the site with nothing kept from before: storage, caches and
// service workers of the origin cleared.
async function freshPage(site = origin) {
  const page = await browser.newPage();
  await page.send('Storage.clearDataForOrigin', { origin: site, storageTypes: 'all' });
  return page;
}

function firstFrame(page) {
  return page.waitFor("performance.getEntriesByName('skyfleet-first-frame').length > 0", 20000, 'the first frame');
}

async function open(page, site = origin) {
  await page.navigate(`${site}/`);
  await firstFrame(page);
}

async function play(page) {
  await page.frames(10);
  await page.tap(...PLAY);
  await page.waitFor('true');
  await page.frames(60); // the scene change and the home scene's own start
}

async function buy(page, count) {
  for (let i = 0; i < count; ++i) {
    await page.tap(...BUY);
    await page.frames(40); // the box lands and opens
  }
}

async function settle(page) {
  await page.frames(90);
}

function assertNoErrors(page) {
  assert.deepEqual(page.errors, [], `the page reported errors:\n${page.console.join('\n')}`);
}

// --- tests ------------------------------------------------------------------

test('the title draws its sky and its Play button, sharp at the device ratio', async (t) => {
  for (const scale of [1, 3]) {
    await t.test(`at ${scale}x`, async () => {
      const page = await freshPage();
      await page.send('Emulation.setDeviceMetricsOverride', { ...PHONE, deviceScaleFactor: scale, mobile: true });
      const start = Date.now();
      await open(page);
      const firstFrameMs = await page.evaluate(
        "performance.getEntriesByName('skyfleet-first-frame')[0].startTime");
      if (scale === 1) figures.record('firstFrameMs', firstFrameMs, Date.now() - start);
      await page.frames(10);
      const size = await page.evaluate('[canvas.width, canvas.height, innerWidth, innerHeight]');
      assert.deepEqual(size, [PHONE.width * scale, PHONE.height * scale, PHONE.width, PHONE.height]);
      const shot = await page.pixels();
      assert.ok(isSky(meanColour(shot, [60, 300])), `the sky: ${meanColour(shot, [60, 300])}`);
      assert.ok(isGreen(meanColour(shot, [170, 510])), `the Play button: ${meanColour(shot, [170, 510])}`);
      assertNoErrors(page);
      await page.send('Page.close');
    });
  }
});

test('in landscape the game stands centred, as in a wide window', async () => {
  const page = await freshPage();
  const wide = { width: 800, height: 450 };
  await page.send('Emulation.setDeviceMetricsOverride', { ...wide, deviceScaleFactor: 2, mobile: true });
  await open(page);
  await page.frames(10);
  const shot = await page.pixels();
  assert.deepEqual([shot.width, shot.height], [wide.width, wide.height]);
  // The button's two ends, either side of its white arrow, and sky beyond them.
  for (const point of [[365, 295], [435, 295]]) {
    assert.ok(isGreen(meanColour(shot, point)), `the Play button is not centred (${point})`);
  }
  for (const point of [[300, 295], [500, 295]]) {
    assert.ok(!isGreen(meanColour(shot, point)), `the Play button reaches ${point}`);
  }
  assert.ok(isSky(meanColour(shot, [40, 60])), 'the sky does not reach the left edge');
  assertNoErrors(page);
  await page.send('Page.close');
});

test('the page neither scrolls, zooms nor selects', async () => {
  const page = await freshPage();
  await open(page);
  const style = await page.evaluate(`(() => {
    const body = getComputedStyle(document.body);
    return [body.overflow, body.touchAction, body.userSelect, body.overscrollBehaviorY,
      document.querySelector('meta[name=viewport]').content.includes('user-scalable=no'),
      document.documentElement.scrollHeight <= innerHeight];
  })()`);
  assert.deepEqual(style, ['hidden', 'none', 'none', 'none', true, true]);
  await page.send('Page.close');
});

const audioState = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";

test('Play by touch opens the home scene and starts the sound; a second finger is ignored', async () => {
  const page = await freshPage();
  await open(page);
  const title = await page.pixels();
  // The browser holds sound back until the first touch.
  assert.equal(await page.evaluate(audioState), 'suspended');
  await play(page);
  assert.equal(await page.evaluate(audioState), 'running');
  const home = await page.pixels();
  // The home scene's empty places stand where the title's sky was.
  assert.ok(difference(title, home, PLACES[0]) > 20, 'the home scene did not come');
  assert.ok(isSky(meanColour(title, [225, 30])) && !isSky(meanColour(home, [225, 30])),
    'the home scene\'s bar is not at the top');

  // A second finger down beside the first presses nothing.
  const before = await page.pixels();
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: [{ x: 30, y: 300, id: 1 }] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: [{ x: 30, y: 300, id: 1 }, { x: BUY[0], y: BUY[1], id: 2 }] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: 30, y: 300, id: 1 }] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await settle(page);
  const after = await page.pixels();
  assert.ok(difference(before, after, PLACES[0]) < 3, 'the second finger bought a plane');
  assertNoErrors(page);
  await page.send('Page.close');
});

test('buy, merge and take off by touch', async () => {
  const page = await freshPage();
  await open(page);
  await play(page);
  const empty = await page.pixels();
  await buy(page, 2);
  await settle(page);
  const two = await page.pixels();
  assert.ok(difference(empty, two, PLACES[0]) > 15, 'no plane on the first place');
  assert.ok(difference(empty, two, PLACES[1]) > 15, 'no plane on the second place');

  await page.drag(PLACES[1], PLACES[0]);
  await settle(page);
  // The first plane of a new level is shown on a panel of its own.
  assert.ok(difference(two, await page.pixels(), [225, 450], 60) > 20, 'no panel for the new plane');
  await page.tap(...PANEL_CLOSE);
  await settle(page);
  const merged = await page.pixels();
  assert.ok(difference(empty, merged, PLACES[1]) < 5, 'the second place is not empty after the merge');
  assert.ok(difference(two, merged, PLACES[0]) > 5, 'the first place still shows the same plane');
  assert.ok(difference(empty, merged, PLACES[0]) > 15, 'the merged plane is gone');

  await page.drag(PLACES[0], RUNWAY);
  await settle(page);
  const flying = await page.pixels();
  // The place keeps the plane's shadow while it flies: not the plane, not empty.
  assert.ok(difference(merged, flying, PLACES[0]) > 5, 'the plane did not leave its place');
  assertNoErrors(page);
  await page.send('Page.close');
});

test('a reload keeps the planes, the coins and the price', async () => {
  const page = await freshPage();
  await open(page);
  await play(page);
  const empty = await page.pixels();
  await buy(page, 3);
  await settle(page);
  const bought = await page.pixels();
  await page.reload();
  await firstFrame(page);
  await play(page);
  await settle(page);
  const again = await page.pixels();
  for (const place of PLACES.slice(0, 3)) {
    assert.ok(difference(empty, bought, place) > 15, `no plane bought at ${place}`);
    assert.ok(difference(bought, again, place) < 3, `the plane at ${place} is not the same after the reload`);
  }
  assert.ok(difference(empty, again, PLACES[3]) < 3, 'the fourth place holds a plane');
  for (const [what, at, half] of [['coins', COINS, 20], ['price', [235, 752], 16]]) {
    assert.ok(difference(empty, bought, at, half) > 2, `the ${what} did not change with the purchases`);
    assert.ok(difference(bought, again, at, half) < 2, `the ${what} changed with the reload`);
  }
  assertNoErrors(page);
  await page.send('Page.close');
});

// The page is hidden and shown again as on a phone (the tab is switched away
// and back): the same event and state the browser gives.
function setHidden(page, hidden) {
  return page.evaluate(`(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

test('hidden, then shown an hour later with a plane flying, the page welcomes the player back', async () => {
  const page = await freshPage();
  await open(page);
  await play(page);
  await buy(page, 1);
  await settle(page);
  await page.drag(PLACES[0], RUNWAY);
  await page.frames(120);
  const playing = await page.pixels();
  await setHidden(page, true);
  // An hour passes on the device's clock.
  await page.evaluate(`(() => { const now = Date.now.bind(Date); Date.now = () => now() + 3600e3; })()`);
  await setHidden(page, false);
  // Coming back shows a full-screen ad first (the simulated network's own
  // page); its close button comes after its countdown.
  await settle(page);
  const ad = await page.pixels();
  assert.ok(difference(playing, ad, [225, 560], 100) > 30, 'no ad on coming back');
  await new Promise((resolve) => setTimeout(resolve, 3500));
  await page.tap(...AD_CLOSE);
  await settle(page);
  const back = await page.pixels();
  await page.screenshot(path.join(os.tmpdir(), 'skyfleet-welcome-back.png'));
  assert.ok(difference(ad, back, [225, 560], 100) > 30, 'the ad did not close');
  // The panel over the field, its claim button green where the field was.
  assert.ok(difference(playing, back, [225, 330], 60) > 30, 'no welcome-back panel');
  assert.ok(isGreen(meanColour(back, CLAIM)), `no claim button: ${meanColour(back, CLAIM)}`);
  await page.tap(...CLAIM);
  await settle(page);
  const claimed = await page.pixels();
  assert.ok(difference(back, claimed, [225, 330], 60) > 30, 'the panel did not close');
  assert.ok(difference(back, claimed, COINS, 20) > 2, 'the coins did not change');
  assertNoErrors(page);
  await page.send('Page.close');
});

async function importSave(page, text, name = 'save.json') {
  const file = path.join(os.tmpdir(), `skyfleet-import-${process.pid}-${name}`);
  fs.writeFileSync(file, text);
  const { root } = await page.send('DOM.getDocument');
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#import-file' });
  const reloaded = new Promise((resolve) => page.on('Page.loadEventFired', resolve));
  await page.send('DOM.setFileInputFiles', { nodeId, files: [file] });
  await reloaded;
  fs.rmSync(file);
  await firstFrame(page);
  return page.evaluate("document.getElementById('note').textContent");
}

test('the saved game goes out as a download and comes back as an upload', async (t) => {
  const page = await freshPage();
  await open(page);
  await play(page);
  await buy(page, 2);
  await settle(page);

  // The values of an export the page downloads.
  const exported = async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfleet-download-'));
    await page.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await page.evaluate("document.getElementById('export').click()");
    const file = path.join(folder, 'skyfleet-save.json');
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
    const text = fs.readFileSync(file, 'utf8');
    fs.rmSync(folder, { recursive: true });
    assert.match(text, /^skyfleet-save 1\n[^]*\nend skyfleet-save\nsha256 [0-9a-f]{64}\n$/);
    return JSON.parse(text.slice(text.indexOf('\n') + 1, text.indexOf('\nend skyfleet-save'))).values;
  };
  const planesOf = (values) => JSON.parse(values.saved_list_planes.enciphered).listPlanes.length;
  let first;

  await t.test('an export downloads the file the command line writes', async () => {
    first = await exported();
    assert.equal(planesOf(first), 2);
    assert.match(await page.evaluate("document.getElementById('note').textContent"), /^Exported \d+ values/);
  });

  await t.test('a damaged file is refused with the command line\'s message and changes nothing', async () => {
    const message = await importSave(page, tenPlanesFlying().replace('"10"', '"11"'));
    assert.match(message, /./);
    assert.doesNotMatch(message, /^Imported/);
    await play(page);
    await settle(page);
    const again = await exported();
    assert.equal(again.saved_list_planes.enciphered, first.saved_list_planes.enciphered);
  });

  await t.test('a sound file replaces the game', async () => {
    const message = await importSave(page, tenPlanesFlying());
    assert.match(message, /^Imported/);
    assert.equal(planesOf(await exported()), 10);
    await play(page);
    await page.frames(400); // every plane takes off again, half a second apart
    await page.screenshot(path.join(os.tmpdir(), 'skyfleet-ten-planes.png'));
    figures.record('webStepMs', await page.evaluate('Module._skyfleet_step_milliseconds()'));
    assertNoErrors(page);
  });
  await page.send('Page.close');
});

test('Chromium finds the page installable', async () => {
  const page = await freshPage();
  await open(page);
  await page.waitFor('navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready', 10000);
  const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await page.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.equal(parsed.orientation, 'portrait');
  assertNoErrors(page);
  await page.send('Page.close');
});

test('with the network gone after the first load, the game starts and plays', async () => {
  // A server of its own, stopped after the first load.
  const own = await serve(SITE, 0);
  const site = `http://localhost:${own.address().port}`;
  const page = await freshPage(site);
  await open(page, site);
  await page.waitFor('navigator.serviceWorker.controller !== null', 10000, 'the service worker');
  await new Promise((resolve) => own.close(resolve));
  own.closeAllConnections?.();
  await page.send('Network.emulateNetworkConditions',
    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.reload();
  await firstFrame(page);
  const title = await page.pixels();
  await play(page);
  await buy(page, 1);
  await settle(page);
  const home = await page.pixels();
  assert.ok(difference(title, home, PLACES[0]) > 15, 'the game did not play offline');
  assertNoErrors(page);
  await page.send('Page.close');
});
