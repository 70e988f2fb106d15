// A headless Chromium driven through its DevTools protocol, with node's own
// WebSocket (node --experimental-websocket): just what the page tests use.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

class Session {
  constructor(browser, id) {
    this.browser = browser;
    this.id = id;
    this.listeners = new Map();
  }

  send(method, params = {}) {
    return this.browser.call(method, params, this.id);
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  // The value of a script run in the page (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(`In the page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    }
    return result.value;
  }

  // Waits until the expression is true in the page.
  async waitFor(expression, timeoutMs = 15000, what = expression) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await this.evaluate(`Boolean(${expression})`).catch(() => false)) return;
      if (Date.now() > end) throw new Error(`Timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async navigate(url) {
    const loaded = new Promise((resolve) => this.on('Page.loadEventFired', resolve));
    const { errorText } = await this.send('Page.navigate', { url });
    if (errorText) throw new Error(`${url}: ${errorText}`);
    await loaded;
  }

  async reload() {
    const loaded = new Promise((resolve) => this.on('Page.loadEventFired', resolve));
    await this.send('Page.reload', {});
    await loaded;
  }

  // One touch at (x, y) in CSS pixels: down, an optional path, up.
  async touch(points) {
    const [first, ...rest] = points;
    const at = ([x, y]) => [{ x, y, id: 1, radiusX: 2, radiusY: 2, force: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(first) });
    for (const point of rest) {
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(point) });
      await this.frames(1);
    }
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  tap(x, y) {
    return this.touch([[x, y]]);
  }

  // A drag from one point to another in `steps` moves.
  drag([x0, y0], [x1, y1], steps = 8) {
    const points = [[x0, y0]];
    for (let i = 1; i <= steps; ++i) points.push([x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps]);
    return this.touch(points);
  }

  // Waits for `count` animation frames of the page.
  frames(count) {
    return this.evaluate(`new Promise((resolve) => { let n = ${count};
      const next = () => (--n <= 0 ? resolve(true) : requestAnimationFrame(next)); requestAnimationFrame(next); })`);
  }

  // The canvas's pixels as RGBA rows at its CSS size, read back after the
  // next frame.
  async pixels() {
    return this.evaluate(`new Promise((resolve) => requestAnimationFrame(() => {
      const canvas = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = canvas.clientWidth; copy.height = canvas.clientHeight;
      const context = copy.getContext('2d');
      context.drawImage(canvas, 0, 0, copy.width, copy.height);
      const data = context.getImageData(0, 0, copy.width, copy.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
      resolve({ width: copy.width, height: copy.height, data: btoa(text) });
    }))`).then(({ width, height, data }) => ({ width, height, data: Buffer.from(data, 'base64') }));
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

class Browser {
  static async launch({ width = 390, height = 844, scale = 1 } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyfleet-chromium-'));
    const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--mute-audio', `--user-data-dir=${profile}`,
      '--remote-debugging-port=0', 'about:blank'];
    // Chromium's sandbox cannot run as root.
    if (process.geteuid && process.geteuid() === 0) args.unshift('--no-sandbox');
    const child = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const endpoint = await new Promise((resolve, reject) => {
      let text = '';
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (found) resolve(found[1]);
      });
      child.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${text.slice(-500)}`)));
    });
    const socket = new WebSocket(endpoint);
    await new Promise((resolve, reject) => {
      socket.onopen = resolve;
      socket.onerror = reject;
    });
    const browser = new Browser(child, socket, profile, { width, height, scale });
    return browser;
  }

  constructor(child, socket, profile, viewport) {
    this.child = child;
    this.socket = socket;
    this.profile = profile;
    this.viewport = viewport;
    this.nextId = 1;
    this.pending = new Map();
    this.sessions = new Map();
    socket.onmessage = (message) => {
      const reply = JSON.parse(message.data);
      if (reply.id !== undefined) {
        const waiting = this.pending.get(reply.id);
        this.pending.delete(reply.id);
        if (reply.error) waiting.reject(new Error(`${waiting.method}: ${reply.error.message}`));
        else waiting.resolve(reply.result);
      } else {
        const session = this.sessions.get(reply.sessionId);
        for (const listener of session?.listeners.get(reply.method) || []) listener(reply.params);
      }
    };
  }

  call(method, params, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify(message));
    });
  }

  // A new tab as a phone of the browser's viewport, touch enabled; console
  // errors and uncaught exceptions are collected in `errors`.
  async newPage() {
    const { targetId } = await this.call('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.call('Target.attachToTarget', { targetId, flatten: true });
    const page = new Session(this, sessionId);
    page.targetId = targetId;
    this.sessions.set(sessionId, page);
    page.errors = [];
    page.console = [];
    page.on('Runtime.consoleAPICalled', ({ type, args }) => {
      const text = args.map((a) => a.value ?? a.description ?? '').join(' ');
      page.console.push(`${type}: ${text}`);
      if (type === 'error') page.errors.push(text);
    });
    page.on('Runtime.exceptionThrown', ({ exceptionDetails }) => {
      page.errors.push(exceptionDetails.exception?.description || exceptionDetails.text);
    });
    page.on('Log.entryAdded', ({ entry }) => {
      if (entry.level === 'error') page.errors.push(`${entry.source}: ${entry.text} ${entry.url || ''}`);
    });
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Network.enable');
    const { width, height, scale } = this.viewport;
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async close() {
    try {
      await this.call('Browser.close', {});
    } catch {
      // already gone
    }
    await new Promise((resolve) => {
      if (this.child.exitCode !== null) resolve();
      else this.child.on('exit', resolve);
    });
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { Browser };
