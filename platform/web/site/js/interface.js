// The page's interface, window.orvPage: each function the programs call
// (platform/web/page.h, in the order of that file and under its names),
// taken from the room that does it, or for a room loaded only when needed
// from late-rooms.js, which hands the call on; then what tests and tools
// read. It is the one place that gathers them: no room adds to it.
import { timing } from './page.js';
import { delay, programOver, takeKey, waitKey } from './keys.js';
import { paintRow } from './screen.js';
import { setPrompt, setState } from './state.js';
import { openStorage, saveStorage } from './storage.js';
import { offerBuiltInTables, waitForSavedFiles } from './tables.js';
import { seed, sharedSession } from './session.js';
import { tableFilesRead } from './files.js';
import {
  ended, keepRoll, offerFoundryEntry, offerToCampaign, rollSoFar, shareRoll, showNotes, stopped,
  tablesRefused,
} from './late-rooms.js';

export const pageInterface = Object.freeze({
  // Keys and the screen.
  takeKey,
  waitKey,
  delay,
  paintRow,
  setState,
  setPrompt,
  // The saved folder.
  openStorage,
  saveStorage,
  waitForSavedFiles,
  // The session: its seed, the log, sharing.
  seed,
  sharedSession,
  keepRoll,
  rollSoFar,
  shareRoll,
  offerFoundryEntry,
  offerToCampaign,
  // The referee's tables.
  offerBuiltInTables,
  tablesRefused,
  tableFilesRead,
  // The end.
  ended,
  stopped,
  showNotes,

  // For tests and tools: whether the program is over (no key reaches it),
  // and the page's timings (web_bench.py).
  get over() {
    return programOver();
  },
  stats: timing,
});
