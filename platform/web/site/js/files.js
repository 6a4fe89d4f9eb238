// Which saved files the programs read: the treasure types tra.txt to
// trv.txt, the tables' files NAME.tsv, and a referee's own table that
// another one names ({NAME}), which only treasure can tell (it hands over
// the table files it read at its start). A file under another name is
// never read (upload.js offers to save an upload under the name meant).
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

// Whether the programs read a file of that name, whatever the referee's
// tables name: a treasure type, or a built-in table's file.
export function isReadName(name) {
  return KNOWN.has(name);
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
