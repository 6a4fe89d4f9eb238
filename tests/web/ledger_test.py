#!/usr/bin/env python3
"""The campaign ledger's page ledger.html and "Keep in the campaign" on the
treasure page, in each engine of browser.py.

    ledger_test.py CASE ENGINE     (ledger_test.py --list shows them)

desktop_same_campaign: at 1280x800, hoards kept from the treasure page (off
at first, remembered, taken back out when cleared at the same DONE), a party
of four and a retainer, what was recovered (coins in part), a division with
the gems sold, the report and a setting; the downloaded campaign file is
read by the terminal program trledger, which gives the same hoards, report
and division, and the kept hoard is the one treasure --campaign keeps; the
treasure page's Reset leaves the campaign, and a shared link's hoard is not
kept.
phone_same_campaign: the same at 390x844 by taps, and at every view (and at
320x568 where the engine's window goes that narrow) nothing runs out
sideways and every control is 44 px at least.
upload_same_campaign: a campaign made by trledger on a terminal, uploaded,
shows what trledger shows; hoards of treasure --roll --json added on the
page are those trledger import adds, and a bad line adds none; what is not a
campaign file (text, another program's database, a campaign of a newer
version) is refused and the campaign kept as it was.
two_tabs: two tabs changing the campaign at once lose nothing of either.
offline: after one visit the ledger page and the keeping of hoards work with
no server at all.
storage_unavailable: with IndexedDB that never answers the page says so and
keeps the campaign for as long as it is open.
slow_storage: with IndexedDB that answers each time later than the page
waits for its opening, a hoard kept and a treasure type uploaded are in the
storage, and no page says it is unavailable.
program_trap: the campaign ledger's program traps (as WebAssembly does on
memory out of bounds) after it has kept a hoard in its memory: the keeping
is done again on a fresh program, and the campaign holds the hoard once; a
keeping that traps twice leaves the hoard waiting for the next page.

ORV_SITE names the built site; the *_same_campaign cases also need
TRLEDGER and TREASURE, the terminal programs, and DATA_DIR, the shipped
treasure types.
"""

import contextlib
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import ENGINES, WAIT_SECONDS, serve  # noqa: E402
from web_test import (COPPER_ONLY_H, SLOW_STORAGE, check, crlf_file,  # noqa: E402
                      page_to_done, press_and_wait, roll_letter, run_from_command_line,
                      saved_links, set_offline, site_files, upload, wait_for_worker,
                      wait_until)

SITE = os.environ.get("ORV_SITE", "")
TRLEDGER = os.environ.get("TRLEDGER", "")
TREASURE = os.environ.get("TREASURE", "")
DATA_DIR = os.environ.get("DATA_DIR", "")

DESKTOP = (1280, 800)
PHONE = (390, 844)
SMALL_PHONE = (320, 568)
MIN_TARGET_PX = 44
# Letter H with seed 31: electrum, gold and seven gems, rolled first in a
# session and by treasure --roll h --seed 31.
SEED = 31
PARTY = [("Ann", "1"), ("Bo", "1"), ("Cy", "1"), ("Di", "1"), ("Ed", "0.5")]


# ---- the terminal programs ----

def native(*args, input_text=None, check_status=True):
    check(os.access(TRLEDGER, os.X_OK), "TRLEDGER must name the terminal program trledger")
    result = subprocess.run([TRLEDGER] + list(args), input=input_text, capture_output=True,
                            text=True, timeout=60, check=False)
    if check_status:
        check(result.returncode == 0, "trledger %s: %s" % (" ".join(args), result.stderr))
    return result


def rolled_json(letter, seed):
    """treasure --roll LETTER --seed N --json, on the shipped types."""
    check(os.access(TREASURE, os.X_OK) and os.path.isdir(DATA_DIR),
          "TREASURE must name the terminal program and DATA_DIR the shipped treasure types")
    return subprocess.run([TREASURE, "--roll", letter, "--seed", str(seed), "--json"],
                          cwd=DATA_DIR, capture_output=True, text=True, check=True).stdout


def kept_by_treasure(folder, letter, seed):
    """The hoard treasure --campaign keeps for that roll, as trledger shows it."""
    campaign = os.path.join(folder, "treasure-kept.sqlite")
    subprocess.run([TREASURE, "--campaign", campaign, "--roll", letter, "--seed", str(seed)],
                   cwd=DATA_DIR, capture_output=True, check=True)
    return json.loads(native("--campaign", campaign, "show", "1", "--json").stdout)


def json_lines(text):
    return [json.loads(line) for line in text.splitlines() if line]


def without(value, keys):
    """The object with those keys (dates) left out, throughout."""
    if isinstance(value, dict):
        return {key: without(item, keys) for key, item in value.items() if key not in keys}
    if isinstance(value, list):
        return [without(item, keys) for item in value]
    return value


# ---- the page ----

def ready(page, what="the ledger"):
    wait_until(page, "['ready', 'failed'].includes(document.body.dataset.state)", what)
    check(page.evaluate("document.body.dataset.state") == "ready",
          "the ledger failed: %s" % page.text("#message"))


def open_ledger(page, site, view="hoards"):
    page.navigate(site.url + "ledger.html#" + view)
    ready(page)


def go(page, view):
    """Another view of the page: its address's #view, as a link sets it."""
    page.evaluate("document.body.dataset.state = 'moving'; location.hash = %s"
                  % json.dumps("#" + view))
    ready(page, "the view " + view)


def act(page, selector, tap=False):
    """A click (or a tap) on the control, and the page's work after it;
    gives what the page then says."""
    page.evaluate("document.body.dataset.state = 'clicked'")
    if tap:
        page.tap(selector)
    else:
        page.click(selector)
    ready(page, "the page after %s" % selector)
    return page.text("#message")


def act_confirmed(page, selector):
    page.evaluate("document.body.dataset.state = 'clicked'")
    asked = page.click_and_accept(selector)
    ready(page, "the page after %s" % selector)
    return asked


def fill(page, selector, value):
    page.evaluate("""(() => { const input = document.querySelector(%s);
      input.value = %s; input.dispatchEvent(new Event('input', { bubbles: true })); })()"""
                  % (json.dumps(selector), json.dumps(value)))


def answers(page, command, format_name=None):
    """The outputs of trledger's answers to that command on the page, oldest first."""
    return page.evaluate("""orvLedger.answers.filter((answer) => answer.request.command === %s
        && (%s === null || answer.request.format === %s) && answer.status === 0)
        .map((answer) => answer.output)""" % (json.dumps(command), json.dumps(format_name),
                                               json.dumps(format_name)))


def last_answer(page, command, format_name=None):
    found = answers(page, command, format_name)
    check(found, "the page asked trledger no %s" % command, page)
    return found[-1]


def table_rows(page, selector):
    return page.evaluate("""Array.from(document.querySelectorAll(%s + ' tbody tr'),
        (row) => Array.from(row.cells, (cell) => cell.textContent))""" % json.dumps(selector))


def uploaded(page, selector, name, contents):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(contents)
        page.evaluate("document.body.dataset.state = 'uploading'")
        page.upload(selector, path)
        ready(page, "the upload of " + name)
    return page.text("#message")


def accept_confirmations(page):
    """The page's questions (confirm) answered yes, in every engine."""
    page.evaluate("window.confirm = () => true")


# ---- the treasure page ----

def roll_to_done(page, letter):
    """From the menu, a roll of that letter with the options as they are,
    paged to its DONE."""
    roll_letter(page, letter)
    page.wait_state("key")
    page_to_done(page)


def clear_message(page):
    page.evaluate("document.getElementById('message').textContent = ''")


def kept_message(page):
    """Waits for the bar to say the hoard was kept (the bar cleared before
    it was to be); gives its id in the campaign."""
    wait_until(page, "/^(Kept in the campaign as hoard \\d+|The hoard could not)/.test("
               "document.getElementById('message').textContent)", "the hoard kept")
    message = page.text("#message")
    check(message.startswith("Kept in the campaign as hoard "), message, page)
    return int(message.rstrip(".").rsplit(" ", 1)[1])


def keep_box(page):
    return page.evaluate("""(() => { const label = document.getElementById('keep');
      const box = label.getBoundingClientRect();
      return { shown: !label.hidden && !document.getElementById('share').hidden,
               checked: document.getElementById('keep-box').checked,
               width: box.width, height: box.height }; })()""")


def keep_hoards(page, site, tap=False):
    """Three rolls of H from seed 31 kept in the campaign: the first when
    the box is ticked at its DONE, the second as the box stays ticked (and
    taken back out, then in again), the third after a reload, the choice
    remembered. Gives the ids of the first and the last."""
    page.navigate(site.url + "index.html?seed=%d" % SEED)
    page.wait_state("key")
    press_and_wait(page, "x")
    roll_to_done(page, "h")
    box = keep_box(page)
    check(box["shown"] and not box["checked"], "the box at DONE: %s" % box, page)
    if tap:
        check(box["height"] >= MIN_TARGET_PX, "the box is %s px high" % box["height"], page)
    clear_message(page)
    if tap:
        page.tap("#keep")
    else:
        page.click("#keep-box")
    first = kept_message(page)
    press_and_wait(page, "Space")
    clear_message(page)
    roll_to_done(page, "h")
    check(keep_box(page)["checked"], "the box was not remembered at the next DONE", page)
    second = kept_message(page)
    check(second != first, "two hoards under one id", page)
    page.click("#keep-box")
    wait_until(page, "document.getElementById('message').textContent === "
               "'Taken out of the campaign again.'", "the hoard taken back out")
    clear_message(page)
    page.click("#keep-box")
    again = kept_message(page)
    page.reload()
    page.wait_state("key")
    press_and_wait(page, "x")
    clear_message(page)
    roll_to_done(page, "h")
    check(keep_box(page)["checked"], "the choice was not kept over a reload", page)
    third = kept_message(page)
    return first, again, third


# ---- what the page shows ----

def add_party(page, tap=False):
    go(page, "party")
    for name, share in PARTY:
        fill(page, "#member-name", name)
        fill(page, "#member-share", share)
        said = act(page, "#member-form button[type=submit]", tap)
        check(said.startswith(name + " joins the party: share " + share), said, page)
    names = [row[0] for row in table_rows(page, "#members")]
    check(names == [name for name, _ in PARTY], "the party: %s" % names, page)
    fill(page, "#member-name", "Ann")
    said = act(page, "#member-form button[type=submit]", tap)
    check("already a member named 'Ann'" in said, "a second Ann: %r" % said, page)


def recover_and_divide(page, first, last, tap=False):
    """Hoard `first` recovered whole and divided with its gems sold; of
    hoard `last` the gold in part and no gems. Gives the division's JSON."""
    go(page, "hoard=%d" % last)
    fill(page, '#entries input[type=text][data-entry="c4"]', "1000")
    for gem in page.evaluate("""Array.from(document.querySelectorAll(
        '#entries input[type=checkbox][data-entry^="g"]'), (box) => box.dataset.entry)"""):
        page.click('#entries input[type=checkbox][data-entry="%s"]' % gem)
    said = act(page, "#recover-form button[type=submit]", tap)
    check(said.startswith("hoard %d: recovered 2 of 9 entries, worth 13,000 gp" % last),
          "the part recovered: %r" % said, page)
    check("State: recovered, 13,000 gp recovered" in page.text("#hoard-summary"),
          page.text("#hoard-summary"), page)

    go(page, "hoard=%d" % first)
    check(page.evaluate("document.getElementById('divide').disabled"),
          "a hoard with nothing recovered can be divided", page)
    said = act(page, "#recover-all", tap)
    check(said.startswith("hoard %d: recovered 9 of 9 entries, worth 61,020 gp" % first),
          "all recovered: %r" % said, page)
    weight = page.text("#weight")
    check("total" in weight and "6,100.7" in weight, "the weight: %r" % weight, page)
    total = table_rows(page, "#weight-parts")[-1]
    check(total[0] == "total" and total[3] == "6,100.7", "the weight's total: %s" % total, page)
    among = page.evaluate(
        "Array.from(document.querySelectorAll('#among input'), (box) => box.value)")
    check(among == [name for name, _ in PARTY], "divided among %s" % among, page)
    page.click('#sell input[value="gems"]')
    said = act(page, "#divide", tap)
    check(said == "Hoard %d is divided." % first, "the division: %r" % said, page)
    division = json.loads(last_answer(page, "divide", "json"))
    rows = table_rows(page, "#division-table")
    check([row[0] for row in rows] == [name for name, _ in PARTY],
          "the division's members: %s" % rows, page)
    for metal in ("copper", "silver", "electrum", "gold", "platinum"):
        given = sum(member["coins"][metal] for member in division["members"])
        check(given == division["coins"][metal], "%s: %d given of %d" % (
            metal, given, division["coins"][metal]), page)
    held = [row[5] for row in table_rows(page, "#entries")]
    check(held[:2] == ["shared", "shared"] and set(held[2:]) == {"sold"},
          "who holds what: %s" % held, page)
    said = act(page, "#divide", tap)
    check("--redo divides it again" in said, "divided twice: %r" % said, page)
    return division


def report_and_settings(page, tap=False):
    go(page, "report")
    members = table_rows(page, "#report-members")
    check([row[0] for row in members] == [name for name, _ in PARTY],
          "the report's members: %s" % members, page)
    check(table_rows(page, "#report-hoards")[0][0].startswith("Hoard "),
          "no divided hoard in the report", page)
    csv = page.download("#report-csv").decode()
    check(csv == last_answer(page, "report", "csv") and "Ann" in csv, "the CSV: %r" % csv[:200])
    go(page, "settings")
    keys = [row[0] for row in table_rows(page, "#settings-list")]
    check(keys == ["xp-per-gp", "coins-per-pound", "gem-weight", "jewelry-weight",
                   "special-weight", "sell-rate"], "the settings: %s" % keys, page)
    fill(page, '#settings-list input[aria-label="sell-rate"]', "101")
    said = act(page, '#settings-list tr:nth-child(6) button', tap)
    check("invalid value '101' for sell-rate (from 0 to 100" in said, said, page)
    fill(page, '#settings-list input[aria-label="sell-rate"]', "80")
    said = act(page, '#settings-list tr:nth-child(6) button', tap)
    check(said == "sell-rate is 80", said, page)


def the_file_in_trledger(page, folder, first, division):
    """The downloaded campaign, read by trledger: the same hoards, report
    and division as the page was given; the kept hoard is the one treasure
    --campaign keeps."""
    go(page, "hoards")
    go(page, "report")
    go(page, "file")
    campaign = os.path.join(folder, "campaign.sqlite")
    with open(campaign, "wb") as file:
        file.write(page.download("#download"))
    for suffix in ("-wal", "-journal", "-shm"):
        check(not os.path.exists(campaign + suffix), "a journal beside the file")
    check(native("--campaign", campaign, "list", "--json").stdout ==
          last_answer(page, "list", "json"), "trledger lists other hoards than the page")
    check(native("--campaign", campaign, "report", "--json").stdout ==
          last_answer(page, "report", "json"), "trledger reports otherwise than the page")
    shown = json.loads(native("--campaign", campaign, "show", str(first), "--json").stdout)
    check(shown["state"] == "divided" and shown["divided"]["sold"] == "gems", "hoard %d: %s"
          % (first, shown))
    by_treasure = kept_by_treasure(folder, "h", SEED)
    changing = ("id", "rolled", "state", "recovered", "recovered_gp", "divided", "held_by",
                "sold")
    check(without(shown, changing) == without(by_treasure, changing),
          "the kept hoard is not the one treasure --campaign keeps:\n%s\n%s" % (shown, by_treasure))
    # Divided again by trledger, with the same options: the same division.
    again = json.loads(native("--campaign", campaign, "divide", str(first), "--redo", "--sell",
                              "gems", "--sell-rate", "100", "--json").stdout)
    check(without(again, ("divided",)) == without(division, ("divided",)),
          "trledger divides otherwise than the page:\n%s\n%s" % (again, division))


def same_campaign(page, site, tap):
    first, _, last = keep_hoards(page, site, tap)
    open_ledger(page, site)
    ids = [int(row[0].split()[1]) for row in table_rows(page, "#hoard-list")]
    check(first in ids and last in ids and len(ids) == 3, "the hoards listed: %s" % ids, page)
    accept_confirmations(page)
    add_party(page, tap)
    division = recover_and_divide(page, first, last, tap)
    report_and_settings(page, tap)
    with tempfile.TemporaryDirectory() as folder:
        the_file_in_trledger(page, folder, first, division)
    return first, last


def desktop_same_campaign(page, site):
    page.set_viewport(*DESKTOP)
    first, last = same_campaign(page, site, tap=False)
    # A hoard not divided is forgotten; a divided one stays.
    go(page, "hoard=%d" % last)
    said = act(page, "#forget")
    check(said == "hoard %d forgotten" % last, said, page)
    ids = [int(row[0].split()[1]) for row in table_rows(page, "#hoard-list")]
    check(last not in ids and first in ids, "after forget: %s" % ids, page)
    go(page, "hoard=%d" % first)
    check(page.evaluate("document.getElementById('forget').disabled"),
          "a divided hoard can be forgotten", page)
    go(page, "hoard=999")
    check("999" in page.text("#message"), "an unknown hoard: %r" % page.text("#message"), page)
    # The treasure page's Reset deletes the saved treasure types, not the campaign.
    page.navigate(site.url + "index.html?seed=%d" % SEED)
    page.wait_state("key")
    upload(page, "trh.txt", crlf_file(COPPER_ONLY_H))
    page.click_and_accept("#reset")
    wait_until(page, "document.querySelectorAll('#saved a').length === 0", "the reset")
    open_ledger(page, site)
    check(len(table_rows(page, "#hoard-list")) == 2, "the reset took the campaign", page)
    # A shared link's hoard is someone's session played again: not kept.
    page.navigate(site.url + "index.html?seed=%d&keys=%s" % (SEED, "xry%0Dh%0D"))
    page.wait_state("key")
    page_to_done(page)
    check(not keep_box(page)["shown"], "the box shows for a shared hoard", page)
    open_ledger(page, site)
    check(len(table_rows(page, "#hoard-list")) == 2, "a shared hoard was kept", page)


# ---- phone ----

# Every shown control's box and the page's width, in a window `width` CSS
# pixels wide (a phone's own width: Chromium's emulated phone widens its
# window to a page that runs out).
_LAYOUT = """((width) => {
  const shown = (element) => element.getClientRects().length > 0 &&
    getComputedStyle(element).visibility !== 'hidden';
  const small = [];
  const controls = document.querySelectorAll(
    'button, a[href], input:not([type=checkbox]):not([type=file]), select, label');
  for (const control of controls) {
    // A link within a sentence is read with the sentence.
    if (!shown(control) || (control.tagName === 'A' && control.closest('p'))) continue;
    const box = control.getBoundingClientRect();
    if (box.height < %d || box.width < %d || box.left < -0.5 || box.right > width + 0.5) {
      const name = control.id || control.tagName + ' ' + control.textContent.trim().slice(0, 30);
      small.push(name + ': ' + Math.round(box.width) + 'x' + Math.round(box.height) +
        ' at ' + Math.round(box.left));
    }
  }
  const loose = Array.from(document.querySelectorAll('input[type=checkbox]'))
    .filter((box) => shown(box) && !box.closest('label')).map((box) => box.dataset.entry);
  return { width: document.documentElement.scrollWidth, innerWidth, small, loose };
})(%%d)""" % (MIN_TARGET_PX, MIN_TARGET_PX)


def check_layout(page, what):
    sizes = [PHONE]
    if page.engine != "webkit":  # WebKitGTK's window is 334 px wide at least
        sizes.append(SMALL_PHONE)
    for width, height in sizes:
        page.set_viewport(width, height, touch=True)
        looks = page.evaluate(_LAYOUT % width)
        check(looks["width"] <= width and looks["innerWidth"] == width,
              "%s at %dx%d: the page is %d px wide" % (what, width, height, looks["width"]), page)
        check(not looks["small"], "%s at %dx%d: controls under %d px or outside: %s"
              % (what, width, height, MIN_TARGET_PX, looks["small"]), page)
        check(not looks["loose"], "%s: boxes without a label to tap: %s" % (what, looks["loose"]))
    page.set_viewport(*PHONE, touch=True)


def phone_same_campaign(page, site):
    page.set_viewport(*PHONE, touch=True)
    first, last = same_campaign(page, site, tap=True)
    for view in ("hoards", "hoard=%d" % first, "hoard=%d" % last, "party", "report", "settings",
                 "file"):
        go(page, view)
        check_layout(page, view)
    go(page, "party")
    page.evaluate("document.querySelector('.member-actions button:last-child').scrollIntoView()")
    said = act(page, "#members tbody tr:last-child .member-actions button:last-child", tap=True)
    check(said == "Ed retires, keeping what they received", said, page)
    check(table_rows(page, "#members")[-1][-1] == "retired", "Ed is not retired", page)
    check_layout(page, "the party with one retired")


# ---- moving the campaign ----

def native_campaign(folder):
    """A campaign made on a terminal: two hoards of treasure --roll --json,
    a party, the first hoard recovered and divided."""
    campaign = os.path.join(folder, "made-by-trledger.sqlite")
    lines = rolled_json("h", 5) + rolled_json("a", 6)
    native("--campaign", campaign, "import", "-", input_text=lines)
    for name, share in PARTY[:3]:
        native("--campaign", campaign, "party", "add", name, "--share", share)
    native("--campaign", campaign, "recover", "1")
    native("--campaign", campaign, "divide", "1", "--sell", "gems,jewelry")
    native("--campaign", campaign, "note", "2", "the dragon's lair, level 3")
    return campaign


def upload_same_campaign(page, site):
    with tempfile.TemporaryDirectory() as folder:
        campaign = native_campaign(folder)
        open_ledger(page, site, "file")
        accept_confirmations(page)
        with open(campaign, "rb") as file:
            said = uploaded(page, "#upload", "made-by-trledger.sqlite", file.read())
        check(said == "made-by-trledger.sqlite is the campaign now: 2 hoards.", said, page)
        go(page, "hoards")
        check(last_answer(page, "list", "json") ==
              native("--campaign", campaign, "list", "--json").stdout,
              "the page lists other hoards than trledger", page)
        check(table_rows(page, "#hoard-list")[1][6] == "the dragon's lair, level 3",
              "the note: %s" % table_rows(page, "#hoard-list"), page)
        go(page, "report")
        check(last_answer(page, "report", "json") ==
              native("--campaign", campaign, "report", "--json").stdout,
              "the page reports otherwise than trledger", page)

        # Hoards of treasure --roll --json added on the page, as trledger
        # import adds them; a bad line adds none.
        lines = rolled_json("c", 8) + rolled_json("v", 9)
        go(page, "hoards")
        said = uploaded(page, "#import-file", "hoards.jsonl",
                        (lines.splitlines()[0] + "\n{\"type\": 7}\n").encode())
        check(said.startswith("hoards.jsonl:2: ") and "nothing was imported" in said, said, page)
        said = uploaded(page, "#import-file", "hoards.jsonl", lines.encode())
        check(said == "imported 2 hoards: hoards 3 to 4", said, page)
        native("--campaign", campaign, "import", "-", input_text=lines)
        theirs = json_lines(native("--campaign", campaign, "list", "--json").stdout)
        check(without(json_lines(last_answer(page, "list", "json")), ("date",)) ==
              without(theirs, ("date",)), "the page imports otherwise than trledger", page)

        # What is not a campaign of this program's: refused, the campaign as it was.
        other = os.path.join(folder, "other.sqlite")
        with contextlib.closing(sqlite3.connect(other)) as database:
            database.execute("CREATE TABLE recipes (name TEXT)")
            database.commit()
        newer = os.path.join(folder, "newer.sqlite")
        shutil.copy(campaign, newer)
        # Closed, so that the write-ahead log is in the file.
        with contextlib.closing(sqlite3.connect(newer)) as database:
            version = database.execute("PRAGMA user_version").fetchone()[0]
            database.execute("PRAGMA user_version = %d" % (version + 1))
        refused = [("notes.sqlite", b"hoard 1: a chest of gold\n"),
                   ("other.sqlite", open(other, "rb").read()),
                   ("newer.sqlite", open(newer, "rb").read())]
        go(page, "file")
        for name, contents in refused:
            said = uploaded(page, "#upload", name, contents)
            check(said.startswith(name + " was not taken: "), "%s: %r" % (name, said), page)
        with open(os.path.join(folder, "kept.sqlite"), "wb") as file:
            file.write(page.download("#download"))
        check(native("--campaign", os.path.join(folder, "kept.sqlite"), "list", "--json").stdout
              == last_answer(page, "list", "json"), "a refused file changed the campaign")
        # trledger refuses them as the page does, with status 2.
        for name, contents in refused:
            path = os.path.join(folder, "refused-" + name)
            with open(path, "wb") as file:
                file.write(contents)
            status = native("--campaign", path, "list", check_status=False).returncode
            check(status == 2, "trledger read %s (status %d)" % (name, status))


# ---- tabs, offline, no storage ----

def two_tabs(page, site):
    """Each tab adds members and keeps hoards while the other does the
    same: both tabs' changes are in the campaign."""
    first, second = page, page.new_tab()
    for tab in (first, second):
        open_ledger(tab, site, "party")
    names = {first: ["Ann", "Bo", "Cy"], second: ["Di", "Ed", "Flo"]}
    for step in range(3):
        for tab in (first, second):
            fill(tab, "#member-name", names[tab][step])
            tab.evaluate("document.body.dataset.state = 'clicked'")
            tab.click("#member-form button[type=submit]")
        for tab in (first, second):
            ready(tab)
    # Both tabs keep a hoard at DONE at once.
    for tab in (first, second):
        tab.evaluate("localStorage.setItem('orvanta-keep-in-campaign', 'yes')")
        tab.navigate(site.url + "index.html?seed=%d" % SEED)
        tab.wait_state("key")
        for keys in (("x",), ("r",), ("y", "Enter"), ("h",)):
            press_and_wait(tab, *keys)
    for tab in (first, second):
        clear_message(tab)
        tab.press("Enter")
    ids = []
    for tab in (first, second):
        tab.wait_state("key")
        page_to_done(tab)
        ids.append(kept_message(tab))
    check(len(set(ids)) == 2, "both tabs' hoards under one id: %s" % ids)
    for tab in (first, second):
        open_ledger(tab, site, "party")
        listed = sorted(row[0] for row in table_rows(tab, "#members"))
        check(listed == sorted(names[first] + names[second]), "the party: %s" % listed, tab)
        go(tab, "hoards")
        check(len(table_rows(tab, "#hoard-list")) == 2, "not two hoards", tab)


def offline(page, site):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "site")
        shutil.copytree(SITE, copy)
        with serve(copy) as local:
            base = local.url
            open_ledger(page, local)
            kept = wait_for_worker(page)
            files = list(kept.values())[0]
            for name in ("/ledger.html", "/ledger.css", "/ledger.js", "/ledger.wasm",
                         "/js/ledger.js", "/js/ledger-store.js", "/js/ledger-keep.js"):
                check(name in files, "the worker does not keep %s" % name)
            check(files == ["/" + name for name in site_files(copy)],
                  "the worker keeps other files than the site's")
        if page.engine == "chromium":
            set_offline(page, True)
        page.navigate(base + "index.html?seed=%d" % SEED)
        page.wait_state("key")
        press_and_wait(page, "x")
        roll_letter(page, "h")
        page.wait_state("key")
        page_to_done(page)
        clear_message(page)
        page.click("#keep-box")
        kept = kept_message(page)
        page.navigate(base + "ledger.html#hoard=%d" % kept)
        ready(page)
        check(page.text("#hoard-heading").startswith("Hoard %d: type H, seed %d" % (kept, SEED)),
              "no kept hoard offline: %r" % page.text("#hoard-heading"), page)


def storage_unavailable(page, site):
    site.inject("indexedDB.open = () => ({});")
    open_ledger(page, site, "party")
    notice = page.text("#notice")
    check("storage is unavailable" in notice, "no notice: %r" % notice, page)
    fill(page, "#member-name", "Ann")
    said = act(page, "#member-form button[type=submit]")
    check(said.startswith("Ann joins the party"), said, page)
    go(page, "hoards")
    go(page, "party")
    check([row[0] for row in table_rows(page, "#members")] == ["Ann"],
          "the campaign in memory was lost", page)


def slow_storage(page, site):
    """Storage that answers late is storage all the same: the page waits
    for each of its syncs, and none goes on behind a later command."""
    site.inject(SLOW_STORAGE)
    page.navigate(site.url + "index.html?seed=%d" % SEED)
    page.evaluate("localStorage.setItem('orvanta-keep-in-campaign', 'yes')")
    page.wait_state("key")
    press_and_wait(page, "x")
    clear_message(page)
    roll_to_done(page, "h")
    wait_until(page, "/^(Kept in the campaign as hoard|The hoard could not)/.test("
               "document.getElementById('message').textContent)", "the hoard kept")
    said = page.text("#message")
    check(said == "Kept in the campaign as hoard 1.", "the hoard at DONE: %r" % said, page)
    upload(page, "trh.txt", crlf_file(COPPER_ONLY_H))
    check(page.text("#notice") == "", "the treasure page: %r" % page.text("#notice"), page)
    open_ledger(page, site)
    ids = [row[0] for row in table_rows(page, "#hoard-list")]
    check(ids == ["Hoard 1"], "the hoards listed: %s" % ids, page)
    check(page.text("#notice") == "", "the ledger page: %r" % page.text("#notice"), page)
    # What each page wrote is in the storage, for the next page.
    page.navigate(site.url + "index.html?seed=%d" % SEED)
    page.wait_state("key")
    check(saved_links(page) == ["Download trh.txt"], "the upload was not kept", page)


# The first N campaign ledger programs the page makes each trap once, at
# the first command after a "keep": the hoard is kept in its memory, not in
# the storage. N is localStorage's "orv-test-traps" as the page starts (the
# page itself may come from the offline worker, as it was first served).
# window.orvLedgerPrograms counts the programs made.
TRAP_AFTER_FIRST_KEEP = """((traps) => {
  let factory = null;
  window.orvLedgerPrograms = 0;
  const trapOnce = (module) => {
    const ccall = module.ccall;
    let kept = false;
    let trapped = false;
    module.ccall = (...call) => {
      const result = ccall(...call);
      const command = call[0] === 'orv_ledger_run' ? JSON.parse(call[3][2]).command : null;
      if (command === 'keep') kept = true;
      if (command === 'list' && kept && !trapped) {
        trapped = true;
        throw new WebAssembly.RuntimeError('Out of bounds memory access');
      }
      return result;
    };
  };
  Object.defineProperty(window, 'createLedgerModule', {
    configurable: true,
    get() {
      return factory && ((...options) => factory(...options).then((module) => {
        window.orvLedgerPrograms += 1;
        if (window.orvLedgerPrograms <= traps) trapOnce(module);
        return module;
      }));
    },
    set(value) { factory = value; },
  });
})(Number(localStorage.getItem('orv-test-traps')));"""

_WAITING = ("Object.keys(localStorage).filter((key) => "
            "key.startsWith('orvanta-campaign-waiting:')).length")


def start_with_traps(page, site, traps):
    page.evaluate("localStorage.setItem('orv-test-traps', '%d')" % traps)
    page.navigate(site.url + "index.html?seed=%d" % SEED)
    page.wait_state("key")


def program_trap(page, site):
    site.inject(TRAP_AFTER_FIRST_KEEP)
    page.navigate(site.url + "index.html?seed=%d" % SEED)
    page.evaluate("localStorage.setItem('orvanta-keep-in-campaign', 'yes')")
    # Two traps: the keeping fails, and the hoard waits for the next try.
    start_with_traps(page, site, 2)
    press_and_wait(page, "x")
    clear_message(page)
    roll_to_done(page, "h")
    wait_until(page, "document.getElementById('message').textContent !== ''", "the keeping")
    check(page.text("#message").startswith("The hoard could not be kept in the campaign"),
          "the keeping: %r" % page.text("#message"), page)
    check(page.evaluate(_WAITING) == 1, "the hoard no longer waits in localStorage", page)
    # One trap: the next page takes the closed tab's hoard, on a fresh
    # program after the trap, once.
    start_with_traps(page, site, 1)
    # Nothing on the page changes with it: localStorage is looked at until
    # the hoard has left it.
    page.evaluate("""new Promise((resolve, reject) => {
      const deadline = performance.now() + %d;
      const look = () => {
        if (%s === 0) resolve(true);
        else if (performance.now() > deadline) reject(new Error('the waiting hoard not kept'));
        else setTimeout(look, 20);
      };
      look();
    })""" % (WAIT_SECONDS * 1000, _WAITING))
    check(page.evaluate("window.orvLedgerPrograms") == 2, "no fresh program after the trap",
          page)
    open_ledger(page, site)
    ids = [row[0] for row in table_rows(page, "#hoard-list")]
    check(ids == ["Hoard 1"], "the hoards listed: %s" % ids, page)


# name: (case, the engines it runs in)
CASES = {
    "desktop_same_campaign": (desktop_same_campaign, ENGINES),
    "phone_same_campaign": (phone_same_campaign, ENGINES),
    "upload_same_campaign": (upload_same_campaign, ENGINES),
    "two_tabs": (two_tabs, ("chromium",)),
    "offline": (offline, ENGINES),
    "storage_unavailable": (storage_unavailable, ("chromium",)),
    "slow_storage": (slow_storage, ENGINES),
    "program_trap": (program_trap, ("chromium", "webkit")),
}


def main():
    run_from_command_line(CASES, "ledger.html")


if __name__ == "__main__":
    main()
