// SPDX-License-Identifier: Apache-2.0
// What the browser tests and the web benchmarks share: the system's chromium with software WebGL2,
// the two devices, the built site served on 127.0.0.1, and a person's touches on named objects.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { startServer } from '../../app/web/serve.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const siteFolder = resolve(process.env.TENUN_WEB_SITE || join(root, 'build-web/site'));
export const screensFolder = resolve(process.env.TENUN_WEB_SCREENS || join(root, 'build-web/screens'));

export const devices = {
  phone: { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  tablet: { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
};

// The system's chromium: never one downloaded for the tests.
export function chromiumPath() {
  if (process.env.TENUN_CHROMIUM) return process.env.TENUN_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

const quiet = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

// Chromium with WebGL2 drawn in software, as on a machine without a graphics card.
export function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...quiet, ...extraArgs],
  });
}

// Chromium that cannot make a WebGL context at all.
export function launchWithoutWebGL() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: ['--disable-webgl', '--disable-3d-apis', ...quiet] });
}

export async function serveSite(folder = siteFolder) {
  if (!existsSync(join(folder, 'index.html')))
    throw new Error(`${folder} has no site: build it with scripts/web.sh first`);
  const server = await startServer(folder, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// Collects the page's console errors and uncaught exceptions, so that a test can show them.
export function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  return errors;
}

async function until(page, what, test, arg, timeout) {
  try {
    await page.waitForFunction(test, arg, { timeout, polling: 100 });
  } catch (e) {
    const seen = await page.evaluate(() => (window.tenun ? window.tenun.texts() : 'no window.tenun')).catch(() => '?');
    throw new Error(`${what} within ${timeout} ms; the screen shows ${JSON.stringify(seen).slice(0, 600)}`);
  }
}

// The app has started: its hook is there and it has drawn a frame.
export function waitForApp(page, timeout = 30000) {
  return until(page, 'the app started', () => window.tenun && window.tenun.framesDrawn() >= 1, undefined, timeout);
}

export function waitForShown(page, name, timeout = 30000) {
  return until(page, `${name} shown`, (n) => window.tenun && window.tenun.shown(n), name, timeout);
}

export function waitForHidden(page, name, timeout = 10000) {
  return until(page, `${name} hidden`, (n) => window.tenun && !window.tenun.shown(n), name, timeout);
}

export function waitForText(page, text, timeout = 10000) {
  return until(page, `"${text}" on screen`, (t) => window.tenun && window.tenun.texts().includes(t), text, timeout);
}

export function waitForNoText(page, text, timeout = 10000) {
  return until(page, `"${text}" gone`, (t) => window.tenun && !window.tenun.texts().includes(t), text, timeout);
}

// A shown object's rectangle in CSS pixels, once it shows; it must have a size.
export async function rectOf(page, name) {
  await waitForShown(page, name);
  const rect = await page.evaluate((n) => window.tenun.objectRect(n), name);
  assert.ok(rect && rect.width > 0 && rect.height > 0, `${name}: ${JSON.stringify(rect)}`);
  return rect;
}

export const overlap = (a, b) =>
  a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;
export const inside = (inner, outer) => inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 &&
  inner.x + inner.width <= outer.x + outer.width + 0.5 && inner.y + inner.height <= outer.y + outer.height + 0.5;

export const texts = (page) => page.evaluate(() => window.tenun.texts());
export const framesDrawn = (page) => page.evaluate(() => window.tenun.framesDrawn());

// A finger on the middle of the named object, through the browser's own touch events.
export async function tapObject(page, name, timeout = 10000) {
  await waitForShown(page, name, timeout);
  // A panel still sliding or fading in takes no touches yet, and its place is not yet its own; a
  // blinking caret never stops drawing, so this waits a little at most.
  await waitForStill(page, 250, 2000).catch(() => {});
  const rect = await page.evaluate((n) => window.tenun.objectRect(n), name);
  if (!rect || rect.width <= 0 || rect.height <= 0) throw new Error(`${name} has no place on screen: ${JSON.stringify(rect)}`);
  await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  // A tap is handled on the app's next frame; the following look at the screen must see it.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The first of the names that is shown, for objects whose names carry a position in a list.
export async function firstShown(page, names, timeout = 10000) {
  let found = null;
  await until(page, `one of ${names.slice(0, 3).join(', ')}… shown`, (ns) => ns.some((n) => window.tenun.shown(n)), names, timeout);
  for (const n of names) if (await page.evaluate((x) => window.tenun.shown(x), n)) { found = n; break; }
  return found;
}

export async function screenshot(page, name) {
  mkdirSync(screensFolder, { recursive: true });
  const file = join(screensFolder, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// One browser and the built site for all the tests of a file: opened before the first, closed after
// the last. Read `.browser` and `.site` inside the tests.
export function sharedBrowserAndSite() {
  const shared = {};
  before(async () => {
    shared.browser = await launch();
    shared.site = await serveSite();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.site?.close();
  });
  return shared;
}

// From the main menu into the editor, on a blank design.
export async function openBlankDesign(page) {
  await tapObject(page, 'DesignToggle');
  await tapObject(page, 'DesignBlank');
  await waitForShown(page, 'clothToggle');
}

// From the main menu into the editor, on a blank design whose Motif wears `design`.
export async function openMotifDesign(page, design) {
  await openBlankDesign(page);
  await tapObject(page, 'motifToggle');
  await waitForShown(page, 'designEditor');
  await tapObject(page, 'designChoiceDropdown');
  await tapObject(page, await dropdownItem(page, design));
  await waitForText(page, design);
}

// From the first start to the main menu: past the splash, and the language chosen on a first visit.
export async function reachMenu(page, language = 'SelectLanguage1') {
  await waitForApp(page);
  await until(page, 'the language screen or the menu', () => window.tenun.shown('languageSelectionGui') || window.tenun.shown('DesignToggle'), undefined, 40000);
  if (await page.evaluate(() => window.tenun.shown('languageSelectionGui'))) await tapObject(page, language);
  await waitForShown(page, 'DesignToggle');
}

// How many pixels differ between two PNG screenshots of the same size (decoded by the browser),
// and how many there are.
export async function differingPixels(browser, pngA, pngB) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([a, b]) => {
      const decode = async (base64) => {
        const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
        const c = new OffscreenCanvas(image.width, image.height);
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      };
      const [x, y] = [await decode(a), await decode(b)];
      if (x.width !== y.width || x.height !== y.height) return { differing: -1, total: x.width * x.height };
      let differing = 0;
      for (let i = 0; i < x.data.length; i += 4)
        if (Math.abs(x.data[i] - y.data[i]) + Math.abs(x.data[i + 1] - y.data[i + 1]) + Math.abs(x.data[i + 2] - y.data[i + 2]) > 6) differing++;
      return { differing, total: x.width * x.height };
    }, [pngA.toString('base64'), pngB.toString('base64')]);
  } finally {
    await page.close();
  }
}

// The frames the app draws settle: none for a short while (an animation or a toast has ended).
export async function waitForStill(page, quietMs = 700, timeout = 15000) {
  const start = Date.now();
  let last = await framesDrawn(page), since = Date.now();
  while (Date.now() - start < timeout) {
    await page.waitForTimeout(100);
    const now = await framesDrawn(page);
    if (now !== last) { last = now; since = Date.now(); } else if (Date.now() - since >= quietMs) return;
  }
  throw new Error(`the app kept drawing for ${timeout} ms`);
}

// The focused element is the text input the page puts over a field of the app.
export function waitForTextInput(page, timeout = 5000) {
  return until(page, 'a text input focused', () => document.activeElement instanceof HTMLInputElement || document.activeElement instanceof HTMLTextAreaElement, undefined, timeout);
}

// The list item of a dropdown that shows `option` (its name carries its place in the list).
export async function dropdownItem(page, option) {
  const names = Array.from({ length: 48 }, (_, i) => `Item ${i}: ${option}`);
  return firstShown(page, names);
}

// Types into the app's text field through the page's own input, as the on-screen keyboard does:
// whatever the field held is removed first, a key at a time.
export async function typeIntoField(page, field, text) {
  await tapObject(page, field);
  await waitForTextInput(page);
  await page.keyboard.press('End');
  for (let i = 0; i < 40; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await waitForText(page, text);
}
