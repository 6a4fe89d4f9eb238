// The campaign ledger's program and the campaign file it works on. The
// program is trledger's own code built with emscripten, SQLite inside
// (ledger.js and ledger.wasm); every change goes through its commands, as
// on a terminal. The campaign file is the very SQLite database trledger
// reads, kept in the browser's storage in the folder of the saved treasure
// types (emscripten's IDBFS at /saved), in a folder of its own there
// (campaign/campaign.sqlite), so that the treasure page's saved files, its
// Reset among them, leave it be.
//
// Tabs share the storage: every command runs under the Web Lock the saved
// folder's syncs run under (storage.js), between a read of the storage's
// latest folder and the write of the command's change, so that a command
// always works on the campaign as the last one in any tab left it. Within
// the page the commands run one after the other too, each with its syncs
// awaited to their end (idbfs.js): no read of the storage is still under
// way while a command works on the file. Between commands the file is
// closed: nothing of SQLite's journal is left beside it.
//
// The ledger page loads the program at once; the treasure page only when
// the referee keeps hoards in the campaign.

import { SAVED, underLock, whileSaving } from './storage.js';
import { openedInTime, syncToTheEnd } from './idbfs.js';

export const CAMPAIGN_NAME = 'campaign.sqlite';
const CAMPAIGN = SAVED + '/campaign/' + CAMPAIGN_NAME;
// Where an uploaded file is looked at before it takes the campaign's place:
// in memory only.
const UPLOADED = '/uploaded/' + CAMPAIGN_NAME;

let loading = null;
let persistent = true;
// The page's last use of the campaign: the next one starts once it is over.
let lastUse = Promise.resolve();
const lostListeners = [];

// Told once, when the browser's storage fails or does not answer: the
// campaign then lasts only as long as the page.
export function onStorageLost(listener) {
  lostListeners.push(listener);
  if (!persistent) listener();
}

export function storagePersistent() {
  return persistent;
}

function storageLost() {
  if (!persistent) return;
  persistent = false;
  for (const listener of lostListeners) listener();
}

function loadScript(source) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = source;
    script.onload = resolve;
    script.onerror = () => reject(new Error('the campaign ledger (' + source + ') did not load'));
    document.head.append(script);
  });
}

// One sync of the saved folder, to its end: true reads the storage into
// it, false writes it to the storage.
async function sync(module, populate) {
  if (!persistent) return;
  if (!await syncToTheEnd(module.FS, module.FS.filesystems.IDBFS, populate)) storageLost();
}

function exists(FS, path) {
  return FS.analyzePath(path).exists;
}

let script = null;

// The program, loaded once (and made again after a trap, withCampaign); its
// saved folder mounted.
export function ledgerProgram() {
  if (script === null) script = loadScript('ledger.js');
  if (loading === null) {
    loading = script.then(() => createLedgerModule()).then(async (module) => {
      const FS = module.FS;
      FS.mkdir(SAVED);
      FS.mkdir('/uploaded');
      let opened = false;
      try {
        FS.mount(FS.filesystems.IDBFS, {}, SAVED);
        opened = await openedInTime(FS.filesystems.IDBFS, SAVED);
      } catch (error) {
        opened = false;
      }
      if (!opened) storageLost();
      return module;
    });
  }
  return loading;
}

// When the campaign file was last changed, or null when there is none.
function campaignChanged(FS) {
  return exists(FS, CAMPAIGN) ? FS.stat(CAMPAIGN).mtime.getTime() : null;
}

// work(module) with the saved folder as the storage has it now; what it
// changed is written back before the lock is let go (and while a changed
// campaign is written back, leaving the page asks first: storage.js), and
// then, still under the lock, written(what work gave) is told. One at a
// time in the page, even where there are no Web Locks.
function onceWithCampaign(work, written) {
  return ledgerProgram().then((module) => underLock(async () => {
    await sync(module, true);
    const before = campaignChanged(module.FS);
    const result = work(module);
    const writeBack = () => sync(module, false);
    if (campaignChanged(module.FS) === before) {
      await writeBack();
    } else {
      await whileSaving(writeBack);
    }
    written(result);
    return result;
  }));
}

// A trap of the program (WebAssembly's RuntimeError: memory out of
// bounds, the engine's own fault as much as the program's) leaves its
// memory as it stood in the middle of a command, and the command wrote
// nothing to the storage (that comes after it). So that program is
// dropped, and the work done once more on a fresh one, from the storage
// again; a second trap is the referee's to see. Where the storage is
// gone, the campaign lives in that program's memory alone: it stays.
function withCampaign(work, written = () => {}) {
  const use = lastUse.then(() => onceWithCampaign(work, written).catch((error) => {
    if (!(error instanceof WebAssembly.RuntimeError) || !persistent) throw error;
    console.warn('The campaign ledger stopped, and starts again:', error);
    loading = null;
    return onceWithCampaign(work, written);
  }));
  lastUse = use.catch(() => {});
  return use;
}

// The answer to one request (see ledger_main.cpp): { status, output,
// problems } as trledger gives them (its exit status, standard output and
// standard error). The file is named in messages as the referee knows it.
function run(module, path, request) {
  const status = module.ccall('orv_ledger_run', 'number', ['string', 'string', 'string'],
    [path, CAMPAIGN_NAME, JSON.stringify(request)]);
  return {
    status,
    output: module.UTF8ToString(module._orv_ledger_output()),
    problems: module.UTF8ToString(module._orv_ledger_problems()),
  };
}

// work(ledger) under the lock, where ledger(request) runs one request on
// the campaign and gives its answer: several commands as one step that no
// other tab comes between. written(what work gave), when given, is told
// once the step is in the storage, before another tab can come.
export function campaignSession(work, written) {
  return withCampaign((module) => work((request) => run(module, CAMPAIGN, request)), written);
}

// One request on the campaign.
export function ledger(request) {
  return campaignSession((command) => command(request));
}

// The campaign file's bytes, or null when there is none yet.
export function campaignBytes() {
  return withCampaign((module) => (exists(module.FS, CAMPAIGN)
    ? module.FS.readFile(CAMPAIGN) : null));
}

// An uploaded file becomes the campaign once trledger reads it as one (it
// refuses what is not a campaign file, or one of a newer version); the
// answer of that reading. The campaign is left as it was otherwise.
export function replaceCampaign(bytes) {
  return withCampaign((module) => {
    const FS = module.FS;
    const leftOver = () => [UPLOADED, UPLOADED + '-wal', UPLOADED + '-shm', UPLOADED + '-journal']
      .filter((path) => exists(FS, path));
    for (const path of leftOver()) FS.unlink(path);
    FS.writeFile(UPLOADED, bytes);
    const answer = run(module, UPLOADED, { command: 'list', format: 'json' });
    if (answer.status === 0) {
      if (!exists(FS, SAVED + '/campaign')) FS.mkdir(SAVED + '/campaign');
      FS.writeFile(CAMPAIGN, FS.readFile(UPLOADED));
    }
    for (const path of leftOver()) FS.unlink(path);
    return answer;
  });
}
