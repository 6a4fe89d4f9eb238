// The rooms of the page that the program's first screen does not need,
// loaded with import() (the offline worker keeps every file of the site,
// so they load with no server as well):
// - once the first screen stands painted (the frame after its first rows,
//   or the program's end when it ends before it paints one): the log and
//   "Keep in the campaign" on treasure's page, which take in what a closed
//   tab left, and the offline worker;
// - at the program's first call for them: sharing and "Download for
//   Foundry" at the first DONE, the end's messages at the end.
// Each call waits for its room, in the order the program made them; the
// program's next wait for a key waits for them all (keys.js), so that at
// every wait the page stands as if each room had been loaded with it.
import { afterLateCalls, program } from './page.js';
import { finish, firstPainted } from './screen.js';

// A room: load() imports it and sets it up, once; call(use) runs use(room)
// once it is there, after every call made before.
function lateRoom(load) {
  let loading = null;
  const loaded = () => {
    if (!loading) loading = load();
    return loading;
  };
  return {
    load: loaded,
    call: (use) => afterLateCalls(() => loaded().then(use)),
  };
}

// A room counts as there once its set-up has run (and settled, where it
// returns a promise).
async function setUp(room, setUpRoom) {
  await setUpRoom(room);
  return room;
}

const log = lateRoom(() => import('./log.js').then((room) => setUp(room, room.setUpLog)));
const keep = lateRoom(() => import('./ledger-keep.js').then((room) =>
  setUp(room, room.setUpKeep)));
const offline = lateRoom(() => import('./offline.js').then((room) =>
  setUp(room, room.setUpOffline)));
const share = lateRoom(() => import('./share.js').then((room) => setUp(room, room.setUpShare)));
const foundry = lateRoom(() => import('./foundry.js').then((room) =>
  setUp(room, room.setUpFoundry)));
const ending = lateRoom(() => import('./ending.js'));

let firstScreenShown = null;
const firstScreen = new Promise((resolve) => { firstScreenShown = resolve; });

export function setUpLateRooms() {
  firstPainted().then(firstScreenShown);
  afterLateCalls(async () => {
    await firstScreen;
    const rooms = program === 'treasure' ? [log, keep, offline] : [offline];
    await Promise.all(rooms.map((room) => room.load()));
  });
}

// The program's calls (page.h), for interface.js.

export function keepRoll(text) {
  log.call((room) => room.keepRoll(text));
}

export function rollSoFar(text) {
  log.call((room) => room.rollSoFar(text));
}

export function shareRoll(text) {
  share.call((room) => room.shareRoll(text));
}

export function offerFoundryEntry(file) {
  foundry.call((room) => room.offerFoundryEntry(file));
}

export function offerToCampaign(json) {
  keep.call((room) => room.offerToCampaign(json));
}

// At the end no key reaches the program any more, at once.
function programEnds() {
  finish();
  firstScreenShown();
}

export function ended() {
  programEnds();
  ending.call((room) => room.ended());
}

export function stopped(line, sentence, files = '') {
  programEnds();
  ending.call((room) => room.stopped(line, sentence, files));
}

export function tablesRefused(problems, files) {
  programEnds();
  ending.call((room) => room.tablesRefused(problems, files));
}

export function showNotes(text) {
  ending.call((room) => room.showNotes(text));
}
