// SPDX-License-Identifier: Apache-2.0
// The page's side of the browser backend (given to the linker with --js-library): the canvas's
// place, the text box that brings up a phone's keyboard, the data folder in the browser's lasting
// storage, new tabs, the screen-reader mirror's tree, and the read-only hook `window.tenun` that
// tests find objects with.
//
// The C++ side it calls is exported with EMSCRIPTEN_KEEPALIVE (WebStorage.cpp, WebInput.cpp,
// WebTestHook.cpp).

var LibraryTenunWeb = {
  $TenunWeb__deps: ['$FS'],
  $TenunWeb__postset: 'TenunWeb.defineHook();',
  $TenunWeb: {
    box: null,          // the text box, made on first use
    boxOn: false,       // the app wants text input
    composing: false,   // an input method is composing in the box
    leaving: false,     // the app itself lets go of the box: its blur is no news
    folder: null,       // the data folder in lasting storage, once mounted and loaded
    storageRefused: false,
    syncing: false,     // a copy to lasting storage is running
    syncAgain: false,   // a durable write came during it
    failing: false,     // the last copy failed (the person has been told)

    // Hands `text` to C++ as a UTF-8 string on the stack, alive for the call.
    withText: function(text, call) {
      var top = stackSave();
      try {
        call(allocateUTF8OnStack(text));
      } finally {
        stackRestore(top);
      }
    },
    typed: function(text) {
      if (text) TenunWeb.withText(text, function(p) { _tenun_web_typed(p); });
    },
    key: function(name) {
      TenunWeb.withText(name, function(p) { _tenun_web_key(p); });
    },

    // The box stays empty: what a keystroke or a finished composition puts in it goes to the
    // field at once and is cleared, so the field's own rules (its character limit, its
    // text-changed events) decide, and nothing is typed twice. A composition in progress stays in
    // the box until the input method commits it.
    textBox: function() {
      if (TenunWeb.box) return TenunWeb.box;
      var box = document.createElement('input');
      box.type = 'text';
      box.id = 'tenun-text-input';
      box.autocomplete = 'off';
      box.spellcheck = false;
      box.setAttribute('autocapitalize', 'sentences');
      box.setAttribute('enterkeyhint', 'done');
      // In the app's language once the screen-reader mirror (aria.js) has heard it.
      box.setAttribute('aria-label', (window.tenunMirror && window.tenunMirror.textBoxLabel) || 'Text');
      var s = box.style;
      s.position = 'fixed';
      s.display = 'none';
      s.margin = '0';
      s.padding = '0';
      s.border = '0';
      s.outline = 'none';
      s.background = 'transparent';
      s.color = 'transparent';
      s.caretColor = 'transparent';
      s.fontSize = '16px';  // smaller text makes mobile browsers zoom into the box
      s.zIndex = '10';
      s.pointerEvents = 'none';  // taps reach the field below, which places its caret
      var flush = function() {
        if (TenunWeb.composing) return;
        var text = box.value;
        box.value = '';
        TenunWeb.typed(text);
      };
      box.addEventListener('compositionstart', function() { TenunWeb.composing = true; });
      box.addEventListener('compositionend', function() {
        TenunWeb.composing = false;
        flush();
      });
      box.addEventListener('input', function(e) {
        if (e.isComposing) return;
        flush();
      });
      // An input method's delete in an empty box (the box holds nothing the field has).
      box.addEventListener('beforeinput', function(e) {
        if (TenunWeb.composing || box.value !== '') return;
        if (e.inputType === 'deleteContentBackward') { e.preventDefault(); TenunWeb.key('Backspace'); }
        else if (e.inputType === 'deleteContentForward') { e.preventDefault(); TenunWeb.key('Delete'); }
      });
      box.addEventListener('paste', function(e) {
        e.preventDefault();
        var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        TenunWeb.withText(text, function(p) { _tenun_web_paste(p); });
      });
      // The keyboard closed or the page lost the focus: the field lets go, as for Enter.
      box.addEventListener('blur', function() {
        if (TenunWeb.leaving || !TenunWeb.boxOn) return;
        TenunWeb.boxOn = false;
        box.style.display = 'none';
        TenunWeb.key('Enter');
      });
      document.body.appendChild(box);
      TenunWeb.box = box;
      return box;
    },

    // Copies the data folder to lasting storage; never two at once.
    sync: function() {
      if (!TenunWeb.folder || TenunWeb.storageRefused) return;
      if (TenunWeb.syncing) { TenunWeb.syncAgain = true; return; }
      TenunWeb.syncing = true;
      TenunWeb.syncAgain = false;
      _tenun_web_storage_copy_started();
      var copy = ++TenunWeb.copies;
      var finish = function(error) {
        if (copy !== TenunWeb.copies || !TenunWeb.syncing) return;  // a late answer of a copy given up
        clearTimeout(TenunWeb.watchdog);
        TenunWeb.syncing = false;
        _tenun_web_storage_copy_finished(error ? 0 : 1);
        if (error) {
          if (!TenunWeb.failing) _tenun_web_storage_problem(TenunWeb.isQuota(error) ? 2 : 1);
          TenunWeb.failing = true;
        } else {
          TenunWeb.failing = false;
        }
        if (TenunWeb.syncAgain) TenunWeb.sync();
      };
      // A transaction the browser aborts (a full disk at commit) never answers: the copy counts as
      // failed after a while, so that later ones still run.
      TenunWeb.watchdog = setTimeout(function() { finish(new Error('no answer from IndexedDB')); }, TenunWeb.syncPatience);
      FS.syncfs(false, finish);
    },
    copies: 0,
    watchdog: 0,
    syncPatience: 30000,

    // This IDBFS hands on `this.error` from arrow functions, which is not the request's error but
    // undefined: a write that failed (a full storage among others) would count as done. The same
    // steps, with the request's own error.
    repairStorageErrors: function() {
      IDBFS.storeRemoteEntry = function(store, path, entry, callback) {
        var req;
        try { req = store.put(entry, path); } catch (e) { callback(e); return; }
        req.onsuccess = function() { callback(null); };
        req.onerror = function(e) { callback(req.error || new Error('IndexedDB refused ' + path)); e.preventDefault(); };
      };
      IDBFS.removeRemoteEntry = function(store, path, callback) {
        var req;
        try { req = store.delete(path); } catch (e) { callback(e); return; }
        req.onsuccess = function() { callback(null); };
        req.onerror = function(e) { callback(req.error || new Error('IndexedDB refused ' + path)); e.preventDefault(); };
      };
    },
    isQuota: function(error) {
      var text = String((error && (error.name || '')) + ' ' + (error && (error.message || '')) + ' ' + error);
      return /quota/i.test(text) || (error && error.errno === 28 /* ENOSPC */);
    },

    defineHook: function() {
      if (typeof window === 'undefined') return;
      var json = function(pointer) {
        if (!pointer) return null;
        try { return JSON.parse(UTF8ToString(pointer)); } catch (e) { return null; }
      };
      var ready = function() { return typeof _tenun_hook_frames_drawn === 'function' && runtimeInitialized; };
      var hook = {
        objectRect: function(name) {
          if (!ready()) return null;
          var out = null;
          TenunWeb.withText(String(name), function(p) { out = json(_tenun_hook_object_rect(p)); });
          return out;
        },
        shown: function(name) {
          if (!ready()) return false;
          var out = false;
          TenunWeb.withText(String(name), function(p) { out = _tenun_hook_shown(p) !== 0; });
          return out;
        },
        texts: function() { return ready() ? (json(_tenun_hook_texts()) || []) : []; },
        framesDrawn: function() { return ready() ? _tenun_hook_frames_drawn() : 0; },
      };
      Object.freeze(hook);
      try {
        Object.defineProperty(window, 'tenun', {value: hook, writable: false, configurable: false, enumerable: true});
      } catch (e) {
        // The page defined its own already; the page's stands.
      }
    },
  },

  tenun_web_canvas_place__deps: ['$TenunWeb'],
  tenun_web_canvas_place: function(out) {
    var canvas = document.getElementById('canvas');
    var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
    var i = out >> 3;
    HEAPF64[i] = r.left;
    HEAPF64[i + 1] = r.top;
    HEAPF64[i + 2] = Math.max(r.width, 1);
    HEAPF64[i + 3] = Math.max(r.height, 1);
    HEAPF64[i + 4] = window.devicePixelRatio || 1;
  },

  tenun_web_text_box__deps: ['$TenunWeb'],
  tenun_web_text_box: function(on) {
    var box = TenunWeb.textBox();
    if (on) {
      TenunWeb.boxOn = true;
      TenunWeb.composing = false;
      box.value = '';
      box.style.display = 'block';
      box.focus({preventScroll: true});
    } else {
      TenunWeb.boxOn = false;
      TenunWeb.leaving = true;
      box.blur();
      TenunWeb.leaving = false;
      box.value = '';
      box.style.display = 'none';
    }
  },

  tenun_web_place_text_box__deps: ['$TenunWeb'],
  tenun_web_place_text_box: function(left, top, width, height) {
    var s = TenunWeb.textBox().style;
    s.left = left + 'px';
    s.top = top + 'px';
    s.width = Math.max(width, 1) + 'px';
    s.height = Math.max(height, 1) + 'px';
  },

  tenun_web_open__deps: ['$TenunWeb'],
  tenun_web_open: function(url) {
    var opened = window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    if (opened) opened.opener = null;
  },

  // The page (page.js) fetches the fallback font's whole; a page without it has none to give.
  tenun_web_want_whole_fallback: function() {
    if (typeof Module['fetchWholeFallback'] === 'function') Module['fetchWholeFallback']();
  },

  // Finished files: the share sheet takes them where the browser can share such files and the
  // person's tap is still fresh (a share sheet opens only in answer to one); else each is
  // downloaded. A share sheet the browser refuses after all falls back to the downloads; one
  // the person closes is their choice.
  tenun_web_hand_over: function(count, names, types, bytes, sizes) {
    try {
      var files = [];
      for (var i = 0; i < count; ++i) {
        var start = HEAPU32[(bytes >> 2) + i];
        var data = HEAPU8.slice(start, start + HEAPU32[(sizes >> 2) + i]);
        files.push(new File([data], UTF8ToString(HEAPU32[(names >> 2) + i]),
                            {type: UTF8ToString(HEAPU32[(types >> 2) + i])}));
      }
      var download = function() {
        files.forEach(function(file) {
          var url = URL.createObjectURL(file);
          var link = document.createElement('a');
          link.href = url;
          link.download = file.name;
          link.style.display = 'none';
          document.body.appendChild(link);
          link.click();
          link.remove();
          setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        });
      };
      var tapFresh = !navigator.userActivation || navigator.userActivation.isActive;
      if (tapFresh && navigator.share && navigator.canShare && navigator.canShare({files: files})) {
        navigator.share({files: files}).catch(function(e) {
          if (!e || e.name !== 'AbortError') download();
        });
        return 2;
      }
      download();
      return 1;
    } catch (e) {
      console.error('Tenun: the files could not be handed to the page: ' + e);
      return 0;
    }
  },

  tenun_web_mount_storage__deps: ['$TenunWeb', '$IDBFS'],
  tenun_web_mount_storage: function(folderPointer) {
    var folder = UTF8ToString(folderPointer);
    var done = function() { _tenun_web_storage_loaded(); };
    try { FS.mkdir(folder); } catch (e) { /* there already */ }
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function() { /* the browser decides; nothing to do */ });
    }
    var refuse = function() {
      TenunWeb.storageRefused = true;
      _tenun_web_storage_problem(1);
      done();
    };
    if (typeof indexedDB === 'undefined' || !indexedDB) { refuse(); return; }
    TenunWeb.repairStorageErrors();
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) { refuse(); return; }
    // The folder counts as mounted only once it has loaded: a copy back while the load runs (the
    // page hidden meanwhile) would find the folder still empty and clear the storage.
    FS.syncfs(true, function(error) {
      if (error) {
        // Nothing could be read: the folder lives in memory, and no copy may overwrite what the
        // storage may still hold.
        TenunWeb.storageRefused = true;
        _tenun_web_storage_problem(1);
      } else {
        TenunWeb.folder = folder;
      }
      done();
    });
    var hidden = function() { TenunWeb.sync(); };
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') hidden();
    });
    window.addEventListener('pagehide', hidden);
  },

  // The accessible tree of the screen, as JSON, for the page's screen-reader mirror (aria.js).
  tenun_web_mirror: function(json) {
    if (typeof window !== 'undefined' && window.tenunMirror) window.tenunMirror.update(UTF8ToString(json));
  },

  tenun_web_sync_storage__deps: ['$TenunWeb'],
  tenun_web_sync_storage: function() { TenunWeb.sync(); },
};

mergeInto(LibraryManager.library, LibraryTenunWeb);
