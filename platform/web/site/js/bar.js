// The bar under the screen: the referee's saved files (download, upload,
// reset), this session's log and the seed.
import { element, page } from './page.js';
import { SAVED, fileSystem, onSavedChange, save, savedNames, storageReady } from './storage.js';

const SESSION_LOG = '/session/treasure.log';

export function say(text) {
  element('message').textContent = text;
}

// A link whose file is read when it is clicked, so it always holds the
// bytes as they are now.
export function downloadLink(label, fileName, readBytes) {
  const link = document.createElement('a');
  link.textContent = label;
  link.download = fileName;
  link.href = '#';
  link.addEventListener('click', () => {
    if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([readBytes()], { type: 'text/plain' }));
  });
  return link;
}

function showSaved() {
  const FS = fileSystem();
  const links = savedNames().map((name) =>
    downloadLink('Download ' + name, name, () => FS.readFile(SAVED + '/' + name)));
  element('saved').replaceChildren(...links);
  element('reset').disabled = links.length === 0;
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
  say('Saved ' + name + '.');
}

async function reset() {
  const names = savedNames();
  if (names.length === 0) return;
  if (!confirm('Delete your saved treasure types (' + names.join(', ') +
      ') and use the shipped ones?')) return;
  for (const name of names) fileSystem().unlink(SAVED + '/' + name);
  await save();
  say('Back to the shipped treasure types.');
}

function readSessionLog() {
  try {
    return fileSystem().readFile(SESSION_LOG);
  } catch (error) {
    return new Uint8Array(0); // no roll yet
  }
}

// The seed the program rolls with: ?seed=N, or a fresh one.
page.seed = function () {
  const text = new URLSearchParams(location.search).get('seed');
  let seed;
  if (text !== null && /^[0-9]{1,10}$/.test(text) && Number(text) <= 0xffffffff) {
    seed = Number(text);
  } else {
    if (text !== null) {
      say('seed=' + text + ' is not a whole number from 0 to 4294967295: a fresh seed was drawn.');
    }
    seed = crypto.getRandomValues(new Uint32Array(1))[0];
  }
  const shown = element('seed');
  if (shown) shown.textContent = 'Seed ' + seed;
  return seed;
};

export function setUpBar() {
  onSavedChange(showSaved);
  const input = element('upload');
  input.addEventListener('change', () => {
    const file = input.files[0];
    input.value = '';
    if (file && storageReady()) storageReady().then(() => upload(file));
  });
  element('reset').addEventListener('click', (event) => {
    event.currentTarget.blur();
    if (storageReady()) storageReady().then(reset);
  });
  const log = element('log');
  if (log) log.replaceWith(downloadLink('Download this session\'s log', 'treasure.log', readSessionLog));
}
