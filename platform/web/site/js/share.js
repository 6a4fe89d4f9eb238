// A hoard shown to the players. At DONE the bar offers a link that plays
// the session again (the seed and every key the program took, so the same
// hoard shows, screen for screen, waiting at that DONE), through the
// system's share sheet where there is one, else copied; and the hoard as
// text ("Copy as text": the program's Markdown of it).
//
// A link cannot carry the referee's saved treasure types: a shared session
// rolls from the shipped ones, which every browser has, and the control
// says so when this session rolled a letter the referee has a file for.
import { NO_CHARACTER, element } from './page.js';
import { takenKeys } from './keys.js';
import { say } from './controls.js';
import { onStateChange } from './state.js';
import { savedNames } from './storage.js';
import { thisSessionsRolls } from './log.js';
import { seedInUse, sharedSession } from './session.js';

// What a key with no character (an arrow, a tap) travels as: typeText
// turns any character past 255 into such a key.
const NO_CHARACTER_TEXT = '\ufffd';

let markdown = '';

function keysAsText() {
  return takenKeys().map((code) =>
    code === NO_CHARACTER ? NO_CHARACTER_TEXT : String.fromCharCode(code)).join('');
}

function linkToThisHoard() {
  const address = new URL(location.href);
  address.search = '?seed=' + seedInUse() + '&keys=' + encodeURIComponent(keysAsText());
  address.hash = '';
  return address.href;
}

// The saved files this session's rolls would have read: by letter, and
// the tables the log's header names ("| tables potions:1a2b3c4d ...").
function ownTypesRolled() {
  const saved = new Set(savedNames());
  const files = new Set();
  for (const text of thisSessionsRolls()) {
    const type = /\| type ([A-Z]) \|/.exec(text);
    if (type) files.add('tr' + type[1].toLowerCase() + '.txt');
    const tables = /\| tables ([^\n]*)/.exec(text);
    if (!tables) continue;
    for (const table of tables[1].split(' ')) {
      files.add(table.slice(0, table.lastIndexOf(':')) + '.tsv');
    }
  }
  return [...files].filter((name) => saved.has(name)).sort();
}

async function shareLink(url) {
  if (navigator.share) {
    try {
      await navigator.share({ title: document.title, url });
      return;
    } catch (error) {
      if (error.name === 'AbortError') return;
    }
  }
  await copy(url, 'The link to this hoard is copied.');
}

async function copy(text, done) {
  try {
    await navigator.clipboard.writeText(text);
    say(done);
  } catch (error) {
    say('The browser did not let the page copy: ' +
      'press and hold (or right-click) "Link to this hoard" to copy the link.');
  }
}

function showShare() {
  const url = linkToThisHoard();
  element('hoard-link').href = url;
  element('copy-text').hidden = markdown === '';
  const own = sharedSession() ? [] : ownTypesRolled();
  const note = element('share-note');
  note.textContent = own.length === 0 ? '' :
    'The link rolls the shipped treasure types and the built-in tables: ' +
    'your own ' + own.join(', ') + ' cannot travel with it.';
  note.hidden = own.length === 0;
  element('share').hidden = false;
}

// The roll at DONE, as text; shown until the program takes the next key.
export function shareRoll(text) {
  markdown = text;
  showShare();
}

export function setUpShare() {
  onStateChange((state) => {
    if (state === 'running' || state === 'ended') element('share').hidden = true;
  });
  element('share-link').addEventListener('click', () => shareLink(element('hoard-link').href));
  element('copy-text').addEventListener('click', () => copy(markdown,
    'The hoard is copied as text.'));
}
