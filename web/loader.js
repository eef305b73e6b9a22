// Pikuro in the browser: the page's half of the game. It shows the "tap to start" cover at
// once, fetches the assets as files (the splash's first, the rest behind it), keeps the save
// folder in IndexedDB, and connects the browser's events (tap, back, hidden page) to the game.
'use strict';

(function () {
  const SAVE_FOLDER = '/libsdl/pikuro/pikuro';   // where SDL_GetPrefPath points in the browser
  const ASSET_FOLDER = '/assets';
  // Few at a time, so that on a slow connection each file arrives soon, in the order needed.
  const PARALLEL_FETCHES = 2;
  const spanish = ((navigator.languages && navigator.languages[0]) || navigator.language || '')
    .toLowerCase().split('-')[0] === 'es';
  const texts = {
    loading: spanish ? 'Cargando\u2026' : 'Loading\u2026',
    ready: spanish ? 'Toca para\nempezar' : 'Tap to\nstart',
    failed: spanish ? 'Este navegador no puede\nabrir el juego.' : 'This browser cannot\nopen the game.',
  };

  const cover = document.getElementById('cover');
  const label = document.getElementById('cover-label');
  const title = document.getElementById('cover-title');
  const canvas = document.getElementById('canvas');
  document.documentElement.lang = spanish ? 'es' : 'en';

  // What the tests and the console can see of the game.
  const state = {
    phase: 'loading',        // loading, ready, playing, failed
    startedAt: 0,            // performance.now() of the cover's tap
    assetsFetched: 0,
    assetsFetchedLate: 0,    // fetched synchronously because the game asked first
    readOnTheSpot: [],       // which ones
    saves: 0,                // completed writes of the save folder to IndexedDB
  };
  window.pikuro = state;

  function showLabel(kind) {
    cover.dataset.state = kind;
    const span = document.createElement('span');
    span.textContent = texts[kind];
    label.replaceChildren(span);
    label.dataset.text = texts[kind];
  }
  showLabel('loading');

  // ---------------------------------------------------------------- assets
  // files.json: the build's list of every asset with its content hash, in the order the game
  // needs them. A file's address carries its hash, so caches never serve a stale copy.
  const index = fetch('files.json', { cache: 'no-cache' }).then((r) => {
    if (!r.ok) throw new Error('files.json: ' + r.status);
    return r.json();
  });
  const byPath = new Map();       // relative path -> entry
  const fetched = new Map();      // relative path -> Promise<Uint8Array>
  function url(entry) { return 'assets/' + entry.path + '?v=' + entry.hash; }

  const inFlight = new Map();     // relative path -> AbortController of its fetch
  function fetchAsset(entry) {
    if (!fetched.has(entry.path)) {
      const stop = new AbortController();
      inFlight.set(entry.path, stop);
      fetched.set(entry.path, fetch(url(entry), { signal: stop.signal }).then((r) => {
        if (!r.ok) throw new Error(entry.path + ': ' + r.status);
        return r.arrayBuffer();
      }).then((b) => new Uint8Array(b)).finally(() => inFlight.delete(entry.path)));
    }
    return fetched.get(entry.path);
  }

  // The splash's own files come first: the cover shows two of them while the game loads. When
  // the service worker serves this page, every file is on the device already: all of them are
  // read before the game starts, because a file the game asks for before it has arrived can
  // then not be read on the spot (the worker's cache answers no synchronous request).
  const local = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  const first = (e) => local || e.boot;
  const boot = index.then((list) => {
    for (const e of list.files) byPath.set(e.path, e);
    for (const e of list.files.filter(first)) fetchAsset(e);
    const picture = (p) => fetched.get(p).then((bytes) => URL.createObjectURL(new Blob([bytes])));
    if (list.cover) {
      picture(list.cover.background).then((u) => { cover.style.backgroundImage = 'url(' + u + ')'; });
      picture(list.cover.title).then((u) => { title.src = u; title.classList.add('shown'); });
      // The title font of the game, for the cover's call to tap.
      fetched.get(list.cover.font).then((bytes) => new FontFace('Pikuro Titles', bytes).load())
        .then((face) => document.fonts.add(face)).catch(() => {});
    }
    return list;
  });

  // Every asset is a file of the game's file system from the start, so the game can open any
  // of them; its content arrives from the fetches below, or, if the game reads it first, at
  // that moment (see readNow).
  const nodes = new Map();        // relative path -> file system node
  function createAssetFiles(list) {
    for (const e of list.files) {
      const full = ASSET_FOLDER + '/' + e.path;
      const dir = full.substring(0, full.lastIndexOf('/'));
      FS.mkdirTree(dir);
      const node = FS.createFile(dir, full.substring(dir.length + 1), {}, true, false);
      const ops = {};
      for (const [name, op] of Object.entries(node.stream_ops)) {
        ops[name] = function (stream, ...rest) {
          if (!stream.node.pikuroLoaded) readNow(e.path);
          return op.call(this, stream, ...rest);
        };
      }
      node.stream_ops = ops;
      nodes.set(e.path, node);
    }
  }

  function writeAsset(path, bytes) {
    const node = nodes.get(path);
    if (!node || node.pikuroLoaded) return;
    node.contents = bytes;
    node.usedBytes = bytes.length;
    node.pikuroLoaded = true;
  }

  // The rest, a few at a time, into the game's file system while it runs.
  async function fetchTheRest(list) {
    const queue = list.files.filter((e) => !first(e));
    async function worker() {
      while (queue.length) {
        const e = queue.shift();
        try {
          writeAsset(e.path, await fetchAsset(e));
          state.assetsFetched++;
        } catch (err) {
          fetched.delete(e.path);
          // Stopped for a read on the spot: fetched again later, unless that read was of it.
          if (err && err.name === 'AbortError' && !nodes.get(e.path).pikuroLoaded) queue.push(e);
        }
      }
    }
    await Promise.all(Array.from({ length: PARALLEL_FETCHES }, worker));
  }

  // When the game reads an asset that has not arrived yet, it is read at once, synchronously
  // (from the service worker's cache when there is one): the game reads its files when it
  // needs them and cannot wait for a promise.
  function readNow(path) {
    const e = byPath.get(path);
    // The fetches under way would only share a slow connection with this read, which the game
    // waits for: they stop, and start again afterwards.
    for (const stop of inFlight.values()) stop.abort();
    const xhr = new XMLHttpRequest();
    xhr.open('GET', url(e), false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    try { xhr.send(null); } catch (err) { return; }
    if (xhr.status !== 200) return;   // the read then finds the file empty
    const text = xhr.responseText;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    writeAsset(path, bytes);
    state.assetsFetchedLate++;
    state.readOnTheSpot.push(path);
  }

  // ---------------------------------------------------------------- saves
  // The save folder lives in IndexedDB. It is read in before the game starts; after every
  // rename or removal in it (a save ends with the rename of its finished temporary file) the
  // whole folder is written back in one IndexedDB transaction, so that a reload finds each
  // file either old or new. Writes are queued: one runs at a time, the last change always
  // gets written.
  let saving = false, saveAgain = false;
  function save() {
    state.savePending = true;
    if (saving) { saveAgain = true; return; }
    saving = true;
    FS.syncfs(false, (err) => {
      saving = false;
      state.savePending = saveAgain;
      if (err) console.warn('the progress could not be stored: ' + err);
      else state.saves++;
      if (saveAgain) { saveAgain = false; save(); }
    });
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
      Module.removeRunDependency('saves');
    });
    const rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      const r = rename.call(this, from, to);
      if (inSaveFolder(to)) save();
      return r;
    };
    FS.unlink = function (path) {
      const r = unlink.call(this, path);
      if (inSaveFolder(path)) save();
      return r;
    };
  }

  function bootFiles() {
    Module.addRunDependency('boot-assets');
    boot.then((list) => { createAssetFiles(list); return list; }).then((list) => Promise.all(list.files.filter(first).map((e) =>
      fetchAsset(e).then((bytes) => writeAsset(e.path, bytes)))))
      .then(() => Module.removeRunDependency('boot-assets'))
      .catch((err) => fail(err));
  }

  // ---------------------------------------------------------------- the game
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function fail(why) {
    console.warn('the game could not start: ' + why);
    state.phase = 'failed';
    showLabel('failed');
  }

  // The game calls this once it is set up, before its first frame.
  window.pikuroReady = function (ok, why) {
    if (!ok) { fail(why); return; }
    state.phase = 'ready';
    showLabel('ready');
    // The rest of the assets while the cover waits for its tap and the splash plays.
    boot.then(fetchTheRest).then(() => { state.allFetched = true; keepOffline(); });
  };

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
    // One history entry of our own: the phone's back gesture lands on it instead of leaving.
    history.pushState({ pikuro: true }, '');
    Module._pikuro_web_start();
  }
  cover.addEventListener('pointerup', start);
  cover.addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === ' ') start(e); });

  // Back gesture and back button: the game's back key, and the entry is put back so that
  // the next one lands here too. Escape reaches the game through SDL as the back key.
  window.addEventListener('popstate', () => {
    if (state.phase !== 'playing') return;
    history.pushState({ pikuro: true }, '');
    Module._pikuro_web_back();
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
