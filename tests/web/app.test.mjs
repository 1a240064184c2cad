// SPDX-License-Identifier: Apache-2.0
// The web app walked as a person on a phone or a tablet walks it, with real touch events: from the
// splash to a saved design that survives a reload, the phone turned mid-edit, the page opened with
// no network, and the WebGL context lost and restored under a design.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  devices, differingPixels, openBlankDesign, openMotifDesign, reachMenu, screenshot, sharedBrowserAndSite, tapObject, texts,
  waitForApp, typeIntoField, waitForHidden, waitForNoText, waitForShown, waitForStill, waitForText, watchErrors,
} from './harness.mjs';

const shared = sharedBrowserAndSite();

// In the editor, a design of its own: the motif, one of its designs, and a shade of red.
async function designSomething(page) {
  await openMotifDesign(page, 'Bunga Melur');
  await tapObject(page, 'patternColorToggle');
  await waitForShown(page, 'colorEditor');
  await tapObject(page, 'Red');
  await waitForShown(page, 'choicesGui');
  await tapObject(page, 'Color5');
  await tapObject(page, 'Red');
  await waitForHidden(page, 'choicesGui');
  await showsMotifDesign(page, 'Bunga Melur');
}

// The motif's design, as its design list shows it.
async function showsMotifDesign(page, design) {
  await tapObject(page, 'motifToggle');
  await tapObject(page, 'designToggle');
  await waitForShown(page, 'designEditor');
  await waitForText(page, design);
}

// The last of the design slots a list panel shows (`prefix` and its place): a new design is last.
async function lastSlot(page, prefix) {
  await waitForShown(page, `${prefix}0`);
  return page.evaluate((p) => {
    let last = null;
    for (let i = 0; i < 15; ++i) if (window.tenun.shown(p + i)) last = p + i;
    return last;
  }, prefix);
}

async function saveAs(page, name) {
  await tapObject(page, 'menuToggle');
  await tapObject(page, 'ToggleSaveMenu');
  await waitForShown(page, 'saveMenuGui');
  await typeIntoField(page, 'saveFileName', name);
  await tapObject(page, 'saveButton');
  await waitForHidden(page, 'saveMenuGui');
}

for (const [deviceName, device] of Object.entries(devices)) {
  describe(`on a ${deviceName}`, () => {
    let context, page, errors;
    before(async () => {
      context = await shared.browser.newContext(device);
      page = await context.newPage();
      errors = watchErrors(page);
    });
    after(() => context.close());

    test('a design saved, found again after a reload, opened, replaced and deleted', async () => {
      await page.goto(shared.site.url);
      await reachMenu(page);
      await waitForStill(page);
      await screenshot(page, `menu-${deviceName}`);

      await designSomething(page);
      await waitForStill(page);
      await screenshot(page, `editor-${deviceName}`);
      await saveAs(page, 'Kain Web');
      await waitForText(page, 'Saved');

      await page.reload();
      await reachMenu(page);
      await tapObject(page, 'DesignToggle');
      await tapObject(page, 'DesignLoad');
      await waitForShown(page, 'loadGui');
      await waitForText(page, 'Kain Web');
      await waitForStill(page);
      await screenshot(page, `load-${deviceName}`);
      await tapObject(page, await lastSlot(page, 'LoadBlock'));
      await waitForShown(page, 'clothToggle');
      await showsMotifDesign(page, 'Bunga Melur');

      // The same name again replaces the design, after the question.
      await tapObject(page, 'menuToggle');
      await tapObject(page, 'ToggleSaveMenu');
      await waitForText(page, 'Kain Web');
      await tapObject(page, 'saveButton');
      await waitForShown(page, 'saveOverwriteGui');
      await tapObject(page, 'OverWriteSave');
      await waitForHidden(page, 'saveOverwriteGui');
      await waitForHidden(page, 'saveMenuGui');

      await tapObject(page, 'menuToggle');
      await tapObject(page, 'ToggleLoadMenu');
      await waitForShown(page, 'loadGui');
      await tapObject(page, 'OpenDeleteGui');
      await waitForShown(page, 'deleteGui');
      await tapObject(page, await lastSlot(page, 'OverwriteBlock'));
      await waitForShown(page, 'deleteConfirmationGui');
      await waitForText(page, '“Kain Web”');
      await tapObject(page, 'DeleteFile');
      await waitForNoText(page, 'Kain Web');

      // Gone for good: not back after a reload either.
      await page.reload();
      await reachMenu(page);
      await tapObject(page, 'DesignToggle');
      await tapObject(page, 'DesignLoad');
      await waitForShown(page, 'loadGui');
      assert.ok(!(await texts(page)).includes('Kain Web'));
      assert.deepEqual(errors, []);
    });
  });
}

// The browser's storage full while a design is saved: the page never calls it saved, says it will
// be lost, and a reload proves it; with room again the next save is saved and stays.
test('a design the full storage cannot keep is never shown as saved', async () => {
  const context = await shared.browser.newContext(devices.phone);
  try {
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function(...args) {
        if (window.storageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return put.apply(this, args);
      };
    });
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(shared.site.url);
    await reachMenu(page);
    await openBlankDesign(page);
    await page.evaluate(() => { window.storageFull = true; });
    await saveAs(page, 'Kain Penuh');
    await waitForShown(page, 'notKeptGui');
    assert.ok(!(await texts(page)).includes('Saved'));
    await waitForText(page, 'The design could not be kept.');
    await screenshot(page, 'not-kept-phone');
    await tapObject(page, 'CloseNotKeptGui');

    await page.evaluate(() => { window.storageFull = false; });
    await page.reload();
    await reachMenu(page);
    await tapObject(page, 'DesignToggle');
    await tapObject(page, 'DesignLoad');
    await waitForShown(page, 'loadGui');
    assert.ok(!(await texts(page)).includes('Kain Penuh'));
    await page.reload();
    await reachMenu(page);
    await openBlankDesign(page);
    await saveAs(page, 'Kain Ada');
    await waitForText(page, 'Saved');
    assert.equal(await page.evaluate(() => window.tenun.shown('notKeptGui')), false);
    assert.deepEqual(errors.filter((e) => !/quota/i.test(e)), []);
  } finally {
    await context.close();
  }
});

describe('on a phone, mid-edit', () => {
  let context, page, errors;
  before(async () => {
    context = await shared.browser.newContext(devices.phone);
    page = await context.newPage();
    errors = watchErrors(page);
    await page.goto(shared.site.url);
    await reachMenu(page);
    await designSomething(page);
  });
  after(() => context.close());

  test('turned to landscape and back, the editor fills the screen and keeps the design', async () => {
    const { width, height } = devices.phone.viewport;
    for (const [w, h, name] of [[height, width, 'landscape'], [width, height, 'portrait']]) {
      await page.setViewportSize({ width: w, height: h });
      await waitForStill(page);
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { width: c.width, height: c.height, css: c.getBoundingClientRect().toJSON() };
      });
      assert.equal(canvas.css.width, w, name);
      assert.equal(canvas.css.height, h, name);
      assert.equal(canvas.width, w * devices.phone.deviceScaleFactor, name);
      assert.equal(canvas.height, h * devices.phone.deviceScaleFactor, name);
      const part = await page.evaluate(() => window.tenun.objectRect('motifToggle'));
      assert.ok(part && part.x >= 0 && part.y >= 0 && part.x + part.width <= w + 0.5 && part.y + part.height <= h + 0.5, `${name}: ${JSON.stringify(part)}`);
      await waitForText(page, 'Bunga Melur');
      await screenshot(page, `editor-phone-${name}`);
    }
    // Still answers to touch after the turns.
    await tapObject(page, 'clothToggle');
    await showsMotifDesign(page, 'Bunga Melur');
    assert.deepEqual(errors, []);
  });

  test('the WebGL context lost and restored, the design is drawn as before', async () => {
    await waitForStill(page);
    const before = await page.screenshot();
    const drawnBefore = await page.evaluate(() => window.tenun.framesDrawn());
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      const lose = gl.getExtension('WEBGL_lose_context');
      window.__tenunLose = lose;
      lose.loseContext();
    });
    await page.waitForFunction(() => document.getElementById('canvas').getContext('webgl2').isContextLost(), undefined, { timeout: 5000 });
    await page.waitForTimeout(300);
    await page.evaluate(() => window.__tenunLose.restoreContext());
    await page.waitForFunction((n) => window.tenun.framesDrawn() > n, drawnBefore, { timeout: 10000 });
    await waitForStill(page);
    const restored = await page.screenshot();
    await screenshot(page, 'editor-phone-context-restored');
    const { differing, total } = await differingPixels(shared.browser, before, restored);
    assert.ok(differing >= 0 && differing <= total * 0.002, `${differing} of ${total} pixels changed`);
    assert.deepEqual(errors, []);
  });
});

test('opens with no network once the offline cache is filled', async () => {
  const context = await shared.browser.newContext(devices.phone);
  try {
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(shared.site.url);
    await waitForApp(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined, { timeout: 30000 });
    await context.setOffline(true);
    await page.reload();
    await reachMenu(page);
    await openBlankDesign(page);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
