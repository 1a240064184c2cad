// SPDX-License-Identifier: Apache-2.0
// The app as a screen-reader user meets it in the browser: every step found by its role and name
// in the page's accessibility tree and activated there, never by a place on the screen; and the
// keyboard's Tab reaching the app's controls.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { devices, framesDrawn, sharedBrowserAndSite, waitForApp, waitForStill } from './harness.mjs';

const shared = sharedBrowserAndSite();

// The mirror's element activated as a screen reader does: a click on the element itself.
async function activate(locator) {
  await locator.waitFor({ state: 'attached', timeout: 30000 });
  await locator.dispatchEvent('click');
}

const mirror = (page) => page.locator('#tenun-mirror');

describe('the screen-reader mirror', () => {
  test('a design is made, saved and opened again by roles and names alone', async () => {
    const page = await shared.browser.newPage(devices.phone);
    try {
      await page.goto(shared.site.url);
      await waitForApp(page);
      const app = mirror(page);

      // The first visit asks for a language; the page's language follows the choice.
      await activate(app.getByRole('button', { name: 'English' }));
      await page.waitForFunction(() => document.documentElement.lang === 'en');
      await activate(app.getByRole('button', { name: 'Start designing' }));
      await activate(app.getByRole('button', { name: 'New design' }));

      // A part, then a colour family and a shade: each a radio in its named group.
      const parts = app.getByRole('radiogroup', { name: 'Cloth part' });
      await activate(parts.getByRole('radio', { name: 'Motif', exact: true }));
      await assert.doesNotReject(parts.getByRole('radio', { name: 'Motif', checked: true }).waitFor({ timeout: 10000 }));
      await activate(app.getByRole('radiogroup', { name: 'Change' }).getByRole('radio', { name: 'Pattern colour' }));
      await activate(app.getByRole('radiogroup', { name: 'Colour families' }).getByRole('radio', { name: 'Red' }));
      await activate(app.getByRole('radiogroup', { name: 'Shades' }).getByRole('radio', { name: 'Red, shade 2', exact: true }));
      await app.getByRole('radio', { name: 'Red, shade 2', checked: true }).waitFor({ timeout: 10000 });
      // The cloth is an image that says what it shows.
      await page.waitForFunction(() => {
        const cloth = document.querySelector('#tenun-mirror [role=img]');
        return cloth && /Motif: [^.]*Pattern colour: Red, shade 2/.test(cloth.getAttribute('aria-label'));
      }, undefined, { timeout: 10000 });

      // A design from the design list, a listbox of options.
      await activate(app.getByRole('radio', { name: 'Pattern', exact: true }));
      const choice = app.getByRole('combobox', { name: 'Choose a pattern' });
      const before = await (await choice.elementHandle({ timeout: 10000 })).textContent();
      await activate(choice);
      const options = app.getByRole('listbox').getByRole('option', { disabled: false });
      await options.first().waitFor({ state: 'attached', timeout: 10000 });
      const other = options.filter({ hasNotText: before }).first();
      const picked = await other.textContent();
      await activate(other);
      await page.waitForFunction((p) => {
        const box = document.querySelector('#tenun-mirror [role=combobox]');
        return box && box.textContent === p && !document.querySelector('#tenun-mirror [role=listbox]');
      }, picked, { timeout: 10000 });
      assert.match(await app.ariaSnapshot(), /radiogroup "Cloth part"/);

      // Saved under a name typed into the real text input the field stands for.
      await activate(app.getByRole('button', { name: 'Menu' }));
      await activate(app.getByRole('dialog', { name: 'File' }).getByRole('button', { name: 'Save the design' }));
      const save = app.getByRole('dialog', { name: 'Save the design' });
      await save.getByRole('textbox').waitFor({ state: 'attached', timeout: 10000 });
      await save.getByRole('textbox').focus();
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'tenun-text-input');
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Text');
      await page.keyboard.type('Songket Merah');
      await page.keyboard.press('Enter');
      // A reader moves on once the field has let go of the keyboard and reads back its name.
      await page.waitForFunction(() => {
        const field = document.querySelector('#tenun-mirror input');
        return document.activeElement?.id !== 'tenun-text-input' && field && field.value === 'Songket Merah';
      }, undefined, { timeout: 10000 });
      // Everything the live region says is kept as it comes: on a busy machine the notice can come
      // and go between two looks.
      await page.evaluate(() => {
        const region = document.getElementById('tenun-notices');
        window.heardNotices = [];
        new MutationObserver(() => window.heardNotices.push(region.textContent)).observe(region, {
          childList: true, subtree: true, characterData: true,
        });
      });
      await activate(save.getByRole('button', { name: 'Save', exact: true }));
      await page.waitForFunction(() => window.heardNotices.some((said) => /Saved/.test(said)), undefined, { timeout: 30000 });

      // Opened again from the menu's list of saved designs, a slot named after its design.
      await activate(app.getByRole('button', { name: 'Menu' }));
      await activate(app.getByRole('dialog', { name: 'File' }).getByRole('button', { name: 'Open a design' }));
      const saved = app.getByRole('dialog', { name: 'Saved designs' });
      await activate(saved.getByRole('button', { name: /Songket Merah/ }));
      await page.waitForFunction(() => {
        const cloth = document.querySelector('#tenun-mirror [role=img]');
        return cloth && /Red, shade 2/.test(cloth.getAttribute('aria-label'));
      }, undefined, { timeout: 15000 });
      await app.getByRole('radiogroup', { name: 'Cloth part' }).waitFor({ timeout: 10000 });
    } finally {
      await page.close();
    }
  });

  test('an idle page draws nothing and the mirror does no work', async () => {
    const page = await shared.browser.newPage(devices.phone);
    try {
      await page.goto(shared.site.url);
      await waitForApp(page);
      await mirror(page).getByRole('button').first().waitFor({ state: 'attached', timeout: 30000 });
      await waitForStill(page);
      await page.evaluate(() => {
        window.mirrorUpdates = 0;
        const update = window.tenunMirror.update;
        window.tenunMirror.update = (json) => { ++window.mirrorUpdates; update(json); };
      });
      const before = await framesDrawn(page);
      await page.waitForTimeout(1500);
      assert.equal(await framesDrawn(page), before, 'no frame drawn while idle');
      assert.equal(await page.evaluate(() => window.mirrorUpdates), 0, 'no tree sent while idle');
    } finally {
      await page.close();
    }
  });
});

describe('the keyboard in the browser', () => {
  // A desktop window's page on the language screen, its mirror built, keys not yet pressed.
  async function languageScreen() {
    const page = await shared.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(shared.site.url);
    await waitForApp(page);
    await mirror(page).getByRole('button', { name: 'English' }).waitFor({ state: 'attached', timeout: 30000 });
    await waitForStill(page);
    return page;
  }

  test('Tab and Enter choose a language with no pointer at all', async () => {
    const page = await languageScreen();
    try {
      // The app's order starts at the first language; the third Tab is the third language.
      for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.documentElement.lang === 'id', undefined, { timeout: 10000 });
    } finally {
      await page.close();
    }
  });

  test('Tab leaves the app at the end of its order, for the page, and comes back to its start', async () => {
    const page = await languageScreen();
    try {
      // The language screen's order in a page: the three languages and the privacy pill. Each
      // press is taken in a frame before the next, as a person's are: the page asks the app where
      // its focus is as the key goes down.
      const tab = async () => {
        await page.keyboard.press('Tab');
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      };
      for (let i = 0; i < 4; ++i) await tab();
      assert.equal(await page.evaluate(() => document.activeElement === document.body), true, 'the app keeps Tab');
      await tab();
      await page.waitForFunction(() => document.activeElement !== document.body, undefined, { timeout: 5000 });
      // Back on the page's body, the keyboard reaches the app again, at the start of its order.
      await page.evaluate(() => document.activeElement.blur());
      await tab();
      await tab();
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.documentElement.lang === 'en', undefined, { timeout: 10000 });
    } finally {
      await page.close();
    }
  });
});
