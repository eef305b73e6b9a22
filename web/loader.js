// Pikuro in the browser: the page's half of the game. It shows the "tap to start" cover at
// once, fetches the assets as files (the first screens' before the tap, the rest behind it,
// what the game asks for first), keeps the save folder in IndexedDB, and connects the
// browser's events (tap, back, hidden page, a lost drawing context) to the game.
'use strict';

(function () {
  const SAVE_FOLDER = '/libsdl/pikuro/pikuro';   // where SDL_GetPrefPath points in the browser
  const ASSET_FOLDER = '/assets';
  // Few at a time, so that on a slow connection each file arrives soon, in the order needed.
  const PARALLEL_FETCHES = 2;
  const spanish = ((navigator.languages && navigator.languages[0]) || navigator.language || '')
    .toLowerCase().split('-')[0] === 'es';
  const texts = {
    ready: spanish ? 'Toca para\nempezar' : 'Tap to\nstart',
    failed: spanish ? 'Este navegador no puede mostrar el juego. Prueba a abrirlo en otro navegador.'
      : 'This browser cannot show the game. Please try opening it in another browser.',
    turn: spanish ? 'Pon el\nteléfono\nde pie' : 'Turn your\nphone\nupright',
  };

  const cover = document.getElementById('cover');
  const label = document.getElementById('cover-label');
  const startButton = document.getElementById('cover-start');
  const progress = document.querySelector('#cover-progress span');
  const canvas = document.getElementById('canvas');
  document.documentElement.lang = spanish ? 'es' : 'en';

  // What the tests and the console can see of the game.
  const state = {
    phase: 'loading',        // loading, ready, playing, failed
    startedAt: 0,            // performance.now() of the cover's tap
    assetsFetched: 0,
    waitedFor: [],           // files the game asked for before they had arrived
    saves: 0,                // completed, durable writes of saved files to IndexedDB
    writes: [],              // each write: when it started and when it was durable
    contextLost: 0,          // the drawing context lost, and given back
    contextRestored: 0,
  };
  window.pikuro = state;

  function setText(element, text) {
    const span = document.createElement('span');
    span.textContent = text;
    element.replaceChildren(span);
    element.dataset.text = text;
  }
  function showLabel(kind) {
    cover.dataset.state = kind;
    setText(label, texts[kind]);
    startButton.disabled = kind !== 'ready';
  }
  setText(document.getElementById('turn-label'), texts.turn);

  // ---------------------------------------------------------------- assets
  // files.json: the build's list of every asset with its content hash, in the order the game
  // needs them. A file's address carries its hash, so caches never serve a stale copy.
  const index = fetch('files.json', { cache: 'no-cache' }).then((r) => {
    if (!r.ok) throw new Error('files.json: ' + r.status);
    return r.json();
  });
  const byPath = new Map();       // relative path -> entry
  const bytesOf = new Map();      // relative path -> Uint8Array, once arrived
  function url(entry) { return 'assets/' + entry.path + '?v=' + entry.hash; }

  // The cover's picture and title are in the page itself: their bytes are those assets.
  const pictures = document.getElementById('cover-pictures');
  if (pictures) {
    const sources = [...pictures.textContent.matchAll(/url\(data:[^;,]*;base64,([^)]*)\)/g)].map((m) => m[1]);
    pictures.dataset.assets.split(' ').forEach((asset, i) => {
      if (!sources[i]) return;
      const text = atob(sources[i]);
      const bytes = new Uint8Array(text.length);
      for (let k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
      bytesOf.set(asset, bytes);
    });
  }

  // Every asset is a file of the game's file system from the start, empty until its content
  // arrives. The game asks the page whether a file is there (pikuroFiles.has) before it opens
  // it, and waits for it if not, its frames and the page going on: no read ever blocks.
  const nodes = new Map();        // relative path -> file system node
  function createAssetFiles(list) {
    for (const e of list.files) {
      const full = ASSET_FOLDER + '/' + e.path;
      const dir = full.substring(0, full.lastIndexOf('/'));
      FS.mkdirTree(dir);
      nodes.set(e.path, FS.createFile(dir, full.substring(dir.length + 1), {}, true, false));
      if (bytesOf.has(e.path)) writeAsset(e.path, bytesOf.get(e.path));
    }
  }

  function writeAsset(path, bytes) {
    bytesOf.set(path, bytes);
    const node = nodes.get(path);
    if (!node || node.pikuroLoaded) return;
    node.contents = bytes;
    node.usedBytes = bytes.length;
    node.pikuroLoaded = true;
  }

  // The fetches, a few at a time, in the list's order; a file the game asks for, or will
  // soon need, goes to the front of the queue.
  const queue = [];
  let fetching = 0;
  let booted = null;              // resolves once the first screens' files are all there
  function pump() {
    while (fetching < PARALLEL_FETCHES && queue.length) {
      const e = queue.shift();
      fetching++;
      fetch(url(e)).then((r) => {
        if (!r.ok) throw new Error(e.path + ': ' + r.status);
        return r.arrayBuffer();
      }).then((b) => {
        writeAsset(e.path, new Uint8Array(b));
        state.assetsFetched++;
        try { arrived(e); } catch (err) { console.warn(err); }
      }).catch((err) => {
        console.warn('an asset could not be fetched, tried again later: ' + err);
        setTimeout(() => { queue.push(e); pump(); }, 2000);
      }).finally(() => { fetching--; pump(); });
    }
  }
  function enqueue(files) {
    for (const e of files) if (!bytesOf.has(e.path)) queue.push(e);
    pump();
  }
  window.pikuroFiles = {
    has: (path) => { const n = nodes.get(path); return !n || !!n.pikuroLoaded; },
    // `waiting`: the game waits for it (else it will need it soon).
    want: (path, waiting) => {
      if (waiting && !bytesOf.has(path) && !state.waitedFor.includes(path)) state.waitedFor.push(path);
      const at = queue.findIndex((e) => e.path === path);
      if (at < 0) return;   // on its way already
      queue.unshift(queue.splice(at, 1)[0]);
      pump();
    },
  };

  // The first screens' files (the cover's, the splash's and the menu's): the cover shows
  // how far they have come, and offers its tap once they are all there.
  let bootBytes = 0, bootDone = 0, bootLeft = 0;
  let coverFont = null;
  function arrived(e) {
    // The title font of the game, for the cover's call to tap and the sideways hint.
    if (e.path === coverFont) {
      new FontFace('Pikuro Titles', bytesOf.get(e.path)).load().then((face) => document.fonts.add(face)).catch(() => {});
    }
    if (!e.boot) return;
    bootDone += e.size;
    progress.style.width = (100 * bootDone / bootBytes).toFixed(1) + '%';
    if (--bootLeft === 0 && booted) booted();
  }
  const boot = index.then((list) => {
    for (const e of list.files) byPath.set(e.path, e);
    const first = list.files.filter((e) => e.boot);
    bootBytes = first.reduce((n, e) => n + e.size, 0) || 1;
    bootLeft = first.filter((e) => !bytesOf.has(e.path)).length;
    bootDone = first.filter((e) => bytesOf.has(e.path)).reduce((n, e) => n + e.size, 0);
    if (list.cover) coverFont = list.cover.font;
    // The first screens' files at once, beside the code's own download (they wait in memory
    // for the game's file system); the rest once the game is ready, so that nothing else
    // shares the connection before the tap.
    enqueue(first);
    return list;
  });

  // ---------------------------------------------------------------- saves
  // The save folder lives in IndexedDB, in the layout of emscripten's IDBFS, which reads it
  // in before the game starts. The game saves a file by writing a temporary one and renaming
  // it over the old: that rename starts the file's write to IndexedDB at once, in the frame
  // the game saved it, in a transaction asked to be durable ("strict": on disk before it
  // counts as done). Files saved in the same frame share one transaction, so that a reload
  // finds them all old or all new. A temporary file is never stored.
  let database = null, transaction = null;
  function storeFile(path, removed) {
    if (!database) { console.warn('the progress could not be stored: no database'); return; }
    if (!transaction) {
      const write = { started: performance.now(), durable: 0, files: [] };
      state.writes.push(write);
      state.savePending = true;
      let t;
      try {
        t = database.transaction([IDBFS.DB_STORE_NAME], 'readwrite', { durability: 'strict' });
      } catch (err) {
        t = database.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      }
      t.oncomplete = () => {
        write.durable = performance.now();
        state.saves++;
        state.savePending = state.writes.some((w) => !w.durable);
      };
      t.onabort = t.onerror = () => console.warn('the progress could not be stored: ' + t.error);
      transaction = { t, write };
      // The transaction takes every file saved until this frame's work is done.
      queueMicrotask(() => { transaction = null; });
    }
    const store = transaction.t.objectStore(IDBFS.DB_STORE_NAME);
    if (!removed) transaction.write.files.push(path);
    if (removed) {
      store.delete(path);
    } else {
      IDBFS.loadLocalEntry(path, (err, entry) => {
        if (err) console.warn('the progress could not be stored: ' + err);
        else store.put(entry, path);
      });
    }
  }

  function inSaveFolder(path) {
    return typeof path === 'string' && path.startsWith(SAVE_FOLDER + '/');
  }

  function mountSaves() {
    FS.mkdirTree(SAVE_FOLDER);
    FS.mount(IDBFS, {}, SAVE_FOLDER);
    Module.addRunDependency('saves');
    FS.syncfs(true, (err) => {
      if (err) console.warn('the stored progress could not be read: ' + err);
      IDBFS.getDB(SAVE_FOLDER, (err2, db) => {
        if (err2) console.warn('the progress cannot be stored: ' + err2);
        database = db || null;
        Module.removeRunDependency('saves');
      });
    });
    const rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      const r = rename.call(this, from, to);
      if (inSaveFolder(to)) {
        storeFile(to, false);
        if (inSaveFolder(from)) storeFile(from, true);
      }
      return r;
    };
    FS.unlink = function (path) {
      const r = unlink.call(this, path);
      if (inSaveFolder(path)) storeFile(path, true);
      return r;
    };
  }

  // The browser may clear a site's storage when the device runs short; once play has begun,
  // the game asks it to keep its own.
  function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    state.persistAsked = true;
    navigator.storage.persist().then((kept) => { state.persisted = kept; }).catch(() => {});
  }

  function bootFiles() {
    Module.addRunDependency('boot-assets');
    boot.then((list) => {
      createAssetFiles(list);
      const done = new Promise((resolve) => { booted = resolve; });
      if (bootLeft === 0) booted();
      return done;
    }).then(() => Module.removeRunDependency('boot-assets')).catch((err) => fail(err));
  }

  // ---------------------------------------------------------------- the game
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function fail(why) {
    console.warn('the game could not start: ' + why);
    state.phase = 'failed';
    state.failure = String(why);
    showLabel('failed');
  }

  // Whether this browser can draw at all: with WebGL, or else in a plain 2D canvas (the
  // game's software renderer). A scratch canvas asks, so the game's own keeps its choice.
  function canDraw() {
    const probe = document.createElement('canvas');
    for (const kind of ['webgl2', 'webgl', '2d']) {
      let context = null;
      try { context = probe.getContext(kind); } catch (err) { /* next */ }
      if (!context) continue;
      const lose = context.getExtension && context.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    }
    return false;
  }

  // The game calls this once it is set up, before its first frame.
  window.pikuroReady = function (ok, why) {
    if (!ok) { fail(why); return; }
    state.phase = 'ready';
    showLabel('ready');
    if (cover.contains(document.activeElement) || document.activeElement === document.body) startButton.focus();
    boot.then((list) => enqueue(list.files)).then(() => allArrived()).then(() => { state.allFetched = true; keepOffline(); });
  };
  function allArrived() {
    return new Promise((resolve) => {
      const check = () => {
        if (byPath.size && [...byPath.keys()].every((p) => bytesOf.has(p))) resolve();
        else setTimeout(check, 200);
      };
      check();
    });
  }

  // The game ended itself (the player left from the exit screen): the page starts afresh,
  // with its cover, as a phone would show the launcher.
  window.pikuroEnded = function () {
    location.reload();
  };

  function start(event) {
    if (state.phase !== 'ready') return;
    event.preventDefault();
    state.phase = 'playing';
    state.startedAt = performance.now();
    // Inside the tap: the only moment a browser lets sound start.
    const ac = audioContext();
    if (ac && ac.state !== 'running') ac.resume();
    cover.hidden = true;
    canvas.focus();
    keepOwnEntry();
    keepStorage();
    Module._pikuro_web_start();
  }
  // A tap anywhere on the cover (but on a link), or the call to tap from the keyboard.
  cover.addEventListener('pointerup', (e) => { if (!e.target.closest('a')) start(e); });
  startButton.addEventListener('click', start);
  startButton.addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === ' ') start(e); });

  // One history entry of the page's own, from the moment it opens: the phone's back gesture
  // lands on it instead of leaving, on the cover as in the game. (A browser may skip an entry
  // added without a gesture; the cover's tap adds it then if it is not there.)
  function keepOwnEntry() {
    if (!history.state || !history.state.pikuro) history.pushState({ pikuro: true }, '');
  }
  keepOwnEntry();

  // Back gesture and back button: the game's back key (on the cover, nothing), and the entry
  // is put back so that the next one lands here too. Escape reaches the game through SDL.
  window.addEventListener('popstate', () => {
    history.pushState({ pikuro: true }, '');
    if (state.phase === 'playing') Module._pikuro_web_back();
  });

  // The game's keys come from its canvas: a tap anywhere on the page while it plays gives the
  // canvas the keyboard back.
  document.addEventListener('pointerdown', () => {
    if (state.phase === 'playing' && document.activeElement !== canvas) canvas.focus({ preventScroll: true });
  });

  // A lost drawing context (the phone short of memory, the GPU process restarted) is let
  // come back, and the game then makes its picture again.
  canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); state.contextLost++; });
  canvas.addEventListener('webglcontextrestored', () => {
    state.contextRestored++;
    if (Module._pikuro_web_context_restored) Module._pikuro_web_context_restored();
  });

  // A hidden page (another tab, the phone locked or sent home) runs no frames and plays no
  // sound; everything comes back as it was, pauses of the game's own included, because the
  // whole audio output stops rather than each sound.
  document.addEventListener('visibilitychange', () => {
    if (state.phase !== 'playing') return;
    const ac = audioContext();
    if (document.hidden) {
      Module._pikuro_web_visible(0);
      if (ac) ac.suspend();
    } else {
      if (ac) ac.resume();
      Module._pikuro_web_visible(1);
    }
  });

  // No long-press menu, double-tap zoom or pinch anywhere on the page.
  for (const kind of ['contextmenu', 'gesturestart', 'dblclick']) {
    document.addEventListener(kind, (e) => e.preventDefault());
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // ---------------------------------------------------------------- the module
  // The address may ask for a fixed random seed and for frames run only on request
  // (?seed=1&frames=manual): the browser tests take the same frames as the desktop's tools.
  const query = new URLSearchParams(location.search);
  const args = ['--assets', ASSET_FOLDER + '/', '--save', SAVE_FOLDER + '/'];
  if (/^[0-9]{1,19}$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
  if (query.get('frames') === 'manual') args.push('--manual-frames');
  state.screen = () => Module.UTF8ToString(Module._pikuro_web_screen());
  state.background = () => Module.UTF8ToString(Module._pikuro_web_background());
  state.frame = () => Module._pikuro_web_frame();
  state.rightPlace = () => Module._pikuro_web_right_place();
  state.step = (n) => Module._pikuro_web_step(n);
  // The game's own work per frame in milliseconds, and its waits for files.
  state.work = () => {
    const [frames, mean, p95, max, waitedSteps, resets] = Module.UTF8ToString(Module._pikuro_web_work()).split(' ').map(Number);
    return { frames, mean, p95, max, waitedSteps, resets };
  };

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountSaves, bootFiles],
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    onAbort: (what) => fail(what),
    locateFile: (path) => path,
  };
  index.then(() => {
    if (!canDraw()) { fail('no WebGL and no 2D canvas'); return; }
    const script = document.createElement('script');
    script.src = 'pikuro.js';
    script.onerror = () => fail('pikuro.js');
    document.body.appendChild(script);
  }).catch(fail);

  // ---------------------------------------------------------------- offline
  // The service worker keeps this version for offline play and fetches the next one when it
  // is served. On a first visit it is registered once the page has fetched every asset, so
  // that its copy comes from the browser's HTTP cache (revalidated, not downloaded again)
  // and does not compete with the splash for a slow connection.
  let registered = false;
  function keepOffline() {
    if (registered || !('serviceWorker' in navigator)) return;
    registered = true;
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('no offline copy: ' + err));
  }
  if ('serviceWorker' in navigator) {
    if (navigator.serviceWorker.controller) window.addEventListener('load', keepOffline);
    // A new version took over: a page still on its cover starts afresh with it; a game in
    // play goes on and gets it on its next start.
    let hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController && state.phase !== 'playing') location.reload();
      hadController = true;
    });
  }
  state.keepOffline = keepOffline;
})();
