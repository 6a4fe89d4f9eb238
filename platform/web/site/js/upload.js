// An upload to the saved folder, and the reset to the shipped treasure
// types, loaded by the bar when the referee first chooses a file or the
// reset (bar.js). An upload whose name is one the programs read but for
// what a browser or a spreadsheet adds to it (a second download's
// "potions (1).tsv", "Potions.tsv", "potions.tsv.txt") is offered to be
// saved under the name meant.
import { element } from './page.js';
import { SAVED, fileSystem, saveStorage, savedNames, storageReady } from './storage.js';
import { button, say } from './controls.js';
import { savedFilesChanged } from './saved-changes.js';
import { isReadName } from './files.js';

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
function meantName(name) {
  if (isReadName(name)) return null;
  // Every combination of the repairs, the fewest first.
  let names = [name];
  for (let round = 0; round < REPAIRS.length; ++round) {
    const next = [];
    for (const tried of names) {
      for (const repair of REPAIRS) {
        const repaired = repair(tried);
        if (isReadName(repaired)) return repaired;
        if (repaired !== tried && !next.includes(repaired)) next.push(repaired);
      }
    }
    names = next;
  }
  return null;
}

async function save(name, bytes) {
  fileSystem().writeFile(SAVED + '/' + name, bytes);
  await saveStorage();
  savedFilesChanged([name], 'Saved ' + name + '.',
    'Saved ' + name + ': treasure has started again with it.');
}

// Asks which name to save under: the one meant, or the one given.
function offerName(given, meant, bytes) {
  const offer = element('rename');
  const choose = (name) => () => {
    offer.hidden = true;
    offer.replaceChildren();
    storageReady().then(() => save(name, bytes));
  };
  const asMeant = button('Save as ' + meant, choose(meant));
  asMeant.id = 'save-as-meant';
  const asGiven = button('Save as ' + given, choose(given));
  asGiven.id = 'save-as-given';
  offer.replaceChildren('The programs never read a file named ' + given + ': they read this one as ' +
    meant + '. ', asMeant, ' ', asGiven);
  offer.hidden = false;
  say('');
}

export async function upload(file) {
  const name = file.name;
  if (name === '' || name.startsWith('.') || /[\/\\]/.test(name)) {
    say('A file named "' + name + '" cannot be saved.');
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const meant = meantName(name);
  if (meant !== null) {
    offerName(name, meant, bytes);
    return;
  }
  await save(name, bytes);
}

export async function reset() {
  const names = savedNames();
  if (names.length === 0) return;
  if (!confirm('Delete your saved files (' + names.join(', ') +
      ') and use the shipped treasure types and the built-in tables?')) return;
  for (const name of names) fileSystem().unlink(SAVED + '/' + name);
  await saveStorage();
  savedFilesChanged(names, 'Back to the shipped treasure types.',
    'Back to the shipped treasure types and the built-in tables: treasure has started again.');
}
