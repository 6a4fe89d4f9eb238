// How the ledger's page shows trledger's figures: tables whose rows become
// cards on a narrow window (each cell labelled with its column), amounts
// grouped as trledger's text writes them.

// "12,345"
export function numberText(number) {
  const [whole, fraction] = String(Math.abs(number)).split('.');
  const grouped = whole.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
  return (number < 0 ? '-' : '') + grouped + (fraction === undefined ? '' : '.' + fraction);
}

// Gold pieces as trledger writes them: "55,350", "1,234.50"; with a sign
// for a difference.
export function gpText(gp, signed = false) {
  const copper = Math.round(Math.abs(gp) * 100);
  const whole = numberText(Math.trunc(copper / 100));
  const hundredths = copper % 100;
  const text = hundredths === 0 ? whole : whole + '.' + String(hundredths).padStart(2, '0');
  if (copper === 0) return '0';
  return (gp < 0 ? '-' : signed ? '+' : '') + text;
}

// One entry of a hoard as shown: "15,000 copper", "large flawless ruby",
// "incense, 12 sticks".
export function entryText(entry) {
  if (entry.kind === 'coins') return numberText(entry.count) + ' ' + entry.metal;
  if (entry.kind === 'gem') {
    return [entry.size, entry.purity, entry.name].filter((word) => word).join(' ');
  }
  if (entry.kind === 'special' && entry.units) {
    return entry.name + ', ' + numberText(entry.units) + ' ' + entry.unit;
  }
  return entry.name;
}

// Fills the table: a head row, then one row per item, each cell made by
// its column's cell(item) (a text or an element).
export function table(element, columns, items) {
  const head = document.createElement('thead');
  const headRow = document.createElement('tr');
  for (const column of columns) {
    const cell = document.createElement('th');
    cell.textContent = column.heading;
    if (column.number) cell.className = 'number';
    headRow.append(cell);
  }
  head.append(headRow);
  const body = document.createElement('tbody');
  for (const item of items) {
    const row = document.createElement('tr');
    for (const column of columns) {
      const cell = document.createElement('td');
      if (column.heading) cell.dataset.label = column.heading;
      if (column.number) cell.className = 'number';
      const made = column.cell(item);
      if (made instanceof Node) cell.append(made);
      else cell.textContent = made;
      row.append(cell);
    }
    body.append(row);
  }
  element.replaceChildren(head, body);
}
