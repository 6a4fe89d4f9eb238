// The page around the programs: the 80x25 screen, the keys, the bar with the
// referee's saved treasure types, and the browser's storage. The programs
// call in through window.orvPage (platform/web/page.cpp); nothing here rolls
// dice or knows the game: it paints the rows it is handed and hands over keys.
'use strict';

(function () {
  const ROWS = 25;
  const COLUMNS = 80;
  const NO_CHARACTER = -1; // a key that gives no character
  const NO_KEY_QUEUED = -2;
  const SAVED = '/saved';
  const SESSION_LOG = '/session/treasure.log';
  // IndexedDB answers in milliseconds when it works; when it is blocked it
  // may never answer at all, and the page must not hang on it.
  const STORAGE_TIMEOUT_MS = 2000;
  // A touch that lasts longer or moves further is a selection or a scroll.
  const TAP_MS = 500;
  const TAP_PX = 12;

  const MODIFIER_KEYS = new Set([
    'Alt', 'AltGraph', 'CapsLock', 'Compose', 'Control', 'Dead', 'Fn', 'FnLock', 'Hyper',
    'Meta', 'NumLock', 'OS', 'Process', 'ScrollLock', 'Shift', 'Super', 'Symbol',
    'SymbolLock', 'Unidentified',
  ]);
  // Keys left to the browser as well: reload, full screen, developer tools.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

  const page = {
    program: '',
    screen: null,
    rows: [],
    queue: [],
    waiter: null,
    over: false,
    FS: null,
    persistent: false,
    syncs: Promise.resolve(true),
    // Settles once the saved folder is loaded, or known to be in memory only.
    storageReady: null,
    storageSettled: false,
    // For the benchmark: when the last key came, how long each key took
    // until the rows stood painted at the next wait, and when the first
    // rows were painted (and the frame after them).
    stats: { keyAt: 0, keyToRows: [], firstRowsAt: 0, firstFrameAt: 0 },
  };

  function element(id) {
    return document.getElementById(id);
  }

  // ---- keys ----

  // The code the program gets: a character 0..255, Enter 13, Backspace 8,
  // NO_CHARACTER for arrows and function keys, or null for a key that is
  // not the program's (a modifier alone, a browser shortcut, Tab).
  function keyCode(event) {
    if (event.isComposing || MODIFIER_KEYS.has(event.key)) return null;
    if (event.metaKey || (event.ctrlKey && !event.altKey)) return null;
    switch (event.key) {
      case 'Enter': return 13;
      case 'Backspace': return 8;
      case 'Escape': return 27;
      case 'Tab': return null; // moves the focus to the bar and back
    }
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      return code < 256 ? code : NO_CHARACTER;
    }
    return NO_CHARACTER;
  }

  page.pressKey = function (code) {
    if (page.over) return;
    page.stats.keyAt = performance.now();
    if (page.waiter) {
      const resume = page.waiter;
      page.waiter = null;
      page.setState('running');
      resume(code);
    } else {
      page.queue.push(code);
    }
  };

  function onKeyDown(event) {
    if (element('bar').contains(event.target)) return;
    const code = keyCode(event);
    if (code === null) return;
    if (!BROWSER_KEYS.has(event.key)) event.preventDefault();
    page.pressKey(code);
  }

  // The on-screen keyboard of a phone or tablet types into a hidden input;
  // what reaches it as text (not as a key press) is handed over here.
  function onTextInput(event) {
    const input = event.target;
    if (event.isComposing) return;
    if (event.inputType === 'deleteContentBackward') {
      page.pressKey(8);
    } else if (event.inputType === 'insertLineBreak') {
      page.pressKey(13);
    } else {
      typeText(input.value);
    }
    input.value = '';
  }

  function typeText(text) {
    for (const ch of text) {
      const code = ch.codePointAt(0);
      page.pressKey(code < 256 ? code : NO_CHARACTER);
    }
  }

  // A tap on the screen brings up the on-screen keyboard, and counts as a
  // key where the program waits for one. The focus is given again on the
  // click that follows the tap, since the mouse events a browser makes of a
  // touch take it away.
  function watchTaps(frame, input) {
    let start = null;
    let tapped = false;
    frame.addEventListener('pointerdown', (event) => {
      start = { x: event.clientX, y: event.clientY, t: event.timeStamp };
    });
    frame.addEventListener('pointerup', (event) => {
      if (event.pointerType === 'mouse' || start === null) return;
      tapped = event.timeStamp - start.t < TAP_MS &&
        Math.hypot(event.clientX - start.x, event.clientY - start.y) < TAP_PX;
      start = null;
      if (!tapped) return;
      input.focus({ preventScroll: true });
      if (page.screen.dataset.state === 'key') page.pressKey(NO_CHARACTER);
    });
    frame.addEventListener('click', () => {
      if (tapped) input.focus({ preventScroll: true });
      tapped = false;
    });
  }

  // ---- the screen, as the program calls it ----

  // The programs touch their files only after a key (the title, the name
  // prompt), so they start at once and no key reaches them before the saved
  // folder is there: until then keys wait in the queue.
  page.takeKey = function () {
    if (!page.storageSettled || page.queue.length === 0) return NO_KEY_QUEUED;
    return page.queue.shift();
  };

  page.nextKey = async function (lineRead) {
    await page.storageReady;
    if (page.queue.length > 0) return page.queue.shift();
    return new Promise((resolve) => {
      page.waiter = resolve;
      page.setState(lineRead ? 'line' : 'key');
    });
  };

  page.delay = function (milliseconds) {
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
  };

  page.paintRow = function (row, markup) {
    page.rows[row - 1].innerHTML = markup;
    const stats = page.stats;
    if (stats.firstRowsAt === 0) {
      stats.firstRowsAt = performance.now();
      requestAnimationFrame(() => { stats.firstFrameAt = performance.now(); });
    }
  };

  page.setState = function (state) {
    page.screen.dataset.state = state;
    if (state !== 'key' && state !== 'line') return;
    const now = performance.now();
    const stats = page.stats;
    if (stats.keyAt > 0) {
      stats.keyToRows.push(now - stats.keyAt);
      stats.keyAt = 0;
    }
  };

  function finish() {
    page.over = true;
    page.waiter = null;
    page.queue = [];
  }

  page.ended = function () {
    finish();
    const ended = element('ended');
    ended.replaceChildren(page.program + ' has ended. ', restartLink());
    ended.hidden = false;
    page.setState('ended');
  };

  page.stopped = function (line, sentence) {
    finish();
    const stopped = element('stopped');
    const first = document.createElement('p');
    first.textContent = line;
    const second = document.createElement('p');
    second.textContent = sentence;
    const third = document.createElement('p');
    third.append(restartLink());
    stopped.replaceChildren(first, second, third);
    stopped.hidden = false;
    page.setState('ended');
  };

  page.showNotes = function (text) {
    const lines = text.split('\n').filter((line) => line !== '');
    const notes = element('notes');
    notes.replaceChildren(...lines.map((line) => {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      return paragraph;
    }));
    notes.hidden = lines.length === 0;
  };

  function restartLink() {
    const link = document.createElement('a');
    link.href = location.href;
    link.textContent = 'Start ' + page.program + ' again';
    return link;
  }

  // ---- the seed ----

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

  // ---- storage ----

  // IDBFS with every sync raced against a timeout: the page's own syncs and
  // the one emscripten makes on fsync alike. When the storage fails or does
  // not answer in time, the saved folder lives on in memory: later syncs
  // succeed at once, and the bar says so.
  function guardedStorage(IDBFS) {
    return Object.assign({}, IDBFS, {
      syncfs(mount, populate, done) {
        if (!page.persistent) {
          done(null);
          return;
        }
        let settled = false;
        const settle = (ok) => {
          if (settled) return;
          settled = true;
          clearTimeout(timer);
          if (!ok) storageLost();
          done(null);
        };
        const timer = setTimeout(() => settle(false), STORAGE_TIMEOUT_MS);
        try {
          IDBFS.syncfs(mount, populate, (error) => settle(!error));
        } catch (error) {
          settle(false);
        }
      },
    });
  }

  // One sync after the other.
  page.sync = function (populate) {
    page.syncs = page.syncs.then(() => new Promise((resolve) => {
      page.FS.syncfs(populate, () => resolve(page.persistent));
    }));
    return page.syncs;
  };

  function storageLost() {
    page.persistent = false;
    const notice = element('notice');
    notice.textContent = 'This browser\'s storage is unavailable: ' +
      'saved treasure types last only until the page is closed.';
    notice.hidden = false;
  }

  // Starts loading the saved folder; page.storageReady tells when it is done.
  page.openStorage = function (FS, IDBFS) {
    page.storageReady = loadStorage(FS, IDBFS).then(() => { page.storageSettled = true; });
  };

  async function loadStorage(FS, IDBFS) {
    page.FS = FS;
    FS.mkdir(SAVED);
    try {
      page.persistent = true;
      FS.mount(guardedStorage(IDBFS), {}, SAVED);
    } catch (error) {
      storageLost();
    }
    await page.sync(true);
    showSaved();
    // Another tab may have saved a file meanwhile (trmake beside treasure).
    // Only treasure, which never writes while it runs, takes it in.
    if (page.program === 'treasure') {
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible' && page.persistent) {
          page.sync(true).then(showSaved);
        }
      });
    }
  }

  page.save = async function () {
    await page.storageReady;
    await page.sync(false);
    showSaved();
  };

  function savedNames() {
    if (page.FS === null) return [];
    return page.FS.readdir(SAVED)
      .filter((name) => !name.startsWith('.'))
      .filter((name) => page.FS.isFile(page.FS.stat(SAVED + '/' + name).mode))
      .sort();
  }

  // ---- the bar ----

  function say(text) {
    element('message').textContent = text;
  }

  // A link whose file is read when it is clicked, so it always holds the
  // bytes as they are now.
  function downloadLink(label, fileName, readBytes) {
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
    const links = savedNames().map((name) =>
      downloadLink('Download ' + name, name, () => page.FS.readFile(SAVED + '/' + name)));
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
    page.FS.writeFile(SAVED + '/' + name, bytes);
    await page.save();
    say('Saved ' + name + '.');
  }

  async function reset() {
    const names = savedNames();
    if (names.length === 0) return;
    if (!confirm('Delete your saved treasure types (' + names.join(', ') +
        ') and use the shipped ones?')) return;
    for (const name of names) page.FS.unlink(SAVED + '/' + name);
    await page.save();
    say('Back to the shipped treasure types.');
  }

  function readSessionLog() {
    try {
      return page.FS.readFile(SESSION_LOG);
    } catch (error) {
      return new Uint8Array(0); // no roll yet
    }
  }

  function setUpBar() {
    const input = element('upload');
    input.addEventListener('change', () => {
      const file = input.files[0];
      input.value = '';
      if (file && page.storageReady) page.storageReady.then(() => upload(file));
    });
    element('reset').addEventListener('click', (event) => {
      event.currentTarget.blur();
      if (page.storageReady) page.storageReady.then(reset);
    });
    const log = element('log');
    if (log) log.replaceWith(downloadLink('Download this session\'s log', 'treasure.log', readSessionLog));
  }

  // ---- start ----

  page.start = function (program) {
    page.program = program;
    page.screen = element('screen');
    const blank = ' '.repeat(COLUMNS);
    for (let row = 0; row < ROWS; ++row) {
      const line = document.createElement('div');
      line.className = 'row';
      line.textContent = blank;
      page.rows.push(line);
    }
    page.screen.replaceChildren(...page.rows);
    document.addEventListener('keydown', onKeyDown);
    const input = element('keys');
    input.addEventListener('input', onTextInput);
    input.addEventListener('compositionend', (event) => {
      typeText(event.data || '');
      input.value = '';
    });
    watchTaps(element('frame'), input);
    setUpBar();
  };

  window.orvPage = page;
  page.start(document.currentScript.dataset.program);
})();
