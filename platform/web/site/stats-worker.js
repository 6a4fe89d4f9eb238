// One of the statistics page's Web Workers, an ES module: the C++ code of
// treasure --stats (stats.js and stats.wasm), so that the page stays
// responsive. The page starts one per core; each rolls the blocks of
// hoards the page gives it into a tally of its own, and one of them merges
// the others' tallies and gives the figures. The referee's saved treasure
// types are read from the browser's storage (IndexedDB, the saved folder),
// as the treasure page keeps them, before the shipped ones, and the hoards
// rolled on their saved table files (NAME.tsv) as treasure rolls on them.
//
// To the page, once: {ready: {storage, saved}}. Then one answer to each
// message of the page:
//   {start: {letter, varySize, varyPurity, belowLevel9, count, seed}}
//       -> {started: {blocks}} or {failure: {status, text}}
//   {roll: {first, step}}: blocks first, first + step, ... of the run
//       -> {progress: {hoards}} now and then, then {rolled: {hoards}}
//   {tally: true} -> {tally: ArrayBuffer} (the tally's 64-bit words)
//   {merge: [ArrayBuffer, ...]} (the other workers' tallies)
//       -> {figures: {json, labels}} or {failure: {status, text}}
import createStatsModule from './stats.js';
import { SAVED_FOLDER, TREASURE_TYPE_FILES } from './js/program-constants.js';
import { isTableFile } from './js/files.js';
import { openedInTime, syncToTheEnd } from './js/idbfs.js';

const TELL_EVERY_MS = 100;

// The saved folder as the browser keeps it, or an empty one.
async function loadSaved(FS) {
  FS.mkdir(SAVED_FOLDER);
  let storage = false;
  try {
    FS.mount(FS.filesystems.IDBFS, {}, SAVED_FOLDER);
    storage = await openedInTime(FS.filesystems.IDBFS, SAVED_FOLDER) &&
      await syncToTheEnd(FS, FS.filesystems.IDBFS, true);
  } catch (error) {
    storage = false;
  }
  if (!storage) {
    try {
      FS.unmount(SAVED_FOLDER);
    } catch (error) {
      // never mounted
    }
  }
  const saved = FS.readdir(SAVED_FOLDER)
    .filter((name) => TREASURE_TYPE_FILES.includes(name) || isTableFile(name)).sort();
  return { storage, saved };
}

function failure(module, status) {
  return { failure: { status, text: module.UTF8ToString(module._orv_stats_text()) } };
}

function start(module, run) {
  const status = module._orv_stats_start(run.letter.charCodeAt(0), run.varySize ? 1 : 0,
    run.varyPurity ? 1 : 0, run.belowLevel9 ? 1 : 0, run.count, run.seed);
  if (status !== 0) return failure(module, status);
  return { started: { blocks: module._orv_stats_blocks() } };
}

function roll(module, { first, step }) {
  const blocks = module._orv_stats_blocks();
  let hoards = 0;
  let told = performance.now();
  for (let block = first; block < blocks; block += step) {
    hoards = module._orv_stats_roll_block(block);
    const now = performance.now();
    if (now - told >= TELL_EVERY_MS) {
      postMessage({ progress: { hoards } });
      told = now;
    }
  }
  return { rolled: { hoards } };
}

function tally(module) {
  const at = module._orv_stats_tally();
  const bytes = module.HEAPU8.slice(at, at + 8 * module._orv_stats_word_count());
  return { answer: { tally: bytes.buffer }, transfer: [bytes.buffer] };
}

function merge(module, tallies) {
  for (const buffer of tallies) {
    const at = module._orv_stats_words_room(buffer.byteLength / 8);
    module.HEAPU8.set(new Uint8Array(buffer), at);
    if (module._orv_stats_merge() !== 1) {
      return { failure: { status: 1, text: 'A worker\'s tally could not be read.' } };
    }
  }
  return { figures: {
    json: module.UTF8ToString(module._orv_stats_figures()),
    labels: JSON.parse(module.UTF8ToString(module._orv_stats_labels())),
  } };
}

const ready = createStatsModule().then(async (module) => {
  postMessage({ ready: await loadSaved(module.FS) });
  return module;
});

onmessage = async (event) => {
  const module = await ready;
  const message = event.data;
  if (message.start) {
    postMessage(start(module, message.start));
  } else if (message.roll) {
    postMessage(roll(module, message.roll));
  } else if (message.tally) {
    const { answer, transfer } = tally(module);
    postMessage(answer, transfer);
  } else if (message.merge) {
    postMessage(merge(module, message.merge));
  }
};
