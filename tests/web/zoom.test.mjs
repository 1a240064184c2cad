// SPDX-License-Identifier: Apache-2.0
// Browser zoom: a page zoomed to 200 % has half the CSS viewport at twice the pixel ratio, and the
// app lays itself out for it as for a small phone: its controls draw larger than at 100 %, and the
// menu, the editor's shades and its file menu stay whole inside the page.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  inside, openBlankDesign, reachMenu, rectOf, screenshot, sharedBrowserAndSite, tapObject, waitForStill,
} from './harness.mjs';

const shared = sharedBrowserAndSite();

// A window, as the page sees it at 100 % and at 200 %.
const windows = {
  desktop: { width: 1600, height: 1000, ratio: 1 },
  tablet: { width: 1180, height: 820, ratio: 2 },
};
const zoomed = (window, zoom) => ({
  viewport: { width: Math.round(window.width / zoom), height: Math.round(window.height / zoom) },
  deviceScaleFactor: window.ratio * zoom,
  hasTouch: true,  // the harness taps as a finger
});

// The height of the menu's first choice in screen pixels, and the page's size in CSS pixels.
async function menuAt(window, zoom, shot) {
  const context = await shared.browser.newContext(zoomed(window, zoom));
  try {
    const page = await context.newPage();
    await page.goto(shared.site.url);
    await reachMenu(page);
    await waitForStill(page);
    const page_ = { x: 0, y: 0, ...zoomed(window, zoom).viewport };
    for (const choice of ['DesignToggle', 'ToggleIntro', 'ToggleInstruction', 'LanguageToggle']) {
      assert.ok(inside(await rectOf(page, choice), page_), `${choice} is cut off at ${zoom * 100} %`);
    }
    const height = (await rectOf(page, 'DesignToggle')).height * zoomed(window, zoom).deviceScaleFactor;
    if (shot) await screenshot(page, `${shot}-menu`);
    if (zoom > 1) {
      await openBlankDesign(page);
      await tapObject(page, 'Red');
      await waitForStill(page);
      assert.ok(inside(await rectOf(page, 'choicesGui'), page_), 'the shades run off the page');
      for (let i = 0; i < 20; i += 19) assert.ok(inside(await rectOf(page, `Color${i}`), page_), `Color${i} is cut off`);
      if (shot) await screenshot(page, `${shot}-shades`);
      await tapObject(page, 'menuToggle');
      await waitForStill(page);
      assert.ok(inside(await rectOf(page, 'ToMainMenu'), page_), 'the file menu runs off the page');
      if (shot) await screenshot(page, `${shot}-file-menu`);
    }
    return height;
  } finally {
    await context.close();
  }
}

for (const [name, window] of Object.entries(windows)) {
  describe(`a ${name} zoomed to 200 %`, () => {
    test('draws the app larger, laid out for the smaller page, with nothing cut off', async () => {
      const plain = await menuAt(window, 1);
      const large = await menuAt(window, 2, `zoom-${name}-200`);
      assert.ok(large >= 1.2 * plain, `the first choice is ${large} pixels high at 200 %, ${plain} at 100 %`);
    });
  });
}
