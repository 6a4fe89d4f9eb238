// The chart of a letter's value histogram as SVG, drawn for the width it
// has, its type at 12 CSS pixels whatever the width: the zero bar, then a
// bar for each bin on a log scale of gold pieces, with the measured mean
// and the listed average marked. The figures' texts (the axis's amounts,
// each bar's bounds and share, the mean) are the labels the worker gives,
// as the terminal program writes them.

const SVG = 'http://www.w3.org/2000/svg';
const FONT_PX = 12;
// A character of the chart's type takes about this much of its size.
const CHARACTER_EM = 0.62;

function svgNode(name, attributes, text) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (text !== undefined) node.textContent = text;
  return node;
}

function textWidth(text) {
  return text.length * FONT_PX * CHARACTER_EM;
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

// The chart's frame for a width: narrower charts keep their margins small,
// stack the legend and break the axis's title in two.
function frameFor(width) {
  const narrow = width < 560;
  return {
    width,
    height: Math.round(Math.min(380, Math.max(300, width * 0.62))),
    left: 52,
    right: 16,
    top: narrow ? 52 : 40,
    bottom: narrow ? 78 : 62,
    zeroWidth: narrow ? 22 : 34,
    gap: narrow ? 10 : 18,
    narrow,
  };
}

function scalesOf(figures, frame) {
  const bars = figures.histogram;
  const shares = bars.map((bar) => bar.count / figures.count);
  const most = Math.max(...shares, 0.0001);
  const step = niceStep(most);
  const top = Math.ceil(most / step) * step;
  const plotBottom = frame.height - frame.bottom;
  const plotHeight = plotBottom - frame.top;
  const logLeft = frame.left + frame.zeroWidth + frame.gap;
  const logRight = frame.width - frame.right;
  const rest = bars.slice(1);
  const low = rest.length ? rest[0].low_gp : 1;
  const high = rest.length ? rest[rest.length - 1].high_gp : 1;
  const span = Math.log(high) - Math.log(low);
  const x = (gp) => (span > 0
    ? logLeft + (Math.log(gp) - Math.log(low)) / span * (logRight - logLeft)
    : (logLeft + logRight) / 2);
  const y = (share) => plotBottom - share / top * plotHeight;
  return { shares, step, top, plotBottom, logLeft, logRight, span, x, y };
}

function drawAxes(svg, figures, labels, frame, scale) {
  const axis = { stroke: '#aaa', 'stroke-width': 1 };
  svg.append(svgNode('line', Object.assign({ x1: frame.left, y1: scale.plotBottom,
    x2: frame.width - frame.right, y2: scale.plotBottom }, axis)));
  svg.append(svgNode('line', Object.assign({ x1: frame.left, y1: frame.top,
    x2: frame.left, y2: scale.plotBottom }, axis)));
  // The share axis is the chart's own scale, in whole (or tenths of) percent.
  for (let share = 0; share <= scale.top + 1e-12; share += scale.step) {
    const y = scale.y(share);
    svg.append(svgNode('line', { x1: frame.left - 4, y1: y, x2: frame.left, y2: y, stroke: '#aaa' }));
    svg.append(svgNode('text', { x: frame.left - 7, y: y + 4, 'text-anchor': 'end',
      class: 'y-tick' }, (share * 100).toFixed(scale.step < 0.01 ? 1 : 0) + '%'));
  }
  const tickY = scale.plotBottom + 16;
  svg.append(svgNode('text', { x: frame.left + frame.zeroWidth / 2, y: tickY,
    'text-anchor': 'middle', class: 'x-tick' }, '0'));
  // The amounts at powers of ten, leaving out one that would run into the
  // one before it.
  let clearFrom = frame.left + frame.zeroWidth;
  for (const tick of labels.ticks) {
    const x = scale.x(tick.gp);
    const half = textWidth(tick.text) / 2;
    svg.append(svgNode('line', { x1: x, y1: scale.plotBottom, x2: x, y2: scale.plotBottom + 4,
      stroke: '#aaa' }));
    if (x - half < clearFrom || x + half > frame.width) continue;
    svg.append(svgNode('text', { x, y: tickY, 'text-anchor': 'middle', class: 'x-tick' },
      tick.text));
    clearFrom = x + half + FONT_PX / 2;
  }
  const title = frame.narrow
    ? ['value of a hoard in gp (log scale)', 'the bar at 0: worth nothing']
    : ['value of a hoard in gp (log scale; the bar at 0: worth nothing)'];
  title.forEach((line, index) => {
    svg.append(svgNode('text', { x: (frame.left + frame.width - frame.right) / 2,
      y: tickY + 22 + index * (FONT_PX + 4), 'text-anchor': 'middle', class: 'axis-title' }, line));
  });
  const middle = (frame.top + scale.plotBottom) / 2;
  svg.append(svgNode('text', { x: 14, y: middle, 'text-anchor': 'middle', class: 'axis-title',
    transform: 'rotate(-90 14 ' + middle + ')' }, 'share of hoards'));
}

function drawBars(svg, figures, labels, frame, scale) {
  const bars = figures.histogram;
  bars.forEach((bar, index) => {
    let left;
    let right;
    if (index === 0) {
      left = frame.left + 2;
      right = frame.left + frame.zeroWidth;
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
    const named = labels.bars[index];
    rect.append(svgNode('title', {}, 'Worth ' + named.label + (index === 0 ? '' : ' gp') + ': ' +
      named.share + ' of the hoards'));
    svg.append(rect);
  });
}

// Where a value stands on the chart: in the zero bar when it is 0, held
// within the bars otherwise.
function markX(gp, figures, frame, scale) {
  if (gp <= 0 || figures.histogram.length < 2) return frame.left + frame.zeroWidth / 2;
  if (scale.span <= 0) return (scale.logLeft + scale.logRight) / 2;
  return Math.min(Math.max(scale.x(gp), scale.logLeft), scale.logRight);
}

function drawMarks(svg, figures, labels, frame, scale) {
  const marks = [{ name: 'mean', gp: figures.mean_gp, colour: '#ff5', dash: '',
    label: 'measured mean ' + labels.mean + ' gp' }];
  if (labels.listed !== null) {
    marks.push({ name: 'listed', gp: figures.listed_average_gp, colour: '#5f5', dash: '6 4',
      label: 'listed average ' + labels.listed + ' gp' });
  }
  // Side by side, or one above the other on a narrow chart.
  const legendAt = (index) => (frame.narrow
    ? { x: frame.left, y: 16 + index * (FONT_PX + 6) }
    : { x: frame.left + index * 300, y: 16 });
  marks.forEach((mark, index) => {
    const x = markX(mark.gp, figures, frame, scale);
    svg.append(svgNode('line', { class: 'mark ' + mark.name, x1: x, y1: frame.top - 4, x2: x,
      y2: scale.plotBottom, stroke: mark.colour, 'stroke-width': 2,
      'stroke-dasharray': mark.dash, 'data-gp': mark.gp }));
    const at = legendAt(index);
    svg.append(svgNode('line', { x1: at.x, y1: at.y, x2: at.x + 24, y2: at.y,
      stroke: mark.colour, 'stroke-width': 2, 'stroke-dasharray': mark.dash }));
    svg.append(svgNode('text', { x: at.x + 30, y: at.y + 4, class: 'legend ' + mark.name },
      mark.label));
  });
  if (labels.listed === null) {
    const at = legendAt(1);
    svg.append(svgNode('text', { x: at.x, y: at.y + 4, class: 'legend listed' },
      'no listed average for ' + figures.type));
  }
}

// The chart of one letter's figures, width CSS pixels wide.
export function chart(figures, labels, width) {
  const frame = frameFor(width);
  const svg = svgNode('svg', { xmlns: SVG, viewBox: '0 0 ' + frame.width + ' ' + frame.height,
    width: frame.width, height: frame.height, role: 'img', 'font-family': 'sans-serif',
    'font-size': FONT_PX, fill: '#aaa', 'aria-label': 'The value of hoards: ' + labels.heading });
  svg.append(svgNode('rect', { x: 0, y: 0, width: frame.width, height: frame.height,
    fill: '#000' }));
  const scale = scalesOf(figures, frame);
  drawAxes(svg, figures, labels, frame, scale);
  drawBars(svg, figures, labels, frame, scale);
  drawMarks(svg, figures, labels, frame, scale);
  return svg;
}
