// The statistics page: the form, the worker that rolls (stats-worker.js),
// the progress bar, the chart of the value histogram as SVG and the
// figures as tables. The figures are the JSON of treasure --stats --json,
// made by the same C++ code; this page only shows them.
//
// For the tests: body[data-state] is loading, ready, rolling, done or
// failed; window.orvStats.figures holds the figures of the last run, one
// object per letter, and .texts the JSON lines themselves.

const LETTERS = 'abcdefghijklmnopqrstuv';
const MOST_HOARDS = 100000000;
const CATEGORIES = [
  ['missile_weapon', 'missile weapons'], ['sword', 'swords'], ['other_weapon', 'other weapons'],
  ['armor', 'armor and shields'], ['potion', 'potions'], ['scroll', 'scrolls'],
  ['ring', 'rings'], ['wand_staff_rod', 'wands, staves and rods'],
  ['misc_item', 'miscellaneous items'],
];
const PARTS = [['coins', 'coins'], ['gems', 'gems'], ['jewelry', 'jewelry'],
  ['special_treasures', 'special treasures']];
const SVG = 'http://www.w3.org/2000/svg';

const stats = { figures: [], texts: [] };
window.orvStats = stats;

function element(id) {
  return document.getElementById(id);
}

function setState(state) {
  document.body.dataset.state = state;
}

function say(text) {
  element('message').textContent = text;
}

// ---- Figures as the terminal shows them -----------------------------------

function grouped(whole) {
  return String(whole).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

// Gold pieces: whole ones grouped, hundredths where there are any.
function goldText(gp) {
  const copper = Math.round(gp * 100);
  const whole = grouped(Math.trunc(copper / 100));
  const fraction = copper % 100;
  return fraction === 0 ? whole : whole + '.' + String(fraction).padStart(2, '0');
}

// A mean: whole gold pieces from 1,000 up, hundredths below.
function meanText(gp) {
  return gp >= 1000 ? grouped(Math.round(gp)) : gp.toFixed(2);
}

function percentText(share) {
  if (share > 0 && share < 0.0005) return '<0.1%';
  return (share * 100).toFixed(1) + '%';
}

function upper(letter) {
  return letter.toUpperCase();
}

function optionsLine(options) {
  const yesNo = (answer) => (answer ? 'yes' : 'no');
  return 'Options: vary gem size ' + yesNo(options.vary_size) + ', vary gem purity ' +
    yesNo(options.vary_purity) + ', characters below level 9 ' + yesNo(options.below_level_9);
}

function listedText(figures) {
  if (figures.listed_average_gp !== null) return grouped(figures.listed_average_gp);
  return 'NO'.includes(figures.type) ? 'special' : 'no row';
}

// ---- The chart -----------------------------------------------------------

const CHART = { width: 760, height: 380, left: 70, right: 24, top: 40, bottom: 70,
  zeroWidth: 34, gap: 18 };

function svgNode(name, attributes, text) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (text !== undefined) node.textContent = text;
  return node;
}

// About five steps of 1, 2 or 5 times a power of ten.
function niceStep(most) {
  const rough = most / 5;
  const power = Math.pow(10, Math.floor(Math.log10(rough)));
  for (const factor of [1, 2, 5, 10]) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

function chartScales(figures) {
  const bars = figures.histogram;
  const shares = bars.map((bar) => bar.count / figures.count);
  const most = Math.max(...shares, 0.0001);
  const step = niceStep(most);
  const top = Math.ceil(most / step) * step;
  const plotBottom = CHART.height - CHART.bottom;
  const plotHeight = plotBottom - CHART.top;
  const logLeft = CHART.left + CHART.zeroWidth + CHART.gap;
  const logRight = CHART.width - CHART.right;
  const rest = bars.slice(1);
  const low = rest.length ? rest[0].low_gp : 1;
  const high = rest.length ? rest[rest.length - 1].high_gp : 1;
  const span = Math.log(high) - Math.log(low);
  const x = (gp) => (span > 0
    ? logLeft + (Math.log(gp) - Math.log(low)) / span * (logRight - logLeft)
    : (logLeft + logRight) / 2);
  const y = (share) => plotBottom - share / top * plotHeight;
  return { shares, step, top, plotBottom, logLeft, logRight, low, high, span, x, y };
}

function drawAxes(svg, figures, scale) {
  const axis = { stroke: '#aaa', 'stroke-width': 1 };
  svg.append(svgNode('line', Object.assign({ x1: CHART.left, y1: scale.plotBottom,
    x2: CHART.width - CHART.right, y2: scale.plotBottom }, axis)));
  svg.append(svgNode('line', Object.assign({ x1: CHART.left, y1: CHART.top,
    x2: CHART.left, y2: scale.plotBottom }, axis)));
  for (let share = 0; share <= scale.top + 1e-12; share += scale.step) {
    const y = scale.y(share);
    svg.append(svgNode('line', { x1: CHART.left - 4, y1: y, x2: CHART.left, y2: y, stroke: '#aaa' }));
    svg.append(svgNode('text', { x: CHART.left - 7, y: y + 4, 'text-anchor': 'end',
      class: 'y-tick' }, (share * 100).toFixed(scale.step < 0.01 ? 1 : 0) + '%'));
  }
  const zeroMiddle = CHART.left + CHART.zeroWidth / 2;
  svg.append(svgNode('text', { x: zeroMiddle, y: scale.plotBottom + 16, 'text-anchor': 'middle',
    class: 'x-tick' }, '0'));
  const ticks = [];
  if (figures.histogram.length > 1) {
    for (let power = Math.pow(10, Math.ceil(Math.log10(scale.low)));
      power <= scale.high; power *= 10) {
      ticks.push(power);
    }
    if (ticks.length < 2) ticks.splice(0, ticks.length, scale.low, scale.high);
  }
  for (const gp of ticks) {
    const x = scale.x(gp);
    svg.append(svgNode('line', { x1: x, y1: scale.plotBottom, x2: x, y2: scale.plotBottom + 4,
      stroke: '#aaa' }));
    svg.append(svgNode('text', { x, y: scale.plotBottom + 16, 'text-anchor': 'middle',
      class: 'x-tick' }, goldText(gp)));
  }
  svg.append(svgNode('text', { x: (CHART.left + CHART.width - CHART.right) / 2,
    y: CHART.height - 22, 'text-anchor': 'middle' },
  'value of a hoard in gp (log scale; the bar at 0: worth nothing)'));
  svg.append(svgNode('text', { x: 16, y: (CHART.top + scale.plotBottom) / 2,
    'text-anchor': 'middle', transform: 'rotate(-90 16 ' + (CHART.top + scale.plotBottom) / 2 + ')' },
  'share of hoards'));
}

function barLabel(bar, index, last) {
  if (index === 0) return 'worth nothing';
  return goldText(bar.low_gp) + (last ? ' to ' : ' to under ') + goldText(bar.high_gp) + ' gp';
}

function drawBars(svg, figures, scale) {
  const bars = figures.histogram;
  bars.forEach((bar, index) => {
    let left;
    let right;
    if (index === 0) {
      left = CHART.left + 2;
      right = CHART.left + CHART.zeroWidth;
    } else if (scale.span > 0) {
      left = scale.x(bar.low_gp);
      right = scale.x(bar.high_gp);
    } else {
      left = scale.logLeft;
      right = scale.logRight;
    }
    const top = scale.y(scale.shares[index]);
    const rect = svgNode('rect', { class: index === 0 ? 'bar zero' : 'bar',
      x: left + 0.5, y: top, width: Math.max(right - left - 1, 1),
      height: scale.plotBottom - top, fill: index === 0 ? '#a50' : '#0aa',
      'data-low-gp': bar.low_gp, 'data-high-gp': bar.high_gp, 'data-count': bar.count });
    rect.append(svgNode('title', {}, barLabel(bar, index, index === bars.length - 1) + ': ' +
      percentText(scale.shares[index]) + ' of the hoards'));
    svg.append(rect);
  });
}

// Where a value stands on the chart: in the zero bar when it is 0, held
// within the bars otherwise.
function markX(gp, scale, figures) {
  if (gp <= 0 || figures.histogram.length < 2) return CHART.left + CHART.zeroWidth / 2;
  if (scale.span <= 0) return (scale.logLeft + scale.logRight) / 2;
  return Math.min(Math.max(scale.x(gp), scale.logLeft), scale.logRight);
}

function drawMarks(svg, figures, scale) {
  const marks = [{ name: 'mean', gp: figures.mean_gp, colour: '#ff5', dash: '',
    label: 'measured mean ' + meanText(figures.mean_gp) + ' gp' }];
  if (figures.listed_average_gp !== null) {
    marks.push({ name: 'listed', gp: figures.listed_average_gp, colour: '#5f5', dash: '6 4',
      label: 'listed average ' + grouped(figures.listed_average_gp) + ' gp' });
  }
  marks.forEach((mark, index) => {
    const x = markX(mark.gp, scale, figures);
    svg.append(svgNode('line', { class: 'mark ' + mark.name, x1: x, y1: CHART.top - 4, x2: x,
      y2: scale.plotBottom, stroke: mark.colour, 'stroke-width': 2,
      'stroke-dasharray': mark.dash, 'data-gp': mark.gp }));
    const legendX = CHART.left + index * 300;
    svg.append(svgNode('line', { x1: legendX, y1: 16, x2: legendX + 24, y2: 16,
      stroke: mark.colour, 'stroke-width': 2, 'stroke-dasharray': mark.dash }));
    svg.append(svgNode('text', { x: legendX + 30, y: 20, class: 'legend ' + mark.name },
      mark.label));
  });
  if (figures.listed_average_gp === null) {
    svg.append(svgNode('text', { x: CHART.left + 300, y: 20, class: 'legend listed' },
      'the table of treasure types lists no average for ' + figures.type));
  }
}

function chart(figures) {
  const svg = svgNode('svg', { xmlns: SVG, viewBox: '0 0 ' + CHART.width + ' ' + CHART.height,
    width: CHART.width, height: CHART.height, role: 'img', 'font-family': 'sans-serif',
    'font-size': 12, fill: '#aaa',
    'aria-label': 'The value of ' + grouped(figures.count) + ' hoards of treasure type ' +
      figures.type });
  svg.append(svgNode('rect', { x: 0, y: 0, width: CHART.width, height: CHART.height,
    fill: '#000' }));
  const scale = chartScales(figures);
  drawAxes(svg, figures, scale);
  drawBars(svg, figures, scale);
  drawMarks(svg, figures, scale);
  return svg;
}

// ---- The tables ------------------------------------------------------------

function tableRow(cells, header) {
  const row = document.createElement('tr');
  for (const text of cells) {
    const cell = document.createElement(header ? 'th' : 'td');
    cell.textContent = text;
    row.append(cell);
  }
  return row;
}

function figureRows(figures) {
  const rows = [['Value of a hoard in gold pieces', ''], ['mean', meanText(figures.mean_gp)],
    ['median', goldText(figures.median_gp)]];
  for (const percentile of ['10', '25', '75', '90', '99']) {
    rows.push([percentile + 'th percentile', goldText(figures.percentiles_gp[percentile])]);
  }
  rows.push(['smallest', goldText(figures.min_gp)], ['largest', goldText(figures.max_gp)],
    ['worth nothing', percentText(figures.zero_share)],
    ['Mean worth of each part in gold pieces', '']);
  for (const [key, name] of PARTS) rows.push([name, meanText(figures.parts_mean_gp[key])]);
  rows.push(['Magic items', ''], ['hoards with at least one', percentText(figures.magic_share)]);
  for (const [key, name] of CATEGORIES) {
    rows.push(['mean count of ' + name, figures.magic_mean_count[key].toFixed(3)]);
  }
  rows.push(['Listed average', listedText(figures)]);
  if (figures.listed_average_gp !== null) {
    rows.push(['measured mean over listed average',
      (figures.mean_gp / figures.listed_average_gp).toFixed(2) + ' times']);
  }
  return rows;
}

function showFigures(figures) {
  const table = element('figures');
  table.replaceChildren();
  for (const [label, value] of figureRows(figures)) {
    const row = tableRow([label, value], value === '');
    row.dataset.figure = label;
    table.append(row);
  }
}

let chartLink = null;

function showLetter(index) {
  const figures = stats.figures[index];
  const heading = element('letter-heading');
  heading.textContent = 'Treasure type ' + figures.type;
  heading.hidden = stats.figures.length === 1;
  const svg = chart(figures);
  element('chart').replaceChildren(svg);
  showFigures(figures);
  const link = element('download-chart');
  if (chartLink) URL.revokeObjectURL(chartLink);
  chartLink = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(svg)],
    { type: 'image/svg+xml' }));
  link.href = chartLink;
  link.download = 'treasure-type-' + figures.type + '.svg';
  for (const row of element('all-table').querySelectorAll('tbody tr')) {
    row.setAttribute('aria-current', String(row.dataset.index === String(index)));
  }
}

function showAllTable() {
  const table = element('all-table');
  const head = document.createElement('thead');
  head.append(tableRow(['Type', 'Listed average', 'Measured mean', 'Median',
    '90th percentile', 'With magic'], true));
  const body = document.createElement('tbody');
  stats.figures.forEach((figures, index) => {
    const row = tableRow(['', listedText(figures), meanText(figures.mean_gp),
      goldText(figures.median_gp), goldText(figures.percentiles_gp['90']),
      percentText(figures.magic_share)]);
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = figures.type;
    button.title = 'The chart and figures of ' + figures.type;
    button.addEventListener('click', () => showLetter(index));
    row.firstChild.append(button);
    row.dataset.index = String(index);
    body.append(row);
  });
  table.replaceChildren(head, body);
  table.hidden = false;
}

function showResult(texts) {
  stats.texts = texts;
  stats.figures = texts.map((text) => JSON.parse(text));
  const first = stats.figures[0];
  const all = stats.figures.length > 1;
  element('heading').textContent = (all ? 'Treasure types A to V: ' : 'Treasure type ' +
    first.type + ': ') + grouped(first.count) + (all ? ' hoards of each' : ' hoards') +
    ', seed ' + first.seed;
  element('options-line').textContent = optionsLine(first.options);
  if (all) {
    showAllTable();
  } else {
    element('all-table').hidden = true;
  }
  showLetter(0);
  element('result').hidden = false;
}

// ---- The run ---------------------------------------------------------------

let worker = null;
let runStarted = 0;
let saved = [];

function timeLeft(done, total) {
  if (done <= 0) return '';
  const seconds = Math.ceil((performance.now() - runStarted) / 1000 * (total - done) / done);
  return seconds < 60 ? ', ' + seconds + ' s left'
    : ', ' + Math.floor(seconds / 60) + ' min ' + (seconds % 60) + ' s left';
}

function showProgress(done, total) {
  element('progress').value = total > 0 ? done / total : 0;
  element('progress-text').textContent = grouped(done) + ' of ' + grouped(total) + ' hoards' +
    (done < total ? timeLeft(done, total) : '');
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

function startWorker() {
  worker = new Worker('stats-worker.js');
  worker.onmessage = (event) => {
    const message = event.data;
    if (message.ready) {
      saved = message.ready.saved;
      const notes = [savedNote()];
      if (!message.ready.storage) {
        notes.push('This browser\'s storage is unavailable: the shipped treasure types are used.');
      }
      say(notes.filter(Boolean).join(' '));
      formIdle(true);
      setState('ready');
    } else if (message.progress) {
      showProgress(message.progress.done, message.progress.total);
    } else if (message.figures) {
      element('progress-row').hidden = true;
      showResult(message.figures);
      say(savedNote());
      formIdle(true);
      setState('done');
    } else if (message.failure) {
      element('progress-row').hidden = true;
      say(message.failure.text);
      formIdle(true);
      setState('failed');
    }
  };
}

// A whole number within its bounds, or null.
function wholeNumber(text, least, most) {
  if (!/^[0-9]+$/.test(text.trim())) return null;
  const number = Number(text.trim());
  return number >= least && number <= most ? number : null;
}

function run(event) {
  event.preventDefault();
  const count = wholeNumber(element('count').value, 1, MOST_HOARDS);
  if (count === null) {
    say('The number of hoards must be a whole number from 1 to 100,000,000.');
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
  const letters = choice === 'all' ? LETTERS : choice;
  say(savedNote());
  runStarted = performance.now();
  showProgress(0, count * letters.length);
  element('progress-row').hidden = false;
  formIdle(false);
  setState('rolling');
  worker.postMessage({ run: { letters, count, seed,
    varySize: element('vary-size').checked, varyPurity: element('vary-purity').checked,
    belowLevel9: !element('high-level').checked } });
}

function stop() {
  worker.terminate();
  element('progress-row').hidden = true;
  say('Stopped.');
  formIdle(false);
  element('stop').disabled = true;
  setState('loading');
  startWorker();
}

function setUpForm() {
  const select = element('letter');
  for (const letter of LETTERS) {
    select.append(new Option(upper(letter), letter, false, letter === 'h'));
  }
  select.append(new Option('all, A to V', 'all'));
  element('form').addEventListener('submit', run);
  element('stop').addEventListener('click', stop);
}

setUpForm();
startWorker();
