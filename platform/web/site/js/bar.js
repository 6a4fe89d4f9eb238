// The bar under the screen: the referee's saved files (download, upload,
// reset) and the seed; the log's controls are its own room (log.js).
import { addressParameter, element, isSeed, page } from './page.js';
import { SAVED, fileSystem, onSavedChange, save, savedNames, storageReady } from './storage.js';
import { removeButton, savedFilesChanged } from './tables.js';

export function say(text) {
  element('message').textContent = text;
}

// A link whose file is read when it is clicked, so it always holds the
// bytes as they are now. A reader that has to wait (a promise) is followed
// by a click of the page's own on a link to the bytes read.
export function downloadLink(label, fileName, readBytes) {
  const link = document.createElement('a');
  link.textContent = label;
  link.download = fileName;
  link.href = '#';
  let last = null;
  const linkTo = (bytes) => {
    if (last) URL.revokeObjectURL(last);
    last = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    return last;
  };
  link.addEventListener('click', (event) => {
    const bytes = readBytes();
    if (!(bytes instanceof Promise)) {
      link.href = linkTo(bytes);
      return;
    }
    event.preventDefault();
    bytes.then((read) => {
      const saving = document.createElement('a');
      saving.download = fileName;
      saving.href = linkTo(read);
      saving.hidden = true;
      link.after(saving);
      saving.click();
      saving.remove();
    });
  });
  return link;
}

function showSaved() {
  const FS = fileSystem();
  const files = savedNames().map((name) => {
    const file = document.createElement('span');
    file.className = 'saved-file';
    file.append(downloadLink('Download ' + name, name, () => FS.readFile(SAVED + '/' + name)),
      ' ', removeButton(name));
    return file;
  });
  element('saved').replaceChildren(...files);
  element('reset').disabled = files.length === 0;
}

async function upload(file) {
  const name = file.name;
  if (name === '' || name.startsWith('.') || /[\/\\]/.test(name)) {
    say('A file named "' + name + '" cannot be saved.');
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  fileSystem().writeFile(SAVED + '/' + name, bytes);
  await save();
  savedFilesChanged([name], 'Saved ' + name + '.',
    'Saved ' + name + ': treasure has started again with it.');
}

async function reset() {
  const names = savedNames();
  if (names.length === 0) return;
  if (!confirm('Delete your saved files (' + names.join(', ') +
      ') and use the shipped treasure types and the built-in tables?')) return;
  for (const name of names) fileSystem().unlink(SAVED + '/' + name);
  await save();
  savedFilesChanged(names, 'Back to the shipped treasure types.',
    'Back to the shipped treasure types and the built-in tables: treasure has started again.');
}

// The seed the program rolls with: ?seed=N, or a fresh one.
page.seed = function () {
  const text = addressParameter('seed');
  let seed;
  if (isSeed(text)) {
    seed = Number(text);
  } else {
    if (text !== null) {
      say('seed=' + text + ' is not a whole number from 0 to 4294967295: a fresh seed was drawn.');
    }
    seed = crypto.getRandomValues(new Uint32Array(1))[0];
  }
  const shown = element('seed');
  if (shown) shown.textContent = 'Seed ' + seed;
  page.seedInUse = seed;
  return seed;
};

export function setUpBar() {
  onSavedChange(showSaved);
  const input = element('upload');
  input.addEventListener('change', () => {
    const file = input.files[0];
    input.value = '';
    if (file) storageReady().then(() => upload(file));
  });
  element('reset').addEventListener('click', (event) => {
    event.currentTarget.blur();
    storageReady().then(reset);
  });
}
