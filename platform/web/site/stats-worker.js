// The statistics of treasure --stats, rolled in a Web Worker so that the
// page stays responsive: the same C++ code (stats.js and stats.wasm),
// the blocks of hoards rolled one after another. The referee's saved
// treasure types are read from the browser's storage (IndexedDB, /saved),
// as the treasure page keeps them, before the shipped ones, and the hoards
// rolled on their saved table files (NAME.tsv) as treasure rolls on them.
//
// From the page: {run: {letters, varySize, varyPurity, belowLevel9, count,
// seed}}. To the page: {ready: {storage, saved}} once, then for a run
// {progress: {done, total}} now and then, and {figures: [JSON text, one per
// letter]} or {failure: {status, text}}.
importScripts('stats.js');

const SAVED = '/saved';
// IndexedDB answers in milliseconds when it works; blocked, it may never
// answer, and the page must not wait for it.
const STORAGE_TIMEOUT_MS = 2000;
const TELL_EVERY_MS = 100;

function syncWithin(FS, milliseconds) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), milliseconds);
    try {
      FS.syncfs(true, (error) => {
        clearTimeout(timer);
        resolve(!error);
      });
    } catch (error) {
      clearTimeout(timer);
      resolve(false);
    }
  });
}

// The saved folder as the browser keeps it, or an empty one.
async function loadSaved(FS) {
  FS.mkdir(SAVED);
  let storage = false;
  try {
    FS.mount(FS.filesystems.IDBFS, {}, SAVED);
    storage = await syncWithin(FS, STORAGE_TIMEOUT_MS);
  } catch (error) {
    storage = false;
  }
  if (!storage) {
    try {
      FS.unmount(SAVED);
    } catch (error) {
      // never mounted
    }
  }
  const saved = FS.readdir(SAVED).filter((name) => /^tr[a-v]\.txt$|\.tsv$/.test(name)).sort();
  return { storage, saved };
}

function rollLetter(module, letter, run, before, total) {
  const status = module._orv_stats_start(letter.charCodeAt(0), run.varySize ? 1 : 0,
    run.varyPurity ? 1 : 0, run.belowLevel9 ? 1 : 0, run.count, run.seed);
  if (status !== 0) {
    postMessage({ failure: { status, text: module.UTF8ToString(module._orv_stats_text()) } });
    return null;
  }
  let told = performance.now();
  for (;;) {
    const done = module._orv_stats_roll(1);
    if (done >= run.count) break;
    const now = performance.now();
    if (now - told >= TELL_EVERY_MS) {
      postMessage({ progress: { done: before + done, total } });
      told = now;
    }
  }
  return module.UTF8ToString(module._orv_stats_figures());
}

const ready = createStatsModule().then(async (module) => {
  const storage = await loadSaved(module.FS);
  postMessage({ ready: storage });
  return module;
});

onmessage = async (event) => {
  const run = event.data.run;
  if (!run) return;
  const module = await ready;
  const total = run.count * run.letters.length;
  const figures = [];
  for (const letter of run.letters) {
    const json = rollLetter(module, letter, run, run.count * figures.length, total);
    if (json === null) return;
    figures.push(json);
  }
  postMessage({ progress: { done: total, total } });
  postMessage({ figures });
};
