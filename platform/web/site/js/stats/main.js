// The statistics page: the form, the workers that roll (workers.js), the
// progress bar, the chart (chart.js) and the tables (figures.js). The
// figures are the JSON of treasure --stats --json and the labels those of
// its report, made by the same C++ code; this page only lays them out.
//
// For the tests: body[data-state] is loading, ready, rolling, done or
// failed; window.orvStats holds the last run's figures (one object per
// letter), .texts the JSON lines themselves, .labels the labels, .workers
// the number of workers, and .runMs how long the last run took (web_bench.py).
import { element } from '../page.js';
import { MOST_STATS_HOARDS, MOST_STATS_HOARDS_TEXT } from '../program-constants.js';
import { StatsWorkers, workerCount } from './workers.js';
import { chart } from './chart.js';
import { allTable, figuresTable, markCurrent } from './figures.js';

const LETTERS = 'abcdefghijklmnopqrstuv';

const stats = { figures: [], texts: [], labels: [], workers: workerCount(), runMs: 0 };
window.orvStats = stats;

// Counts of hoards under way, as the programs group digits.
const counted = new Intl.NumberFormat('en-US');

function setState(state) {
  document.body.dataset.state = state;
}

function say(text) {
  element('message').textContent = text;
}

// ---- The result -----------------------------------------------------------

let chartLink = null;
let shownLetter = 0;
let chartWidth = 0;

function drawChart() {
  const figures = stats.figures[shownLetter];
  const labels = stats.labels[shownLetter];
  const room = element('chart');
  chartWidth = room.clientWidth;
  const svg = chart(figures, labels, chartWidth);
  room.replaceChildren(svg);
  const link = element('download-chart');
  if (chartLink) URL.revokeObjectURL(chartLink);
  chartLink = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(svg)],
    { type: 'image/svg+xml' }));
  link.href = chartLink;
  link.download = 'treasure-type-' + figures.type + '.svg';
}

function showLetter(index) {
  shownLetter = index;
  const labels = stats.labels[index];
  const heading = element('letter-heading');
  heading.textContent = 'Treasure type ' + stats.figures[index].type;
  heading.hidden = stats.figures.length === 1;
  drawChart();
  figuresTable(element('figures'), labels);
  element('listed-sentence').textContent = labels.listed_sentence;
  markCurrent(element('all-table'), index);
}

function showResult(results) {
  stats.texts = results.map((result) => result.json);
  stats.figures = stats.texts.map((text) => JSON.parse(text));
  stats.labels = results.map((result) => result.labels);
  const first = stats.labels[0];
  const all = stats.figures.length > 1;
  element('heading').textContent = all ? first.table_heading : first.heading;
  element('options-line').textContent = first.options;
  if (all) {
    allTable(element('all-table'), stats.labels, showLetter);
  } else {
    element('all-table').hidden = true;
  }
  element('result').hidden = false;
  showLetter(0);
}

// ---- The run ---------------------------------------------------------------

let workers = null;
let saved = [];
// The run under way: what it rolls and how far it has come.
let running = null;

function timeLeft(done, total) {
  if (done <= 0) return '';
  const seconds = Math.ceil((performance.now() - running.started) / 1000 * (total - done) / done);
  return seconds < 60 ? ', ' + seconds + ' s left'
    : ', ' + Math.floor(seconds / 60) + ' min ' + (seconds % 60) + ' s left';
}

function showProgress() {
  const total = running.count * running.letters.length;
  const done = running.count * running.lettersDone + running.hoards;
  element('progress').value = total > 0 ? done / total : 0;
  element('progress-text').textContent = counted.format(done) + ' of ' + counted.format(total) +
    ' hoards' + (done < total ? timeLeft(done, total) : '');
}

function formIdle(idle) {
  element('roll').disabled = !idle;
  element('stop').disabled = idle;
}

function savedNote() {
  const types = saved.filter((name) => name.endsWith('.txt'));
  const tables = saved.filter((name) => name.endsWith('.tsv'));
  return [
    types.length ? 'Your saved ' + types.join(', ') + ' come before the shipped types.' : '',
    tables.length ? 'The hoards are rolled on your tables ' + tables.join(', ') + '.' : '',
  ].filter(Boolean).join(' ');
}

// Fresh workers; once they are ready the bar says what they found of the
// saved folder, after what was said already (a stop).
function startWorkers(said = '') {
  workers = new StatsWorkers(stats.workers, (hoards) => {
    if (!running) return;
    running.hoards = hoards;
    showProgress();
  });
  const these = workers;
  workers.ready.then((found) => {
    if (workers !== these) return; // stopped meanwhile
    saved = found.saved;
    const notes = [savedNote()];
    if (!found.storage) {
      notes.push('This browser\'s storage is unavailable: the shipped treasure types are used.');
    }
    say([said, ...notes].filter(Boolean).join(' '));
    formIdle(true);
    setState('ready');
  });
}

async function rollAll(run) {
  const these = workers;
  const results = [];
  for (const letter of run.letters) {
    const result = await these.rollLetter(Object.assign({ letter }, run.options));
    if (workers !== these) return; // stopped
    if (result.failure) {
      running = null;
      element('progress-row').hidden = true;
      say(result.failure.text);
      formIdle(true);
      setState('failed');
      return;
    }
    results.push(result);
    run.lettersDone += 1;
    run.hoards = 0;
    showProgress();
  }
  stats.runMs = performance.now() - run.started;
  running = null;
  element('progress-row').hidden = true;
  showResult(results);
  say(savedNote());
  formIdle(true);
  setState('done');
}

// A whole number within its bounds, or null.
function wholeNumber(text, least, most) {
  if (!/^[0-9]+$/.test(text.trim())) return null;
  const number = Number(text.trim());
  return number >= least && number <= most ? number : null;
}

function run(event) {
  event.preventDefault();
  const count = wholeNumber(element('count').value, 1, MOST_STATS_HOARDS);
  if (count === null) {
    say('The number of hoards must be a whole number from 1 to ' + MOST_STATS_HOARDS_TEXT + '.');
    return;
  }
  const seedText = element('seed').value.trim();
  let seed = wholeNumber(seedText, 0, 0xffffffff);
  if (seedText === '') {
    seed = crypto.getRandomValues(new Uint32Array(1))[0];
  } else if (seed === null) {
    say('The seed must be a whole number from 0 to 4294967295, or empty for a fresh one.');
    return;
  }
  const choice = element('letter').value;
  running = {
    letters: choice === 'all' ? LETTERS : choice,
    count,
    started: performance.now(),
    lettersDone: 0,
    hoards: 0,
    options: { count, seed, varySize: element('vary-size').checked,
      varyPurity: element('vary-purity').checked, belowLevel9: !element('high-level').checked },
  };
  say(savedNote());
  showProgress();
  element('progress-row').hidden = false;
  formIdle(false);
  setState('rolling');
  rollAll(running);
}

// Ends the run under way: the workers are stopped and fresh ones started.
function stop() {
  if (!running) return;
  const what = running.letters.length > 1 ? 'treasure types A to V'
    : 'treasure type ' + running.letters.toUpperCase();
  const total = running.count * running.letters.length;
  const done = running.count * running.lettersDone + running.hoards;
  running = null;
  workers.stop();
  element('progress-row').hidden = true;
  formIdle(false);
  element('stop').disabled = true;
  setState('loading');
  const said = 'Stopped the roll of ' + counted.format(total) + ' hoards of ' + what + ' after ' +
    counted.format(done) + ': no figures.';
  say(said);
  startWorkers(said);
}

function setUpForm() {
  const select = element('letter');
  for (const letter of LETTERS) {
    select.append(new Option(letter.toUpperCase(), letter, false, letter === 'h'));
  }
  select.append(new Option('all, A to V', 'all'));
  element('form').addEventListener('submit', run);
  element('stop').addEventListener('click', stop);
  element('workers-note').textContent = 'Rolled on ' + stats.workers +
    (stats.workers === 1 ? ' worker' : ' workers, one per core') + '.';
  // The chart is drawn for its room: again when that changes.
  new ResizeObserver(() => {
    if (stats.figures.length > 0 && element('chart').clientWidth !== chartWidth) drawChart();
  }).observe(element('chart'));
}

setUpForm();
startWorkers();
