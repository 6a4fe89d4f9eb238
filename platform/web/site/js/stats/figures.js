// The statistics page's tables: a letter's figures as the terminal
// program's report has them (its sections, labels and figures, from the
// worker's labels), and the table of all letters, which becomes a list of
// labelled figures on a narrow window (stats.css).

function cells(row, texts, header) {
  for (const text of texts) {
    const cell = document.createElement(header ? 'th' : 'td');
    cell.textContent = text;
    row.append(cell);
  }
  return row;
}

// Each section: its heading, then a row per line; a line without a figure
// heads the deeper ones after it. A row is named by its label
// (tr[data-figure="median"]).
export function figuresTable(table, labels) {
  const rows = [];
  for (const section of labels.sections) {
    const heading = cells(document.createElement('tr'), [section.heading], true);
    heading.firstChild.colSpan = 2;
    heading.className = 'section';
    heading.dataset.figure = section.heading;
    rows.push(heading);
    for (const line of section.lines) {
      const row = cells(document.createElement('tr'), [line.label, line.figure],
        line.figure === '');
      row.dataset.figure = line.label;
      row.dataset.depth = String(line.depth);
      rows.push(row);
    }
  }
  table.replaceChildren(...rows);
}

// One row per letter, its letter a button that shows that letter's chart.
export function allTable(table, allLabels, showLetter) {
  const columns = allLabels[0].table.columns;
  const head = document.createElement('thead');
  head.append(cells(document.createElement('tr'), columns, true));
  const body = document.createElement('tbody');
  allLabels.forEach((labels, index) => {
    const [letter, ...figures] = labels.table.cells;
    const row = document.createElement('tr');
    const first = document.createElement('td');
    first.dataset.label = columns[0];
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = letter;
    button.title = 'The chart and figures of ' + letter;
    button.addEventListener('click', () => showLetter(index));
    first.append(button);
    row.append(first);
    figures.forEach((text, column) => {
      const cell = document.createElement('td');
      cell.dataset.label = columns[column + 1];
      cell.textContent = text;
      row.append(cell);
    });
    row.dataset.index = String(index);
    body.append(row);
  });
  const foot = document.createElement('tfoot');
  const note = document.createElement('td');
  note.className = 'note';
  note.colSpan = columns.length;
  note.textContent = allLabels[0].table.note;
  foot.append(document.createElement('tr'));
  foot.firstChild.append(note);
  table.replaceChildren(head, body, foot);
  table.hidden = false;
}

export function markCurrent(table, index) {
  for (const row of table.querySelectorAll('tbody tr')) {
    row.setAttribute('aria-current', String(row.dataset.index === String(index)));
  }
}
