// SPDX-License-Identifier: Apache-2.0
// The page around the app, without the app's own behaviour: the static server, the manifest and
// its icons, the service worker's cache across builds, and the page for a browser without WebGL2.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, symlinkSync, utimesSync, writeFileSync, mkdirSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';

import { startServer } from '../../app/web/serve.mjs';
import {
  devices, launch, launchWithoutWebGL, screenshot, serveSite, siteFolder, tapObject, waitForApp, waitForShown,
} from './harness.mjs';

function get(port, path, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    // The path is sent as written, so that "..", "%2e%2e" and the like reach the server unchanged.
    const r = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({
        status: response.statusCode, type: response.headers['content-type'], headers: response.headers,
        bytes: Buffer.concat(chunks), body: Buffer.concat(chunks).toString(),
      }));
    });
    r.on('error', reject);
    r.end();
  });
}

const program = 'console.log("tenun");\n'.repeat(50);

describe('the static server', () => {
  let folder, outside, server, port;
  before(async () => {
    const base = mkdtempSync(join(tmpdir(), 'tenun-serve-'));
    folder = join(base, 'site');
    outside = join(base, 'secret.txt');
    mkdirSync(join(folder, 'icons'), { recursive: true });
    writeFileSync(outside, 'not for the web');
    for (const [file, text] of [['index.html', '<!doctype html>'], ['tenun.wasm', 'w'], ['tenun.data', 'd'], ['tenun.js', 'j'],
      ['manifest.webmanifest', '{}'], ['sw.js', 's'], ['icons/Tenun-192.png', 'p']]) writeFileSync(join(folder, file), text);
    symlinkSync(outside, join(folder, 'link.txt'));
    // Compressed copies as the build writes them, a stale one, and one that is a link out.
    writeFileSync(join(folder, 'app.js'), program);
    writeFileSync(join(folder, 'app.js.br'), brotliCompressSync(program));
    writeFileSync(join(folder, 'app.js.gz'), gzipSync(program));
    writeFileSync(join(folder, 'old.js'), program);
    writeFileSync(join(folder, 'old.js.br'), brotliCompressSync('an older build'));
    const before = new Date(Date.now() - 60000);
    utimesSync(join(folder, 'old.js.br'), before, before);
    writeFileSync(join(folder, 'out.js'), program);
    writeFileSync(join(base, 'out.js.gz'), gzipSync('not for the web'));
    symlinkSync(join(base, 'out.js.gz'), join(folder, 'out.js.gz'));
    server = await startServer(folder, 0);
    port = server.address().port;
  });
  after(() => new Promise((r) => server.close(r)));

  test('listens on the loopback address only', () => {
    assert.equal(server.address().address, '127.0.0.1');
  });

  test('answers each path with the right status and type', async () => {
    const cases = [
      ['/', 200, 'text/html; charset=utf-8'],
      ['/index.html?x=1', 200, 'text/html; charset=utf-8'],
      ['/tenun.wasm', 200, 'application/wasm'],
      ['/tenun.data', 200, 'application/octet-stream'],
      ['/tenun.js', 200, 'text/javascript; charset=utf-8'],
      ['/sw.js', 200, 'text/javascript; charset=utf-8'],
      ['/manifest.webmanifest', 200, 'application/manifest+json'],
      ['/icons/Tenun-192.png', 200, 'image/png'],
      ['/icons/', 404],           // a folder without a page is not listed
      ['/icons', 404],
      ['/missing.js', 404],
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/icons/..%2f..%2fsecret.txt', 404],
      ['/..%5csecret.txt', 404],
      ['/link.txt', 404],         // a link inside the folder to a file outside it
      ['/index.html%00.png', 404],
      ['/%E0%A4%A', 404],         // not a valid escape
    ];
    for (const [path, status, type] of cases) {
      const answer = await get(port, path);
      assert.equal(answer.status, status, path);
      if (type) assert.equal(answer.type, type, path);
      assert.doesNotMatch(answer.body, /not for the web/, path);
    }
  });

  test('serves files only', async () => {
    assert.equal((await get(port, '/index.html', 'POST')).status, 405);
    assert.equal((await get(port, '/index.html', 'HEAD')).status, 200);
  });

  test('sends the compressed copy the browser takes, and the file itself otherwise', async () => {
    const decode = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };
    const cases = [
      ['/app.js', 'gzip, deflate, br', 'br'],
      ['/app.js', 'gzip', 'gzip'],
      ['/app.js', 'br;q=0, gzip;q=0.5', 'gzip'],
      ['/app.js', '*', 'br'],
      ['/app.js', 'identity', 'none'],
      ['/app.js', 'gzip;q=0, br;q=0', 'none'],
      ['/app.js', undefined, 'none'],
      ['/old.js', 'br', 'none'],            // the copy is older than the file
      ['/out.js', 'gzip', 'none'],          // the copy is a link out of the folder
      ['/index.html', 'br', 'none'],        // no copy
    ];
    for (const [path, accepts, encoding] of cases) {
      const answer = await get(port, path, 'GET', accepts === undefined ? {} : { 'Accept-Encoding': accepts });
      const what = `${path} with ${accepts}`;
      assert.equal(answer.status, 200, what);
      assert.equal(answer.headers['content-encoding'] || 'none', encoding, what);
      assert.equal(answer.headers.vary, 'Accept-Encoding', what);
      assert.equal(Number(answer.headers['content-length']), answer.bytes.length, what);
      if (path !== '/index.html') assert.equal(decode[encoding](answer.bytes).toString(), program, what);
      assert.match(answer.type, /^(text\/javascript|text\/html)/, what);
    }
    const head = await get(port, '/app.js', 'HEAD', { 'Accept-Encoding': 'br' });
    assert.equal(head.headers['content-encoding'], 'br');
    assert.equal(head.bytes.length, 0);
  });
});

describe('the site', () => {
  const read = (file) => readFileSync(join(siteFolder, file));

  test('has a manifest a phone can install from', () => {
    const manifest = JSON.parse(read('manifest.webmanifest'));
    assert.equal(manifest.name, 'Tenun');
    assert.ok(manifest.short_name);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'any');  // an installed tablet turns to the wide layout
    assert.equal(manifest.id, 'tenun');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9A-Fa-f]{6}$/);
    const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
    for (const [sizes, purpose] of wanted) {
      const icon = manifest.icons.find((i) => i.sizes === sizes && (i.purpose || 'any').split(' ').includes(purpose));
      assert.ok(icon, `${sizes} ${purpose}`);
      const png = read(icon.src);
      assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
      // The size the manifest promises is the size drawn (width and height from the PNG header).
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, sizes, icon.src);
    }
    // The install dialog's pictures: one narrow, one wide, each the size it says and small.
    assert.deepEqual(manifest.screenshots.map((s) => s.form_factor).sort(), ['narrow', 'wide']);
    for (const shot of manifest.screenshots) {
      const png = read(shot.src);
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, shot.sizes, shot.src);
      assert.ok(png.length < 400000, `${shot.src}: ${png.length} bytes`);
      assert.ok(shot.label, shot.src);
    }
    const shortcut = manifest.shortcuts.find((s) => /[?&]new=1\b/.test(s.url));
    assert.ok(shortcut && shortcut.name, 'a shortcut to a new design');
  });

  test('has a compressed copy beside each file that compresses, whole and no larger', () => {
    const worker = read('sw.js').toString();
    const files = [...JSON.parse(worker.match(/const FILES = \['\.\/', \.\.\.(\[[^\]]*\])\];/)[1]),
      ...JSON.parse(worker.match(/const ON_NEED = (\[[^\]]*\]);/)[1])];
    for (const file of files.filter((f) => !f.endsWith('.png'))) {
      const plain = read(file);
      const packed = read(`${file}.br`);
      assert.ok(packed.length < plain.length, file);
      assert.ok(brotliDecompressSync(packed).equals(plain), file);
    }
  });

  // The fallback font's whole is kept once the page has fetched it, not with the others.
  test('names its offline cache after the build and lists every file of the site', () => {
    const worker = read('sw.js').toString();
    const name = /const CACHE = 'tenun-([0-9a-f]{12,})'/.exec(worker);
    assert.ok(name, 'a cache name with the build hash');
    const files = JSON.parse(/const FILES = \['\.\/', \.\.\.(\[[^\]]*\])\];/.exec(worker)[1]);
    for (const file of ['index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'tenun.js', 'tenun.wasm',
      'tenun.data', 'tenun-content.data', 'tenun-content.json', 'fonts/Regular.ttf', 'fonts/FallbackSigns.ttf', 'icons/Tenun-192.png', 'icons/Tenun-512.png', 'icons/Tenun-maskable-512.png', 'icons/Tenun-mark-384.png'])
      assert.ok(files.includes(file), file);
    assert.deepEqual(JSON.parse(/const ON_NEED = (\[[^\]]*\]);/.exec(worker)[1]), ['fonts/Fallback.ttf']);
    assert.ok(!files.includes('fonts/Fallback.ttf'));
    assert.ok(files.includes('THIRD-PARTY-NOTICES.md'));
    assert.ok(!files.some((f) => f.endsWith('.in') || f.startsWith('serve.') || /\.(br|gz)$/.test(f)), files.join(' '));
  });
});

describe('in a browser', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(() => browser.close());

  test('the app comes compressed and starts from it, and the page links the notices', async () => {
    const site = await serveSite();
    try {
      const page = await browser.newPage();
      const encodings = new Map();
      page.on('response', async (r) => encodings.set(new URL(r.url()).pathname.slice(1), (await r.allHeaders())['content-encoding'] || 'none'));
      await page.goto(site.url);
      await waitForApp(page);
      await page.waitForFunction(() => window.tenun.shown('languageSelectionGui') || window.tenun.shown('DesignToggle'), undefined, { timeout: 40000 });
      for (const file of ['index.html', 'page.js', 'tenun.js', 'tenun.wasm', 'tenun.data', 'tenun-content.data', 'fonts/Regular.ttf', 'fonts/Arabic.ttf'])
        assert.equal(encodings.get(file === 'index.html' ? '' : file), 'br', file);
      assert.equal(encodings.get('icons/Tenun-mark-384.png'), 'none');
      const notices = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=license]');
        const answer = await fetch(link.href);
        return { type: answer.headers.get('Content-Type'), text: await answer.text() };
      });
      assert.match(notices.type, /^text\/plain/);
      assert.match(notices.text, /FreeType/);
    } finally {
      await site.close();
    }
  });

  test('the new design shortcut opens the editor on a new design, once', async () => {
    const site = await serveSite();
    try {
      const page = await browser.newPage(devices.phone);
      await page.goto(`${site.url}?new=1`);
      await waitForApp(page);
      // A first visit asks for the language first.
      await page.waitForFunction(() => window.tenun.shown('languageSelectionGui') || window.tenun.shown('clothToggle'), undefined, { timeout: 40000 });
      if (await page.evaluate(() => window.tenun.shown('languageSelectionGui'))) await tapObject(page, 'SelectLanguage1');
      await waitForShown(page, 'clothToggle', 20000);
      assert.equal(new URL(page.url()).search, '', 'the address keeps asking for a new design');
      await page.reload();
      await waitForApp(page);
      await page.waitForFunction(() => window.tenun.shown('languageSelectionGui') || window.tenun.shown('DesignToggle'), undefined, { timeout: 40000 });
      assert.equal(await page.evaluate(() => window.tenun.shown('clothToggle')), false);
    } finally {
      await site.close();
    }
  });

  test('the icons are opaque where a phone crops them and rounded where it does not', async () => {
    const site = await serveSite();
    try {
      const page = await browser.newPage();
      await page.goto(`${site.url}manifest.webmanifest`);
      const alpha = await page.evaluate(async () => {
        const corner = async (src) => {
          const image = await createImageBitmap(await (await fetch(src)).blob());
          const c = new OffscreenCanvas(image.width, image.height);
          const g = c.getContext('2d');
          g.drawImage(image, 0, 0);
          return g.getImageData(0, 0, 1, 1).data[3];
        };
        return { maskable: await corner('icons/Tenun-maskable-512.png'), plain: await corner('icons/Tenun-512.png') };
      });
      assert.equal(alpha.maskable, 255);
      assert.equal(alpha.plain, 0);
    } finally {
      await site.close();
    }
  });

  for (const [deviceName, device] of Object.entries(devices)) {
    test(`the loading cover's mark and title stand where the splash shows them on the ${deviceName}`, async () => {
      const site = await serveSite();
      const context = await browser.newContext(device);
      try {
        const page = await context.newPage();
        // The app's code waits until the cover has been measured.
        let release;
        const measured = new Promise((r) => { release = r; });
        await page.route('**/tenun.wasm', async (route) => { await measured; await route.continue(); });
        await page.goto(site.url);
        const centre = async (selector) => {
          const box = await page.locator(selector).boundingBox();
          return { x: box.x + box.width / 2, y: box.y + box.height / 2, width: box.width };
        };
        const cover = { mark: await centre('#loading .mark'), title: await centre('#loading h1') };
        release();
        await waitForApp(page);
        const splash = await page.evaluate(() => ({ mark: window.tenun.objectRect('Canvas/TenunMark/Picture'),
          title: window.tenun.objectRect('Canvas/TenunMark/Title') }));
        for (const part of ['mark', 'title']) {
          const r = splash[part];
          assert.ok(Math.abs(cover[part].x - (r.x + r.width / 2)) < 3, `${part}: ${JSON.stringify(cover[part])} and ${JSON.stringify(r)}`);
          assert.ok(Math.abs(cover[part].y - (r.y + r.height / 2)) < 3, `${part}: ${JSON.stringify(cover[part])} and ${JSON.stringify(r)}`);
        }
        assert.ok(Math.abs(cover.mark.width - splash.mark.width) < 3, `${cover.mark.width} and ${splash.mark.width}`);
      } finally {
        await context.close();
        await site.close();
      }
    });
  }

  test('a new build takes over the offline cache and removes the old one', async () => {
    // A copy of the site whose worker is changed the way a new build changes it: a new cache name.
    const copy = join(mkdtempSync(join(tmpdir(), 'tenun-sw-')), 'site');
    cpSync(siteFolder, copy, { recursive: true });
    const site = await serveSite(copy);
    const context = await browser.newContext(devices.phone);
    try {
      const page = await context.newPage();
      await page.goto(site.url);
      const cacheNames = () => page.evaluate(() => caches.keys());
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined, { timeout: 20000 });
      const first = await cacheNames();
      assert.equal(first.length, 1);

      const workerFile = join(copy, 'sw.js');
      const next = 'tenun-00000000000000ff';
      writeFileSync(workerFile, readFileSync(workerFile, 'utf8').replace(/tenun-[0-9a-f]{12,}/, next));
      await page.reload();
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await page.waitForFunction((n) => caches.keys().then((k) => k.length === 1 && k[0] === n), next, { timeout: 20000, polling: 200 })
        .catch(async () => assert.fail(`caches after the new build: ${JSON.stringify(await cacheNames())}`));
    } finally {
      await context.close();
      await site.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });
});

describe('a browser without WebGL2', () => {
  let browser;
  before(async () => { browser = await launchWithoutWebGL(); });
  after(() => browser.close());

  for (const [deviceName, device] of Object.entries(devices)) {
    test(`says so in Malay and English on the ${deviceName} and downloads no app`, async () => {
      const site = await serveSite();
      const context = await browser.newContext(device);
      try {
        const page = await context.newPage();
        const fetched = [];
        page.on('request', (r) => fetched.push(new URL(r.url()).pathname));
        await page.goto(site.url);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'nowebgl', undefined, { timeout: 10000 });
        const shown = await page.locator('#nowebgl').innerText();
        assert.match(shown, /WebGL2/);
        assert.match(shown, /Pelayar ini tidak dapat melukis Tenun/);
        assert.match(shown, /This browser cannot draw Tenun/);
        assert.equal(await page.locator('#loading').isVisible(), false);
        assert.ok(!fetched.some((p) => /tenun(-content)?\.(js|wasm|data|json)$|\.ttf$/.test(p)), fetched.join(' '));
        await screenshot(page, `no-webgl2-${deviceName}`);
      } finally {
        await context.close();
        await site.close();
      }
    });
  }
});
