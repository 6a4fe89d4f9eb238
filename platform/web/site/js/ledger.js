// The campaign ledger's page: the hoards of the campaign, a hoard's
// entries with what the party recovered and how it was divided, the party,
// the report, the settings and the campaign file itself. Every figure and
// every change comes from trledger's own commands (ledger-store.js), asked
// for as JSON where trledger gives it; this page only shows them and builds
// the requests from its forms.
//
// For the tests: body[data-state] is loading, ready, busy or failed;
// window.orvLedger.answers holds every answer of trledger, last one last.
import { element } from './page.js';
import { setUpOffline } from './offline.js';
import { CAMPAIGN_NAME, campaignBytes, ledger, onStorageLost, replaceCampaign }
  from './ledger-store.js';
import { entryText, gpText, numberText, table } from './ledger-tables.js';

const state = { answers: [], members: [], settings: [] };
window.orvLedger = state;

function setState(name) {
  document.body.dataset.state = name;
}

function say(text) {
  element('message').textContent = text;
}

// The page is busy from a click (or a change of its address) until what it
// set off is shown.
let working = 0;
async function busy(task) {
  working += 1;
  setState('busy');
  try {
    return await task();
  } finally {
    working -= 1;
    if (working === 0) setState('ready');
  }
}

// A listener that keeps the page busy while it works.
function act(task) {
  return (event) => busy(() => task(event));
}

// One request to trledger; its text or problems are said unless `quiet`.
// Resolves to the answer (status, output, problems).
async function ask(request, quiet = false) {
  let answer;
  try {
    answer = await ledger(request);
  } catch (error) {
    answer = { status: 1, output: '', problems: 'The campaign ledger failed: ' + error.message };
  }
  state.answers.push(Object.assign({ request }, answer));
  if (answer.status !== 0) {
    say(answer.problems.trim());
  } else if (!quiet) {
    say(answer.output.trim());
  }
  return answer;
}

// The JSON of an answer: one object, or one per line (JSON Lines).
function lines(answer) {
  return answer.output.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
}

function node(name, attributes = {}, ...children) {
  const made = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) {
    if (key === 'text') made.textContent = value;
    else if (key.startsWith('on')) made.addEventListener(key.slice(2), value);
    else made.setAttribute(key, value);
  }
  made.append(...children);
  return made;
}

// A link whose bytes are read when it is clicked (a promise), then saved
// under that name by a click of the page's own.
function downloadOnClick(link, readBytes, type) {
  let last = null;
  link.addEventListener('click', async (event) => {
    event.preventDefault();
    const bytes = await readBytes();
    if (bytes === null) return;
    if (last) URL.revokeObjectURL(last);
    last = URL.createObjectURL(new Blob([bytes], { type }));
    const saving = node('a', { href: last, download: link.getAttribute('download'), hidden: '' });
    link.after(saving);
    saving.click();
    saving.remove();
  });
}

// ---- the views ----------------------------------------------------------

const VIEWS = ['hoards', 'hoard', 'party', 'report', 'settings', 'file'];

function route() {
  const [name, argument] = location.hash.slice(1).split('=');
  return { view: VIEWS.includes(name) ? name : 'hoards', argument: argument || '' };
}

// What to say once the next view is shown; a change of view clears the
// message otherwise.
let sayNext = '';

async function show() {
  const { view, argument } = route();
  say(sayNext);
  sayNext = '';
  for (const section of document.querySelectorAll('main > section')) {
    section.hidden = section.dataset.view !== view;
  }
  for (const link of element('views').querySelectorAll('a')) {
    const current = link.dataset.view === view || (view === 'hoard' && link.dataset.view === 'hoards');
    if (current) link.setAttribute('aria-current', 'page');
    else link.removeAttribute('aria-current');
  }
  await RENDER[view](argument);
}

// ---- hoards ---------------------------------------------------------------

async function renderHoards() {
  const answer = await ask({ command: 'list', format: 'json' }, true);
  if (answer.status !== 0) return;
  const hoards = lines(answer);
  element('no-hoards').hidden = hoards.length > 0;
  element('hoard-list').hidden = hoards.length === 0;
  table(element('hoard-list'), [
    { heading: 'Hoard', cell: (hoard) => node('a', { href: '#hoard=' + hoard.id,
      text: 'Hoard ' + hoard.id }) },
    { heading: 'Date', cell: (hoard) => hoard.date.slice(0, 16) },
    { heading: 'Type', cell: (hoard) => hoard.type },
    { heading: 'Seed', cell: (hoard) => String(hoard.seed), number: true },
    { heading: 'Worth gp', cell: (hoard) => gpText(hoard.total_gp), number: true },
    { heading: 'State', cell: (hoard) => hoard.state },
    { heading: 'Note', cell: (hoard) => hoard.note },
  ], hoards);
}

async function importFile(file) {
  const answer = await ask({ command: 'import', input_name: file.name, input: await file.text() });
  if (answer.status === 0) await renderHoards();
}

// ---- one hoard --------------------------------------------------------------

let hoard = null;

function optionsText(options) {
  const yesNo = (on) => (on ? 'yes' : 'no');
  return 'vary gem size ' + yesNo(options.vary_size) + ', vary gem purity ' +
    yesNo(options.vary_purity) + ', characters below level 9 ' + yesNo(options.below_level_9);
}

function summaryText(shown) {
  let text = 'Rolled ' + shown.rolled + (shown.source === 'import' ? ' (imported)' : '') +
    ', worth ' + gpText(shown.total_gp) + ' gp as rolled; ' + optionsText(shown.options) + '. ' +
    'State: ' + shown.state;
  if (shown.state !== 'rolled') text += ', ' + gpText(shown.recovered_gp) + ' gp recovered';
  if (shown.divided) {
    text += '; divided ' + shown.divided.date + ', worth ' + gpText(shown.divided.worth_gp) + ' gp';
    if (shown.divided.sold) text += ' with ' + shown.divided.sold + ' sold at ' +
      shown.divided.sell_rate + '%';
  }
  return text + '.';
}

function recoveredCell(entry) {
  if (entry.kind === 'coins') {
    const input = node('input', { type: 'text', inputmode: 'numeric', size: '8',
      'aria-label': 'Coins of ' + entry.id + ' recovered', 'data-entry': entry.id,
      value: String(hoard.state === 'rolled' ? entry.count : entry.recovered) });
    return input;
  }
  return hoard.state === 'rolled' ? '-' : (entry.recovered ? 'yes' : 'no');
}

function heldBy(entry) {
  if (entry.kind === 'coins') return hoard.state === 'divided' && entry.recovered ? 'shared' : '';
  if (entry.held_by === undefined) return '';
  return entry.sold ? 'sold' : entry.held_by;
}

async function renderHoard(id) {
  const answer = await ask({ command: 'show', arguments: [id], format: 'json' }, true);
  if (answer.status !== 0) {
    element('hoard-heading').textContent = 'Hoard ' + id;
    return;
  }
  hoard = JSON.parse(answer.output);
  element('hoard-heading').textContent = 'Hoard ' + hoard.id + ': type ' + hoard.type +
    ', seed ' + hoard.seed + ', roll ' + hoard.roll;
  element('hoard-summary').textContent = summaryText(hoard);
  element('note').value = hoard.note;
  table(element('entries'), [
    { heading: 'Carried out', cell: (entry) => node('label', {},
      node('input', { type: 'checkbox', 'data-entry': entry.id,
        'aria-label': 'Carried out: ' + entry.id,
        ...(hoard.state === 'rolled' || entry.recovered ? { checked: '' } : {}) }),
      entry.id) },
    { heading: 'What', cell: entryText },
    { heading: 'Value gp', cell: (entry) => (entry.value_gp === null ? '-' : gpText(entry.value_gp)),
      number: true },
    { heading: 'Weight', cell: (entry) => numberText(entry.weight), number: true },
    { heading: 'Recovered', cell: recoveredCell },
    { heading: 'Held by', cell: heldBy },
  ], hoard.entries);
  element('forget').disabled = hoard.state === 'divided';
  element('redo-label').hidden = hoard.state !== 'divided';
  element('redo').checked = false;
  renderDivideForm();
  await renderWeight();
  const markdown = await ask({ command: 'show', arguments: [String(hoard.id)],
    format: 'markdown' }, true);
  hoardMarkdown = markdown.output;
  element('hoard-markdown').setAttribute('download', 'hoard-' + hoard.id + '.md');
}

let hoardMarkdown = '';

async function renderWeight() {
  const answer = await ask({ command: 'weight', arguments: [String(hoard.id)] }, true);
  element('weight').textContent = answer.status === 0 ? answer.output : '';
}

// recover ID [ENTRY[=AMOUNT]...]: each entry ticked, coins in the amount
// typed; everything when all is ticked in full.
function recoverRequest(all) {
  const named = [];
  let whole = true;
  for (const entry of hoard.entries) {
    const ticked = element('entries').querySelector(
      'input[type="checkbox"][data-entry="' + entry.id + '"]').checked;
    if (!ticked) {
      whole = false;
      continue;
    }
    if (entry.kind !== 'coins') {
      named.push(entry.id);
      continue;
    }
    const typed = element('entries').querySelector('input[type="text"][data-entry="' +
      entry.id + '"]').value.trim().replace(/,/g, '');
    if (typed !== String(entry.count)) whole = false;
    named.push(typed === String(entry.count) ? entry.id : entry.id + '=' + typed);
  }
  const args = [String(hoard.id)].concat(all || whole ? [] : named);
  if (!all && named.length === 0) return null;
  return { command: 'recover', arguments: args, redo: hoard.state === 'divided' };
}

async function recover(all) {
  const request = recoverRequest(all);
  if (request === null) {
    say('Tick what the party carried out.');
    return;
  }
  if (request.redo && !confirm('Hoard ' + hoard.id + ' is divided: recovering again takes back ' +
      'its division. Go on?')) return;
  const answer = await ask(request);
  if (answer.status === 0) await renderHoard(String(hoard.id));
}

function renderDivideForm() {
  const among = element('among');
  among.replaceChildren(node('legend', { text: 'Among' }));
  for (const member of state.members.filter((each) => each.active)) {
    among.append(node('label', {}, node('input', { type: 'checkbox', checked: '',
      value: member.name }), member.name + ' (share ' + member.share + ')'));
  }
  if (state.members.every((each) => !each.active)) {
    among.append(node('p', {}, 'No one yet: add the party\'s members under ',
      node('a', { href: '#party', text: 'Party' }), '.'));
  }
  const magic = element('magic-values');
  magic.replaceChildren(node('legend', { text: 'What the magic items are worth (gp)' }));
  const items = hoard.entries.filter((entry) => entry.kind === 'magic' && entry.recovered);
  for (const item of items) {
    magic.append(node('label', {}, item.id + ' ' + item.name,
      node('input', { type: 'text', inputmode: 'numeric', size: '8', 'data-entry': item.id,
        placeholder: '0', value: item.value_gp === null ? '' : String(item.value_gp) })));
  }
  magic.hidden = items.length === 0;
  const rate = state.settings.find((setting) => setting.key === 'sell-rate');
  element('sell-rate').placeholder = rate ? rate.value : '100';
  element('divide').disabled = hoard.state === 'rolled';
  element('division').replaceChildren();
}

function divideRequest() {
  const request = { command: 'divide', arguments: [String(hoard.id)], format: 'json',
    redo: element('redo').checked };
  const boxes = [...element('among').querySelectorAll('input')];
  const chosen = boxes.filter((box) => box.checked).map((box) => box.value);
  if (chosen.length < boxes.length) request.among = chosen.join(',');
  const sold = [...element('sell').querySelectorAll('input[type="checkbox"]')]
    .filter((box) => box.checked).map((box) => box.value);
  if (sold.length > 0) request.sell = sold.join(',');
  const rate = element('sell-rate').value.trim();
  if (rate !== '') request.sell_rate = rate;
  request.magic_values = [...element('magic-values').querySelectorAll('input')]
    .filter((input) => input.value.trim() !== '')
    .map((input) => input.dataset.entry + '=' + input.value.trim());
  return request;
}

function coinsText(coins) {
  const abbreviations = { copper: 'cp', silver: 'sp', electrum: 'ep', gold: 'gp', platinum: 'pp' };
  const parts = Object.entries(coins).filter(([, count]) => count > 0)
    .map(([metal, count]) => numberText(count) + ' ' + abbreviations[metal]);
  return parts.length ? parts.join(', ') : 'none';
}

function showDivision(division) {
  // Pounds to a tenth, halves up, as trledger writes them.
  const lb = (coins) => numberText(Math.round(coins * 10 / division.coins_per_pound) / 10);
  const members = node('table', { class: 'cards', id: 'division-table' });
  table(members, [
    { heading: 'Member', cell: (member) => member.name },
    { heading: 'Share', cell: (member) => String(member.share), number: true },
    { heading: 'Fair share gp', cell: (member) => gpText(member.fair_share_gp), number: true },
    { heading: 'Coins', cell: (member) => coinsText(member.coins) },
    { heading: 'Pieces', cell: (member) => member.pieces.map((piece) => piece.id + ' ' +
      piece.name).join('; ') },
    { heading: 'Worth gp', cell: (member) => gpText(member.worth_gp), number: true },
    { heading: 'Difference gp', cell: (member) => gpText(member.difference_gp, true),
      number: true },
    { heading: 'Experience', cell: (member) => numberText(member.xp), number: true },
    { heading: 'Carries', cell: (member) => numberText(member.weight_coins) + ' coins (' +
      lb(member.weight_coins) + ' lb)', number: true },
  ], division.members);
  let text = 'Hoard ' + division.hoard + ' divided, worth ' + gpText(division.worth_gp) + ' gp';
  if (division.sold.categories) {
    text += '; ' + division.sold.categories + ' sold at ' + division.sold.rate + '% for ' +
      gpText(division.sold.proceeds_gp) + ' gp';
  }
  text += '. Experience ' + numberText(division.xp.total) + ' at ' + division.xp.per_gp +
    ' a gold piece' + (division.xp.left_over ? ', ' + division.xp.left_over +
    ' left over after rounding down' : '') + '.';
  element('division').replaceChildren(node('p', { text }), members);
}

async function divide() {
  const answer = await ask(divideRequest(), true);
  if (answer.status !== 0) return;
  const division = JSON.parse(answer.output);
  await renderHoard(String(hoard.id));
  showDivision(division);
  say('Hoard ' + division.hoard + ' is divided.');
}

async function forget() {
  if (!confirm('Forget hoard ' + hoard.id + '? It is taken out of the campaign.')) return;
  const answer = await ask({ command: 'forget', arguments: [String(hoard.id)] });
  if (answer.status !== 0) return;
  sayNext = answer.output.trim();
  history.pushState(null, '', '#hoards');
  await show();
}

async function saveNote() {
  const answer = await ask({ command: 'note', arguments: [String(hoard.id), element('note').value] });
  if (answer.status === 0) await renderHoard(String(hoard.id));
}

// ---- the party ---------------------------------------------------------------

async function loadMembers() {
  const answer = await ask({ command: 'party list', format: 'json' }, true);
  state.members = answer.status === 0 ? lines(answer) : [];
  return state.members;
}

function memberActions(member) {
  if (!member.active) return 'retired';
  const share = node('input', { type: 'text', inputmode: 'decimal', size: '4',
    value: String(member.share), 'aria-label': 'Share of ' + member.name });
  const bonus = node('input', { type: 'text', inputmode: 'numeric', size: '4',
    value: String(member.xp_bonus), 'aria-label': 'Experience bonus of ' + member.name });
  const save = node('button', { type: 'button', text: 'Save', onclick: act(async () => {
    const answer = await ask({ command: 'party set', arguments: [member.name],
      share: share.value.trim(), xp_bonus: bonus.value.trim() });
    if (answer.status === 0) await renderParty();
  }) });
  const retire = node('button', { type: 'button', text: 'Retire', onclick: act(async () => {
    if (!confirm(member.name + ' retires from the party, keeping what they received?')) return;
    const answer = await ask({ command: 'party retire', arguments: [member.name] });
    if (answer.status === 0) await renderParty();
  }) });
  return node('span', { class: 'member-actions' }, node('label', {}, 'Share', share),
    node('label', {}, 'Bonus %', bonus), save, retire);
}

async function renderParty() {
  const members = await loadMembers();
  table(element('members'), [
    { heading: 'Name', cell: (member) => member.name },
    { heading: 'Share', cell: (member) => String(member.share), number: true },
    { heading: 'Experience bonus', cell: (member) => (member.xp_bonus > 0 ? '+' : '') +
      member.xp_bonus + '%', number: true },
    { heading: 'Hoards', cell: (member) => String(member.hoards), number: true },
    { heading: 'Received gp', cell: (member) => gpText(member.received_gp), number: true },
    { heading: 'Experience', cell: (member) => numberText(member.xp), number: true },
    { heading: '', cell: memberActions },
  ], members);
  element('members').hidden = members.length === 0;
}

async function addMember() {
  const answer = await ask({ command: 'party add', arguments: [element('member-name').value],
    share: element('member-share').value.trim(), xp_bonus: element('member-bonus').value.trim() });
  if (answer.status !== 0) return;
  element('member-name').value = '';
  await renderParty();
}

// ---- the report ---------------------------------------------------------------

function totalsColumns() {
  return [
    { heading: 'Coins', cell: (row) => coinsText(row.coins) },
    { heading: 'Worth gp', cell: (row) => gpText(row.worth_gp), number: true },
    { heading: 'Pieces', cell: (row) => numberText(row.pieces), number: true },
    { heading: 'Experience', cell: (row) => numberText(row.xp), number: true },
    { heading: 'Weight', cell: (row) => numberText(row.weight_coins) + ' coins (' +
      numberText(row.weight_lb) + ' lb)', number: true },
  ];
}

async function renderReport() {
  const answer = await ask({ command: 'report', format: 'json' }, true);
  if (answer.status !== 0) return;
  const report = JSON.parse(answer.output);
  const campaign = report.campaign;
  const members = node('table', { class: 'cards', id: 'report-members' });
  table(members, [{ heading: 'Member', cell: (row) => row.name + (row.active ? '' : ' (retired)') },
    { heading: 'Hoards', cell: (row) => String(row.hoards), number: true }]
    .concat(totalsColumns()), report.members);
  const hoards = node('table', { class: 'cards', id: 'report-hoards' });
  table(hoards, [{ heading: 'Hoard', cell: (row) => node('a', { href: '#hoard=' + row.id,
    text: 'Hoard ' + row.id + ' (' + row.type + ')' }) },
  { heading: 'Divided', cell: (row) => row.divided },
  { heading: 'Among', cell: (row) => String(row.members), number: true }]
    .concat(totalsColumns()), report.hoards);
  const whole = node('table', { class: 'cards', id: 'report-campaign' });
  table(whole, [{ heading: 'Campaign', cell: () => campaign.hoards.rolled + ' rolled, ' +
    campaign.hoards.recovered + ' recovered, ' + campaign.hoards.divided + ' divided' },
  { heading: 'Rolled gp', cell: () => gpText(campaign.rolled_gp), number: true }]
    .concat(totalsColumns()), [campaign]);
  element('report-body').replaceChildren(
    node('h3', { text: 'The campaign' }), whole,
    node('h3', { text: 'Members' }), report.members.length ? members : node('p', { text: 'None yet.' }),
    node('h3', { text: 'Divided hoards' }), report.hoards.length ? hoards
      : node('p', { text: 'None yet.' }));
}

async function reportAs(format) {
  const answer = await ask({ command: 'report', format }, true);
  return answer.status === 0 ? answer.output : null;
}

// ---- the settings ------------------------------------------------------------

async function loadSettings() {
  const answer = await ask({ command: 'settings', format: 'json' }, true);
  state.settings = answer.status === 0 ? lines(answer) : [];
  return state.settings;
}

async function renderSettings() {
  const settings = await loadSettings();
  table(element('settings-list'), [
    { heading: 'Setting', cell: (setting) => setting.key },
    { heading: 'What it is', cell: (setting) => setting.about },
    { heading: 'Value', cell: (setting) => {
      const input = node('input', { type: 'text', inputmode: 'decimal', size: '6',
        value: setting.value, 'aria-label': setting.key });
      const save = node('button', { type: 'button', text: 'Set', onclick: act(async () => {
        const answer = await ask({ command: 'set', arguments: [setting.key, input.value.trim()] });
        if (answer.status === 0) await renderSettings();
      }) });
      return node('span', { class: 'setting' }, input, save);
    } },
    { heading: 'Default', cell: (setting) => setting.default, number: true },
    { heading: 'Range', cell: (setting) => setting.range },
  ], settings);
}

// ---- the file -------------------------------------------------------------------

async function uploadCampaign(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (bytes.length === 0) {
    say(file.name + ' was not taken: it is empty.');
    return;
  }
  if (!confirm('The campaign kept here is replaced by ' + file.name + '. Go on?')) return;
  const answer = await replaceCampaign(bytes);
  state.answers.push(Object.assign({ request: { upload: file.name } }, answer));
  if (answer.status === 0) {
    say(file.name + ' is the campaign now: ' + lines(answer).length + ' hoards.');
  } else {
    say(file.name + ' was not taken: ' + answer.problems.trim());
  }
}

const RENDER = {
  hoards: renderHoards,
  hoard: async (id) => {
    await Promise.all([loadMembers(), loadSettings()]);
    await renderHoard(id);
  },
  party: renderParty,
  report: renderReport,
  settings: renderSettings,
  file: async () => {},
};

function chosenFile(input, then) {
  input.addEventListener('change', act(async () => {
    const file = input.files[0];
    input.value = '';
    if (file) await then(file);
  }));
}

function submitted(form, task) {
  form.addEventListener('submit', act(async (event) => {
    event.preventDefault();
    await task(event);
  }));
}

function setUp() {
  onStorageLost(() => {
    const notice = element('notice');
    notice.textContent = 'This browser\'s storage is unavailable: the campaign lasts only ' +
      'until the page is closed. Download it before you go.';
    notice.hidden = false;
  });
  submitted(element('note-form'), saveNote);
  submitted(element('recover-form'), () => recover(false));
  element('recover-all').addEventListener('click', act(() => recover(true)));
  submitted(element('divide-form'), divide);
  element('forget').addEventListener('click', act(forget));
  submitted(element('member-form'), addMember);
  chosenFile(element('import-file'), importFile);
  chosenFile(element('upload'), uploadCampaign);
  element('download').setAttribute('download', CAMPAIGN_NAME);
  downloadOnClick(element('download'), async () => {
    const bytes = await campaignBytes();
    if (bytes === null) say('There is no campaign yet: nothing to download.');
    return bytes;
  }, 'application/vnd.sqlite3');
  downloadOnClick(element('report-csv'), () => reportAs('csv'), 'text/csv');
  downloadOnClick(element('report-markdown'), () => reportAs('markdown'), 'text/markdown');
  downloadOnClick(element('hoard-markdown'), async () => hoardMarkdown, 'text/markdown');
  window.addEventListener('hashchange', act(show));
  // Back from another tab (the treasure page keeping a hoard): shown anew.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && working === 0) busy(show);
  });
  setUpOffline();
  busy(show).catch((error) => {
    say('The campaign ledger did not start: ' + error.message);
    setState('failed');
  });
}

setUp();
