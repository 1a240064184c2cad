// SPDX-License-Identifier: Apache-2.0
// The page around the app: it checks that the browser can draw the app before downloading it,
// shows the download's progress in the app's own colours, starts the app on the canvas, fetches
// the content the splash does not need while the splash shows, and lets the service worker keep
// the app for offline use.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);

  function show(coverId) {
    for (const id of ['loading', 'nowebgl', 'failed']) byId(id).hidden = id !== coverId;
  }

  // A browser that cannot make a WebGL2 context gets a page that says so rather than a blank
  // canvas, and downloads nothing more. The probe makes the app's own context, on its canvas and
  // with exactly the attributes the app asks for (WebBackend::MakeContext): the canvas keeps it
  // and hands the same context to the app, so the browser makes one, not two, and the app's start
  // does not pay for a second.
  const contextAttributes = {
    alpha: false, depth: true, stencil: false, antialias: false, premultipliedAlpha: false,
    preserveDrawingBuffer: false, powerPreference: 'default', failIfMajorPerformanceCaveat: false,
  };
  function canDrawWebGL2() {
    try {
      // Sized first as the app sizes it (its CSS box in device pixels): a context's drawing buffer
      // is made anew whenever the size changes.
      const canvas = byId('canvas');
      const box = canvas.getBoundingClientRect();
      const ratio = Math.max(window.devicePixelRatio || 1, 0.25);
      canvas.width = Math.max(Math.round(Math.max(box.width, 1) * ratio), 1);
      canvas.height = Math.max(Math.round(Math.max(box.height, 1) * ratio), 1);
      return !!canvas.getContext('webgl2', contextAttributes);
    } catch (e) {
      return false;
    }
  }

  if (!canDrawWebGL2()) {
    show('nowebgl');
    document.documentElement.dataset.state = 'nowebgl';
    return;
  }

  // The service worker keeps this build's files so that the app opens with no network; it needs
  // a secure origin (https or the local host). Its first install downloads every file of the site
  // afresh, so it waits until the app has all of its content: on a slow link it would otherwise
  // take the link's room from the app's own downloads.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js', { scope: './' }).catch((e) => {
      console.warn('tenun: the app will not open offline:', e && e.message ? e.message : e);
    });
  }

  const canvas = byId('canvas');
  const progress = byId('progress');
  const statusLine = byId('status');
  let finished = false;
  let failed = false;

  function setProgress(fraction) {
    if (fraction >= 0.97) progress.parentElement.classList.remove('busy');
    progress.style.width = `${Math.round(Math.min(1, Math.max(0, fraction)) * 100)}%`;
  }

  // Also once the app runs: without the rest of its content it cannot go past the splash.
  function fail(what) {
    if (failed) return;
    failed = finished = true;
    console.error('tenun: could not start:', what);
    show('failed');
    document.documentElement.dataset.state = 'failed';
  }

  // What the first frame needs comes with the program's first part (tenun.wasm): tenun.js with
  // the splash's logos (tenun.data), and the two faces the splash's words are set in. The other
  // fonts (Jawi's and the fallback's signs), the program's second part (tenun.deferred.wasm) and
  // the rest of the packaged content (tenun-content.data and its list of files) are fetched once
  // the splash shows. Each font is a file of its own in fonts/, written under the name the app
  // reads it by. The fallback (fonts/Fallback.ttf) comes first as a cut with only the signs the
  // app's own screens draw; its whole only once a character on screen needs it (the app asks
  // for it through fetchWholeFallback).
  const splashFonts = ['Regular.ttf', 'Bold.ttf'];
  const laterFonts = ['Arabic.ttf', 'ArabicBold.ttf', 'FallbackSigns.ttf'];
  const laterFontNames = ['Arabic.ttf', 'ArabicBold.ttf', 'Fallback.ttf'];
  const fontFolder = '/assets/Fonts';
  const content = 'tenun-content';

  // Every file of the app sits next to the page, whatever folder the page is served from.
  const address = (path) => new URL(path, document.baseURI).href;

  // A phone's link drops now and then: each fetch is tried again a few times before the page
  // gives up.
  const retryDelays = [1000, 2000, 4000, 8000];
  async function fetchOk(path) {
    for (let attempt = 0; ; ++attempt) {
      try {
        const response = await fetch(address(path), { credentials: 'same-origin' });
        if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
        return response;
      } catch (e) {
        if (attempt >= retryDelays.length) throw e;
        await new Promise((resume) => setTimeout(resume, retryDelays[attempt]));
      }
    }
  }
  const fetchBytes = async (path) => new Uint8Array(await (await fetchOk(path)).arrayBuffer());

  function writeFonts(names, bytes) {
    Module.FS.mkdirTree(fontFolder);
    names.forEach((name, i) => Module.FS.writeFile(`${fontFolder}/${name}`, bytes[i], { canOwn: true }));
  }

  // The program's bytes, counted as they come for the progress bar when their size is known;
  // when the host compresses them it is not, and the bar only shows that the download goes on.
  function counted(response) {
    const size = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'));
    if (!size || !response.body || typeof TransformStream !== 'function') {
      progress.parentElement.classList.add('busy');
      return response;
    }
    let seen = 0;
    const counter = new TransformStream({
      transform(chunk, controller) {
        seen += chunk.byteLength;
        if (!finished) {
          setProgress(0.05 + 0.9 * (seen / size));
          statusLine.textContent = `Memuatkan… · Loading… ${Math.floor((seen / size) * 100)}%`;
        }
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { status: response.status, headers: response.headers });
  }

  // Started at once, side by side, rather than when tenun.js has come and asks for them.
  const wasmResponse = fetchOk('tenun.wasm');
  const splashFontBytes = Promise.all(splashFonts.map((name) => fetchBytes(`fonts/${name}`)));
  // Kept from an unhandled rejection until the app asks for them; a failure is told then.
  wasmResponse.catch(() => {});
  splashFontBytes.catch(() => {});

  function instantiateWasm(imports, receiveInstance) {
    wasmResponse
      .then((response) => {
        // Compiled while it downloads where the host names its type; else once it is in.
        if (typeof WebAssembly.instantiateStreaming === 'function' && /^application\/wasm/.test(response.headers.get('Content-Type') || ''))
          return WebAssembly.instantiateStreaming(counted(response), imports);
        return response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports));
      })
      .then((result) => receiveInstance(result.instance, result.module), (e) => fail(`tenun.wasm: ${e && e.message ? e.message : e}`));
    return {};  // the exports come later, through receiveInstance
  }

  // The program's second part (scripts/web.sh splits it): the functions a start does not run
  // before the rest of the content is in. It comes with the rest, and is joined to the running
  // program before the app goes past the splash. One of its functions called sooner is a gap in the
  // split: the part is then fetched and joined at once, the page waiting meanwhile, so that the
  // app goes on, only later.
  const laterCode = 'tenun.deferred.wasm';
  let laterCodeJoined = false;
  function joinLaterCodeNow(_file, imports) {
    if (laterCodeJoined) return;
    console.warn(`tenun: ${laterCode} was needed before it came`);
    const request = new XMLHttpRequest();
    request.open('GET', address(laterCode), false);  // the call waits for it: no other way
    request.overrideMimeType('text/plain; charset=x-user-defined');  // the bytes as they are
    request.send(null);
    if (request.status !== 200) throw new Error(`${laterCode}: HTTP ${request.status}`);
    const text = request.responseText;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    new WebAssembly.Instance(new WebAssembly.Module(bytes), imports);
    laterCodeJoined = true;
  }
  async function joinLaterCode(bytes) {
    if (laterCodeJoined) return;
    await WebAssembly.instantiate(bytes, { primary: Module.asm });
    laterCodeJoined = true;
  }

  function addSplashFonts() {
    Module.addRunDependency('splash fonts');
    splashFontBytes.then((bytes) => {
      writeFonts(splashFonts, bytes);
      Module.removeRunDependency('splash fonts');
    }, (e) => fail(`the fonts: ${e && e.message ? e.message : e}`));
  }

  // The rest of the content, put where the app reads its packaged content; then the app may leave
  // the splash. Nothing is written until every part has come whole.
  async function loadTheRest() {
    const [code, list, data, ...fonts] = await Promise.all([
      fetchBytes(laterCode), fetchOk(`${content}.json`).then((r) => r.json()), fetchBytes(`${content}.data`),
      ...laterFonts.map((name) => fetchBytes(`fonts/${name}`))]);
    await joinLaterCode(code);
    // Every file goes into the packaged content's folder, never beside the saved designs.
    const fits = (f) => /^\/assets\/[^\0]+$/.test(f.filename) && !f.filename.split('/').includes('..') && f.start <= f.end && f.end <= data.length;
    if (list.remote_package_size !== data.length || !list.files.every(fits))
      throw new Error(`${content}.data does not match its list of files`);
    for (const file of list.files) {
      Module.FS.mkdirTree(file.filename.slice(0, file.filename.lastIndexOf('/')));
      Module.FS.writeFile(file.filename, data.subarray(file.start, file.end), { canOwn: true });
    }
    writeFonts(laterFontNames, fonts);
    Module._tenun_web_content_arrived();
    keepForOffline();
  }

  // The fallback's whole, asked for by the app (after the rest has come) once it meets a character
  // no font it has draws: written over the cut, then the app draws with it. Fetched once; one
  // that does not come leaves the cut, and such characters keep their stand-in.
  let wholeFallback = null;
  function fetchWholeFallback() {
    if (wholeFallback) return;
    wholeFallback = fetchBytes('fonts/Fallback.ttf').then((bytes) => {
      writeFonts(['Fallback.ttf'], [bytes]);
      Module._tenun_web_whole_fallback_arrived();
    }).catch((e) => console.warn('tenun: the fallback font did not come:', e && e.message ? e.message : e));
  }

  // The loading cover stays until the app has drawn its first frame, so the screen never shows an
  // empty canvas in between.
  function hideLoadingWhenDrawn() {
    const cover = byId('loading');
    const step = () => {
      const drawn = window.tenun && typeof window.tenun.framesDrawn === 'function' ? window.tenun.framesDrawn() : 1;
      if (drawn < 1) { requestAnimationFrame(step); return; }
      if (failed) return;
      loadTheRest().catch((e) => fail(`the app's content: ${e && e.message ? e.message : e}`));
      setProgress(1);
      finished = true;
      document.documentElement.dataset.state = 'running';
      cover.classList.add('fading');
      setTimeout(() => { cover.hidden = true; }, 400);
    };
    requestAnimationFrame(step);
  }

  // A home screen's "new design" shortcut opens the page with ?new=1: the app opens the editor
  // with a new design. The address then loses it, so that a reload opens the app as usual.
  const startArguments = [];
  const query = new URLSearchParams(window.location.search);
  if (query.get('new') === '1') {
    startArguments.push('--new-design');
    query.delete('new');
    const rest = query.toString();
    history.replaceState(history.state, '', `${window.location.pathname}${rest ? `?${rest}` : ''}${window.location.hash}`);
  }

  window.Module = {
    arguments: startArguments,
    canvas,
    locateFile: address,
    instantiateWasm,
    loadSplitModule: joinLaterCodeNow,
    fetchWholeFallback,
    preRun: [addSplashFonts],
    totalDependencies: 0,
    monitorRunDependencies: function (left) {
      this.totalDependencies = Math.max(this.totalDependencies, left);
      if (left === 0 && !finished) {
        setProgress(0.97);
        statusLine.textContent = 'Memulakan… · Starting…';
      }
    },
    // window.tenun (the app's read-only hook, made by its JavaScript library) counts the frames.
    onRuntimeInitialized: () => hideLoadingWhenDrawn(),
    onAbort: (what) => fail(what),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // Closing or reloading the tab while the editor holds unsaved changes asks the browser's own
  // leave-page question; otherwise the tab goes at once.
  window.addEventListener('beforeunload', (event) => {
    const changed = window.Module && typeof window.Module._tenun_web_design_changed === 'function'
      ? window.Module._tenun_web_design_changed() : 0;
    if (!changed) return;
    event.preventDefault();
    event.returnValue = '';
  });

  window.addEventListener('error', (e) => {
    if (e.target && e.target.tagName === 'SCRIPT') fail(`${e.target.src} did not load`);
  }, true);

  setProgress(0.05);
  const app = document.createElement('script');
  app.src = 'tenun.js';
  app.async = true;
  app.onerror = () => fail('tenun.js did not load');
  document.body.appendChild(app);
})();
