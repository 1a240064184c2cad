// SPDX-License-Identifier: Apache-2.0
// The editor's room in the browser, on a phone and a tablet, in both languages: the cloth's view
// takes its share of the page with the view buttons outside it, every shade of a family shows
// without scrolling, and the opened design list keeps off the cloth with a picture by each design.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  devices, inside, openBlankDesign, overlap, reachMenu, rectOf, screenshot, sharedBrowserAndSite, tapObject, waitForStill,
} from './harness.mjs';

const shared = sharedBrowserAndSite();

// A blank design's Motif is the first design of the list, under its heading.
const chosenDesign = 'Item 1: Bunga Cengkih';

for (const [device, language] of [['phone', 'SelectLanguage0'], ['tablet', 'SelectLanguage1']]) {
  describe(`the editor's room on a ${device}`, () => {
    test('the cloth has its share, the view buttons sit outside it, and a family shows all its shades', async () => {
      const context = await shared.browser.newContext(devices[device]);
      try {
        const page = await context.newPage();
        await page.goto(shared.site.url);
        await reachMenu(page, language);
        await openBlankDesign(page);
        await waitForStill(page);
        const size = devices[device].viewport;
        const view = await rectOf(page, 'clothView');
        assert.ok(view.height >= 0.4 * size.height, `the cloth's view is ${view.height} of ${size.height} high`);
        for (const button of ['WornToggle', 'ResetView']) {
          const rect = await rectOf(page, button);
          assert.ok(!overlap(rect, view), `${button} ${JSON.stringify(rect)} over the cloth ${JSON.stringify(view)}`);
          assert.ok(inside(rect, { x: 0, y: 0, ...size }), `${button} off the page`);
        }

        await tapObject(page, 'Red');
        await waitForStill(page);
        const well = await rectOf(page, 'choicesGui');
        assert.ok(inside(well, { x: 0, y: 0, ...size }), `the shades ${JSON.stringify(well)} run off the page`);
        for (let i = 0; i < 20; ++i) {
          const shade = await rectOf(page, `Color${i}`);
          assert.ok(inside(shade, well), `Color${i} ${JSON.stringify(shade)} is not in sight in ${JSON.stringify(well)}`);
        }
        await screenshot(page, `room-${device}-shades`);

        await tapObject(page, 'motifToggle');
        await tapObject(page, 'designChoiceDropdown');
        await waitForStill(page);
        const list = await rectOf(page, 'Dropdown List');
        assert.ok(!overlap(list, view), `the open list ${JSON.stringify(list)} covers the cloth ${JSON.stringify(view)}`);
        const picture = await rectOf(page, `Canvas/Dropdown List/Viewport/Content/${chosenDesign}/Picture`);
        assert.ok(inside(picture, list), 'the chosen design and its picture are in sight');
        await screenshot(page, `room-${device}-list`);
      } finally {
        await context.close();
      }
    });
  });
}
