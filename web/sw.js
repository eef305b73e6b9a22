// Pikuro's service worker: keeps one version of the game (page, code and every asset) for
// offline play. The build writes the version below; a new one installs beside the old, copies
// the assets whose content has not changed, fetches the rest, then takes over and drops the old.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'pikuro-' + VERSION;
const SHELL = ['./', 'index.html', 'loader.js', 'page.css', 'pikuro.js', 'pikuro.wasm', 'files.json',
  'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png',
  'icons/icon-180.png'];
const PARALLEL = 4;

function assetUrl(f) { return 'assets/' + f.path + '?v=' + f.hash; }

// Revalidated rather than taken from the HTTP cache blindly: what the page fetched a moment
// ago comes back as "not modified", and nothing stale gets kept.
async function store(cache, url) {
  const response = await fetch(url, { cache: 'no-cache' });
  if (!response.ok) throw new Error(url + ': ' + response.status);
  await cache.put(url, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const list = await (await fetch('files.json', { cache: 'no-cache' })).json();
    if (list.version !== VERSION) throw new Error('files.json is of another version');
    const jobs = SHELL.map((url) => () => store(cache, url));
    for (const f of list.files) {
      const url = assetUrl(f);
      jobs.push(async () => {
        if (await cache.match(url)) return;
        const old = await caches.match(url);   // an older version's copy of the same content
        if (old) await cache.put(url, old);
        else await store(cache, url);
      });
    }
    const workers = Array.from({ length: PARALLEL }, async () => {
      while (jobs.length) await jobs.shift()();
    });
    await Promise.all(workers);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('pikuro-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// From this version's copy first; what it lacks from the network. The page's own address
// with a query or a fragment is still the page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Each asset's address names its content, so what the server varied on does not matter.
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate', ignoreVary: true });
    return hit || fetch(request);
  })());
});
