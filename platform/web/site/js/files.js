// Which saved files the programs read: the treasure types tra.txt to
// trv.txt, the tables' files NAME.tsv, and a referee's own table that
// another one names ({NAME}), which only treasure can tell (it hands over
// the table files it read at its start). A file under another name is
// never read, and an upload whose name is one the programs read but for
// what a browser or a spreadsheet adds to it (a second download's
// "potions (1).tsv", "Potions.tsv", "potions.tsv.txt") is offered to be
// saved under the name meant.
import { TABLE_FILES, TREASURE_TYPE_FILES } from './program-constants.js';

const KNOWN = new Set([...TREASURE_TYPE_FILES, ...TABLE_FILES]);

// The table files treasure read at its start, or null before it said (and
// on trmake's page, which does not read tables).
let tablesRead = null;
const readListeners = [];

export function isTableFile(name) {
  return name.endsWith('.tsv');
}

// Called by treasure once it has read the table files.
export function tableFilesRead(list) {
  tablesRead = new Set(list.split('\n').filter((name) => name !== ''));
  for (const listener of readListeners) listener();
}

export function onTableFilesRead(listener) {
  readListeners.push(listener);
}

// Whether a saved file of that name is read: true, false, or null when
// the page cannot tell (a table of the referee's own, before treasure said).
export function isRead(name) {
  if (KNOWN.has(name)) return true;
  if (!isTableFile(name)) return false;
  return tablesRead === null ? null : tablesRead.has(name);
}

// Why a file of that name is never read, in a few words.
export function whyNotRead(name) {
  if (isTableFile(name)) return 'no table has this name, and none of your tables names it';
  return 'neither a treasure type (tra.txt to trv.txt) nor a table (NAME.tsv)';
}

// What may have been done to a name meant for the programs, undone.
const REPAIRS = [
  (name) => name.toLowerCase(),
  // A second download of the same file: "potions (1).tsv", "potions(2).tsv".
  (name) => name.replace(/ ?\(\d+\)(?=\.[^.]+$)/, ''),
  // A spreadsheet's or an editor's extension after the right one.
  (name) => name.replace(/\.(tsv|txt)\.(txt|tsv|csv)$/, '.$1'),
  // A table saved as text, a treasure type as a table.
  (name) => name.replace(/\.txt$/, '.tsv'),
  (name) => name.replace(/\.tsv$/, '.txt'),
];

// The name the programs read that this one was meant to be, or null when
// it is one already or none is near.
export function meantName(name) {
  if (KNOWN.has(name)) return null;
  // Every combination of the repairs, the fewest first.
  let names = [name];
  for (let round = 0; round < REPAIRS.length; ++round) {
    const next = [];
    for (const tried of names) {
      for (const repair of REPAIRS) {
        const repaired = repair(tried);
        if (KNOWN.has(repaired)) return repaired;
        if (repaired !== tried && !next.includes(repaired)) next.push(repaired);
      }
    }
    names = next;
  }
  return null;
}
