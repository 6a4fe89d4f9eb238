// A hoard shown at DONE, for Foundry Virtual Tabletop: "Download for
// Foundry", beside "Copy as text", saves the program's journal entry of
// it, the file that `treasure --roll ... --foundry DIR` writes (its name
// and its JSON come from the program, platform/web/page.h).
import { element } from './page.js';
import { downloadLink } from './controls.js';

let entry = '';

// The file's name, a line feed, then its JSON.
export function offerFoundryEntry(file) {
  const end = file.indexOf('\n');
  entry = file.slice(end + 1);
  element('foundry-entry').download = file.slice(0, end);
}

export function setUpFoundry() {
  const link = downloadLink('Download for Foundry', 'hoard.json', () => entry);
  link.id = 'foundry-entry';
  element('copy-text').after(' ', link);
}
