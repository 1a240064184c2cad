#!/usr/bin/env node
// Puts the page around the app into a built site folder and names the offline cache after what
// is in it:
//   node app/web/site.mjs --site build-web/site --assets <folder the pattern generator drew into>
// The site folder already holds tenun.js, tenun.wasm and tenun.data from the web build. This adds
// the page, the manifest, the home-screen icons (Icons/Home/ of the drawn assets) and sw.js, whose
// cache name is a hash of every other file, so any change to the site is a new build to a browser.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const pageFiles = ['index.html', 'page.js', 'page.css', 'manifest.webmanifest'];
const iconFiles = ['Tenun-192.png', 'Tenun-512.png', 'Tenun-maskable-512.png', 'Tenun-mark-384.png'];
const appFiles = ['tenun.js', 'tenun.wasm'];

function option(name) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : null;
}

function filesUnder(root, folder = root) {
  const found = [];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...filesUnder(root, path));
    else if (entry.isFile()) found.push(relative(root, path).split(sep).join('/'));
  }
  return found;
}

const site = option('--site');
const assets = option('--assets');
if (!site || !assets) {
  console.error('usage: site.mjs --site <site folder> --assets <drawn assets folder>');
  process.exit(2);
}

const missing = appFiles.filter((file) => {
  try { return !statSync(join(site, file)).isFile(); } catch { return true; }
});
if (missing.length) {
  console.error(`site.mjs: ${site} has no ${missing.join(', ')}: build the app for the web first`);
  process.exit(1);
}

try {
  for (const file of pageFiles) copyFileSync(join(here, file), join(site, file));
  mkdirSync(join(site, 'icons'), { recursive: true });
  for (const file of iconFiles) copyFileSync(join(assets, 'Icons', 'Home', file), join(site, 'icons', file));
} catch (e) {
  console.error(`site.mjs: ${e.message}`);
  process.exit(1);
}

// Everything but the worker itself is cached; "./" is the page as a home screen opens it.
const files = filesUnder(site).filter((file) => file !== 'sw.js').sort();
const hash = createHash('sha256');
for (const file of files) {
  hash.update(file + '\0');
  hash.update(readFileSync(join(site, file)));
}
const buildId = hash.digest('hex').slice(0, 16);

const template = readFileSync(join(here, 'sw.js'), 'utf8');
const worker = template
  .replace('@TENUN_BUILD_ID@', buildId)
  .replace('@TENUN_SITE_FILES@', JSON.stringify(['./', ...files], null, 2));
writeFileSync(join(site, 'sw.js'), worker);
console.log(`site.mjs: ${files.length + 1} files in ${site}, cache tenun-${buildId}`);
