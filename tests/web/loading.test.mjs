// SPDX-License-Identifier: Apache-2.0
// The app's files come in two parts: what the splash needs with the program's first part, the rest
// (fonts, content and the program's second part) once the splash shows. The splash is drawn without the rest, asks for it only after its
// first frame, stands as it is while the rest is slow to come, and the app goes on when it is in.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  devices, differingPixels, openBlankDesign, openMotifDesign, reachMenu, screenshot, sharedBrowserAndSite, siteFolder, tapObject,
  typeIntoField, waitForApp, waitForShown, waitForText, watchErrors,
} from './harness.mjs';

const shared = sharedBrowserAndSite();

// What the page fetches once the splash shows.
const later = /\/(tenun-content\.(data|json)|tenun\.deferred\.wasm|fonts\/(Arabic|ArabicBold|FallbackSigns)\.ttf)$/;
// What it fetches only once a character on screen needs it.
const wholeFallback = /\/fonts\/Fallback\.ttf$/;

test('the site holds each font as a file of its own', () => {
  // Beside each, the build's compressed copies (NAME.br, NAME.gz).
  const fonts = readdirSync(join(siteFolder, 'fonts')).filter((f) => !/\.(br|gz)$/.test(f)).sort();
  assert.deepEqual(fonts, ['Arabic.ttf', 'ArabicBold.ttf', 'Bold.ttf', 'Fallback.ttf', 'FallbackSigns.ttf', 'Regular.ttf']);
});

test('the splash draws before the rest is asked for, and waits as it is while the rest is slow', async () => {
  const context = await shared.browser.newContext(devices.phone);
  try {
    // Each fetch of the page, with the frames the app had drawn when it was made.
    await context.addInitScript(() => {
      const fetchFirst = window.fetch;
      window.fetches = [];
      window.fetch = function (resource, ...rest) {
        window.fetches.push({ url: String(resource), frames: window.tenun ? window.tenun.framesDrawn() : 0 });
        return fetchFirst.call(this, resource, ...rest);
      };
    });
    const page = await context.newPage();
    const errors = watchErrors(page);
    const lateCode = [];
    page.on('console', (m) => { if (/placeholder function called|needed before it came/.test(m.text())) lateCode.push(m.text()); });
    let release;
    const released = new Promise((r) => { release = r; });
    const held = [];
    await page.route(later, async (route) => {
      held.push(new URL(route.request().url()).pathname);
      await released;
      await route.continue();
    });
    await page.goto(shared.site.url);
    await waitForApp(page);  // drawn with the rest held back
    const splashShownAt = Date.now();

    // The page asks for the rest once the first frame is drawn: a moment after it, not with it.
    await page.waitForFunction((pattern) => {
      const rest = new RegExp(pattern);
      return window.fetches.filter((f) => rest.test(new URL(f.url).pathname)).length >= 6;
    }, later.source, { timeout: 20000 }).catch(() => {});
    const fetches = await page.evaluate(() => window.fetches);
    const asked = fetches.filter((f) => later.test(new URL(f.url).pathname));
    assert.equal(asked.length, 6, JSON.stringify(fetches));
    for (const f of asked) assert.ok(f.frames >= 1, `${f.url} was asked for before the first frame`);
    assert.ok(fetches.some((f) => /fonts\/Regular\.ttf$/.test(f.url) && f.frames === 0), 'the splash\'s face comes with the program');

    // Past the time the splash takes (two logos, 13 s), it still stands, its last logo shown.
    await page.waitForFunction(() => window.tenun.shown('SongketEmblem'), undefined, { timeout: 20000, polling: 200 });
    await page.waitForTimeout(Math.max(0, 14500 - (Date.now() - splashShownAt)));
    assert.ok(await page.evaluate(() => window.tenun.shown('SongketEmblem') && !window.tenun.shown('languageSelectionGui')));
    await screenshot(page, 'splash-waiting-phone');
    assert.equal(held.length, 6, held.join(' '));
    // The splash ran on the program's first part alone.
    assert.deepEqual(lateCode, []);

    release();
    await waitForShown(page, 'languageSelectionGui');
    await screenshot(page, 'language-after-slow-content-phone');
    await reachMenu(page);
    const fetched = await page.evaluate(() => window.fetches);
    assert.ok(!fetched.some((f) => wholeFallback.test(new URL(f.url).pathname)), 'the fallback\'s whole was fetched');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
}, { timeout: 90000 });

// The fallback font's whole comes only for a character the other fonts and the fallback's signs
// lack: the menu, the editor with its undo and redo arrows, a dropdown and the save menu never
// ask for it. A Greek name typed asks for it once; its letters stand as replacement marks while it
// comes and are drawn as themselves once it is in, with no other key pressed. (No service worker:
// the test holds the page's own fetch back.)
test('the fallback font\'s whole comes only for a character that needs it, which is drawn once it is in', async () => {
  const context = await shared.browser.newContext({ ...devices.phone, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    const errors = watchErrors(page);
    const asked = [];
    let release;
    const released = new Promise((r) => { release = r; });
    await page.route(wholeFallback, async (route) => {
      asked.push(route.request().url());
      await released;
      await route.continue();
    });
    await page.goto(shared.site.url);
    await reachMenu(page);
    await openMotifDesign(page, 'Bunga Melur');
    await tapObject(page, 'menuToggle');
    await tapObject(page, 'ToggleSaveMenu');
    await waitForShown(page, 'saveMenuGui');
    await page.waitForTimeout(500);
    assert.deepEqual(asked, []);

    // The Greek first: the caret, blinking after the last letter, stays out of the crop.
    const name = 'Ωμέγα Kain Songket';
    await typeIntoField(page, 'saveFileName', name);
    for (let i = 0; i < 50 && asked.length === 0; ++i) await page.waitForTimeout(100);
    assert.equal(asked.length, 1, 'the typed letters asked for the fallback\'s whole');
    const field = await page.evaluate(() => window.tenun.objectRect('saveFileName'));
    const letters = { x: field.x, y: field.y, width: field.width * 0.3, height: field.height };
    const standIns = await page.screenshot({ clip: letters });
    await screenshot(page, 'greek-name-waiting-for-font-phone');

    const arrived = page.waitForEvent('console', { predicate: (m) => /whole fallback font has arrived/.test(m.text()), timeout: 20000 });
    release();
    await arrived;
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const drawn = await page.screenshot({ clip: letters });
    await screenshot(page, 'greek-name-drawn-phone');
    const { differing, total } = await differingPixels(shared.browser, standIns, drawn);
    assert.ok(differing > total * 0.02, `${differing} of ${total} pixels changed`);
    await waitForText(page, name);
    assert.equal(asked.length, 1);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
}, { timeout: 120000 });

// The offline cache is filled without the fallback's whole, and keeps it once the page has fetched
// it, so that a page opened offline later still draws such a name.
test('the offline cache takes the fallback font\'s whole only once the page fetches it', async () => {
  const context = await shared.browser.newContext(devices.phone);
  try {
    const page = await context.newPage();
    await page.goto(shared.site.url);
    await waitForApp(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined, { timeout: 30000 });
    const kept = () => page.evaluate(async () => {
      const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('tenun-')));
      return {
        signs: !!(await cache.match(new URL('fonts/FallbackSigns.ttf', document.baseURI).href)),
        whole: !!(await cache.match(new URL('fonts/Fallback.ttf', document.baseURI).href)),
      };
    });
    assert.deepEqual(await kept(), { signs: true, whole: false });
    assert.equal(await page.evaluate(async () => (await fetch('fonts/Fallback.ttf')).ok), true);
    assert.deepEqual(await kept(), { signs: true, whole: true });
    await context.setOffline(true);
    assert.equal(await page.evaluate(async () => (await (await fetch('fonts/Fallback.ttf')).arrayBuffer()).byteLength > 10000), true);
  } finally {
    await context.close();
  }
});

// The app draws its first frame while the data folder is still loading from the browser's
// storage, and leaves it alone until it has: the designs saved before a reload are all there
// after one whose load was held back, a page hidden meanwhile included.
test('the splash draws while the saved designs load, and every design saved is there after', async () => {
  const context = await shared.browser.newContext(devices.phone);
  try {
    // Holds back the answer of the storage's opening (the load's first step) while the page's
    // session asks for it, until releaseStorage().
    await context.addInitScript(() => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (...args) {
        const request = open.apply(this, args);
        if (sessionStorage.getItem('holdStorage') !== '1') return request;
        let onsuccess = null, answer = null, released = false;
        Object.defineProperty(request, 'onsuccess', { configurable: true, get: () => onsuccess, set: (f) => { onsuccess = f; } });
        const pass = () => { if (released && answer && onsuccess) onsuccess.call(request, answer); };
        request.addEventListener('success', (event) => { answer = event; pass(); });
        window.storageHeld = true;
        window.releaseStorage = () => { released = true; window.storageHeld = false; pass(); };
        return request;
      };
    });
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(shared.site.url);
    await reachMenu(page);
    await openBlankDesign(page);
    await tapObject(page, 'menuToggle');
    await tapObject(page, 'ToggleSaveMenu');
    await waitForShown(page, 'saveMenuGui');
    await typeIntoField(page, 'saveFileName', 'Kain Sabar');
    await tapObject(page, 'saveButton');
    await waitForText(page, 'Saved');

    await page.evaluate(() => sessionStorage.setItem('holdStorage', '1'));
    await page.reload();
    await waitForApp(page);
    assert.equal(await page.evaluate(() => window.storageHeld), true, 'the first frame waited for the storage');
    // Hidden while the folder loads: a copy back now would find it empty.
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await page.waitForFunction(() => window.tenun.framesDrawn() >= 10, undefined, { timeout: 10000 });
    assert.equal(await page.evaluate(() => window.storageHeld), true);
    await screenshot(page, 'splash-storage-held-phone');

    await page.evaluate(() => { sessionStorage.removeItem('holdStorage'); window.releaseStorage(); });
    await reachMenu(page);
    await tapObject(page, 'DesignToggle');
    await tapObject(page, 'DesignLoad');
    await waitForShown(page, 'loadGui');
    await waitForText(page, 'Kain Sabar');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
}, { timeout: 120000 });

// The page learns whether the browser can draw by making the app's own context, which the app
// then takes over: one WebGL context in all, on the app's canvas, with the app's attributes.
test('the page and the app share one WebGL context', async () => {
  const context = await shared.browser.newContext(devices.phone);
  try {
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      window.contextsMade = [];
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        const made = getContext.call(this, kind, ...rest);
        if (/webgl/.test(kind)) window.contextsMade.push({ canvas: this.id, kind, made });
        return made;
      };
    });
    const page = await context.newPage();
    await page.goto(shared.site.url);
    await waitForApp(page);
    const seen = await page.evaluate(() => ({
      calls: window.contextsMade.map((c) => `${c.canvas} ${c.kind}`),
      distinct: new Set(window.contextsMade.map((c) => c.made)).size,
      attributes: window.contextsMade[0].made.getContextAttributes(),
    }));
    assert.ok(seen.calls.length >= 2, seen.calls.join(', '));  // the page's probe and the app's
    assert.ok(seen.calls.every((c) => c === 'canvas webgl2'), seen.calls.join(', '));
    assert.equal(seen.distinct, 1);
    assert.deepEqual(
      [seen.attributes.alpha, seen.attributes.depth, seen.attributes.stencil, seen.attributes.antialias, seen.attributes.premultipliedAlpha],
      [false, true, false, false, false]);
  } finally {
    await context.close();
  }
});

// A function of the program's second part called before that part has come (a gap in the split)
// fetches the part at once: the call waits for it and returns, and the app goes on.
test('the program\'s second part, needed before it came, is joined at once', async () => {
  const context = await shared.browser.newContext(devices.phone);
  try {
    const page = await context.newPage();
    const errors = watchErrors(page);
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
    let release;
    const released = new Promise((r) => { release = r; });
    // The page's own fetches of the rest wait; the call's request of the second part does not.
    await page.route(later, async (route) => {
      if (route.request().resourceType() === 'fetch') await released;
      await route.continue();
    });
    await page.goto(shared.site.url);
    await waitForApp(page);
    // Only the browser's leave-page question asks this, long after the splash.
    assert.equal(await page.evaluate(() => Module._tenun_web_design_changed()), 0);
    release();
    await reachMenu(page);
    if (readFileSync(join(siteFolder, 'tenun.deferred.wasm')).length > 8)
      assert.ok(warnings.some((w) => /needed before it came/.test(w)), warnings.join('\n'));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
}, { timeout: 90000 });
