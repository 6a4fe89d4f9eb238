#!/usr/bin/env python3
"""The referee's tables in the browser edition, in each engine of browser.py.

    tables_test.py CASE ENGINE    (tables_test.py --list shows them)

uploaded_same_rolls: uploaded table files (a weighted potion table in
German naming a table of its own) start treasure again on them; the page
then shows, key by key, the screens of the terminal program started with
the same seed in a folder holding the same files, and its log ends with the
terminal program's --log; the bar's Remove takes a table away and starts
again on the built-in one.
broken_same_lines: a table with mistakes stops treasure before its title
with the lines the terminal program writes, a button per saved file they
name; removing them starts treasure again.
export_same_bytes: every built-in table downloads from the page with the
bytes of treasure --export-tables; one saved unchanged is taken; a reset
starts treasure again.
tables_elsewhere: a table saved in another tab (on trmake's page, which
does not start again) is offered to treasure's tab as a reason to start
again once it is shown, which it then does on it (Chromium: a second tab
and bringing one to the front need the DevTools).
upload_names: an upload under a name the programs read but for what a
browser or a spreadsheet adds ("potions (1).tsv", "Potions.tsv", "trh
(1).txt") is offered to be saved under the name meant, or kept; a file
saved under a name no program reads is listed as such in the bar, on
treasure's page and on trmake's.
stats_same_figures: stats.html rolls on the saved tables, its figures those
of treasure --stats --json in a folder holding the same files; a broken
table shows the terminal program's lines.

All need TREASURE, the terminal program, and DATA_DIR, the shipped treasure
types; uploaded_same_rolls also tmux.
"""

import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import ENGINES, Browser  # noqa: E402
from web_test import (Failure, TerminalProgram, check, crlf_file, run_from_command_line,  # noqa: E402
                      press_and_wait, row, same_screens, saved_links, upload,
                      wait_until, wait_for_next_document, without_dates)
from stats_test import fill_form, native_stats, open_page, roll, wait_body_state  # noqa: E402

SITE = os.environ.get("ORV_SITE", "")
TREASURE = os.environ.get("TREASURE", "")
DATA_DIR = os.environ.get("DATA_DIR", "")

# Letter N holds potions alone; this one always holds them (2 to 8).
POTIONS_ONLY_N = crlf_file(["0"] * 24 + ["100"])
# One weighted row, in German, naming a table of the referee's own; LF and
# CR LF line ends both.
GERMAN_POTIONS = "weight\ttext\n1\tTrank der {geschmack}\n".encode()
FLAVOURS = "# Geschmäcker\r\nweight\ttext\r\n3\tStärke\r\n1\tFröhlichkeit\r\n".encode()

# Two mistakes in one file (a weight of 0, a table that is not there) and
# one in another; a good file beside them.
BROKEN_POTIONS = "weight\ttext\n0\tTrank der Stärke\n2\tTrank der {farben}\n".encode()
BROKEN_RINGS = "roll\ttext\n1-50\tRing der Leere\n".encode()


def tool_path():
    check(os.access(TREASURE, os.X_OK) and os.path.isdir(DATA_DIR),
          "TREASURE must name the terminal program and DATA_DIR the shipped treasure types")


def folder_with(folder, files, shipped=False):
    """The files written into folder, after the shipped types if asked."""
    if shipped:
        for name in os.listdir(DATA_DIR):
            if name.endswith(".txt"):
                shutil.copy(os.path.join(DATA_DIR, name), folder)
    for name, contents in files.items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(contents)
    return folder


def upload_and_restart(page, name, contents):
    """Uploads a table file; the page starts treasure again to read it."""
    with tempfile.TemporaryDirectory() as folder:
        page.evaluate("window.orvOld = true")
        page.upload("#upload", os.path.join(folder_with(folder, {name: contents}), name))
        wait_for_next_document(page)


def click_and_restart(page, selector, confirmed=False):
    page.evaluate("window.orvOld = true")
    if confirmed:
        page.click_and_accept(selector)
    else:
        page.click(selector)
    wait_for_next_document(page)


def message(page):
    return page.text("#message")


def terminal_stops(files):
    """What the terminal program started in a folder with those files
    writes on standard error, and its status."""
    with tempfile.TemporaryDirectory() as folder:
        done = subprocess.run([TREASURE], cwd=folder_with(folder, files), stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60, check=False)
    return done.stderr.decode().splitlines(), done.returncode


# The keys of the session rolled on both: three hoards of N, all potions.
SESSION_KEYS = ["x"] + ["r", "y", "Enter", "n", "Enter", "roll"] * 3 + ["q"]


def play_both(page, terminal, seed):
    """The session on both, screen for screen; the link the page offers at
    the first DONE."""
    same_screens(page, terminal, "the title")
    steps = 0
    link = None
    for key in SESSION_KEYS:
        presses = ["Space"] * 40 if key == "roll" else [key]
        for press in presses:
            done = row(page, 25)[69:73] == "DONE"
            if done and link is None:
                link = page.evaluate("document.getElementById('hoard-link').href")
                note = page.text("#share-note")
                check("your own geschmack.tsv, potions.tsv, trn.txt cannot travel" in note,
                      "the Share note: %r" % note, page)
            page.press(press)
            terminal.press(press)
            steps += 1
            same_screens(page, terminal, "seed %d, key %d (%s)" % (seed, steps, press))
            if key == "roll" and done:
                break
    return link


def screens_to_done(page):
    """The rows of every screen of the roll, up to its DONE."""
    shown = []
    for _ in range(40):
        shown += page.rows()
        if row(page, 25)[69:73] == "DONE":
            return "\n".join(shown)
        press_and_wait(page, "Space")
    raise Failure("no DONE after 40 pauses")


def uploaded_same_rolls(page, site):
    tool_path()
    seed = 31
    files = {"trn.txt": POTIONS_ONLY_N, "geschmack.tsv": FLAVOURS, "potions.tsv": GERMAN_POTIONS}
    page.navigate(site.url + "index.html?seed=%d" % seed)
    page.wait_state("key")
    upload(page, "trn.txt", POTIONS_ONLY_N)  # a treasure type: no new start
    # The nested table first: until it is there, potions.tsv names a table
    # that is not.
    upload_and_restart(page, "geschmack.tsv", FLAVOURS)
    page.wait_state("key")
    upload_and_restart(page, "potions.tsv", GERMAN_POTIONS)
    check(page.wait_state("key") == "key", "treasure did not start on the tables", page)
    check(message(page) == "Saved potions.tsv: treasure has started again with it.",
          "the note after the new start: %r" % message(page), page)
    check("Seed %d" % seed in page.text("#bar"), "the seed was not kept", page)
    check(saved_links(page) == ["Download geschmack.tsv", "Download potions.tsv",
                                "Download trn.txt"], "bar: %s" % saved_links(page), page)

    terminal = None
    with tempfile.TemporaryDirectory() as folder:
        folder_with(folder, files, shipped=True)
        log = os.path.join(folder, "treasure.log")
        try:
            terminal = TerminalProgram("cd %s && LC_ALL=C.UTF-8 %s --seed %d --log %s" % (
                shlex.quote(folder), shlex.quote(TREASURE), seed, shlex.quote(log)))
            link = play_both(page, terminal, seed)
        finally:
            if terminal:
                terminal.close()
        with open(log, "rb") as file:
            theirs = file.read()
    ours = page.download('#bar a[download="treasure.log"]')
    check("Trank der Stärke".encode() in theirs and "Trank der Fröhlichkeit".encode() in theirs,
          "the rolls did not show both flavours of the potion:\n%s" % theirs.decode())
    check(b"| tables geschmack:" in theirs and b" potions:" in theirs,
          "the terminal's log does not name the tables")
    check(without_dates(ours).endswith(without_dates(theirs)),
          "the logs differ\n--- page:\n%s\n--- terminal:\n%s" % (
              ours.decode(errors="replace"), theirs.decode(errors="replace")))

    # A shared link rolls on the built-in tables, which every browser has;
    # a table uploaded there starts a session of the referee's own.
    page.navigate(link)
    page.wait_state("key")
    check("shared hoard" in message(page), "not the shared session", page)
    shared = page.download('#bar a[download="treasure.log"]').split(b"\n=== ")[-1]
    check(b"| type N |" in shared.split(b"\n")[0] and b"| tables" not in shared
          and b"Trank" not in shared,
          "the shared roll was not rolled on the built-in tables:\n%s" % shared.decode(), page)
    upload_and_restart(page, "potions.tsv", GERMAN_POTIONS)
    page.wait_state("key")
    check(page.evaluate("location.search") == "", "the shared hoard's address stayed", page)
    page.navigate(site.url + "index.html?seed=%d" % seed)
    page.wait_state("key")

    # Removed from the bar: treasure starts again on the built-in potions.
    click_and_restart(page, '#saved button[aria-label="Remove potions.tsv"]', confirmed=True)
    page.wait_state("key")
    check(message(page) == "Removed potions.tsv: treasure has started again without it.",
          "the note after the removal: %r" % message(page), page)
    check(saved_links(page) == ["Download geschmack.tsv", "Download trn.txt"],
          "bar: %s" % saved_links(page), page)
    for keys in (("x",), ("r",), ("y", "Enter"), ("n", "Enter")):
        press_and_wait(page, *keys)
    shown = screens_to_done(page)
    check("potion of" in shown and "Trank" not in shown, "not the built-in potions", page)
    # A treasure type is removed without a new start.
    page.evaluate("window.orvOld = true")
    page.click_and_accept('#saved button[aria-label="Remove trn.txt"]')
    wait_until(page, "document.getElementById('message').textContent === 'Removed trn.txt.'",
               "the removal of trn.txt")
    check(page.evaluate("window.orvOld === true") and page.state() == "key",
          "the removal of a treasure type started treasure again", page)
    check(saved_links(page) == ["Download geschmack.tsv"], "bar: %s" % saved_links(page), page)


def offered(page, name, contents):
    """Uploads a file whose name the page offers to mend; the offer's text."""
    with tempfile.TemporaryDirectory() as folder:
        page.upload("#upload", os.path.join(folder_with(folder, {name: contents}), name))
        wait_until(page, "!document.getElementById('rename').hidden", "the offer for " + name)
    return page.text("#rename")


def never_read(page):
    """The saved files the bar lists as read by no program."""
    return page.evaluate("Array.from(document.querySelectorAll('#saved .never-read'), "
                         "f => f.dataset.file)")


# (the upload's name, the name meant) as browsers and spreadsheets give them.
MENDED_NAMES = [("potions (1).tsv", "potions.tsv"), ("Potions.tsv", "potions.tsv"),
                ("trh (1).txt", "trh.txt"), ("potions(2).tsv", "potions.tsv"),
                ("potions.tsv.txt", "potions.tsv"), ("TRH.TXT", "trh.txt")]
PLAIN_POTIONS = "weight\ttext\n1\tTrank der Stärke\n".encode()
COPPER_H = crlf_file(["100", "1", "1"] + ["0"] * 22)


def choose_name(page, given, meant, contents, keep):
    """Uploads under the name given, checks the offer of the name meant, and
    saves under one of the two; a table file starts treasure again."""
    text = offered(page, given, contents)
    check(given in text and meant in text and page.text("#save-as-meant") == "Save as " + meant
          and page.text("#save-as-given") == "Save as " + given,
          "the offer for %s: %r" % (given, text), page)
    check(given not in page.text("#saved"), "%s saved before the choice" % given, page)
    chosen = given if keep else meant
    button = "#save-as-given" if keep else "#save-as-meant"
    if chosen.endswith(".tsv"):
        click_and_restart(page, button)
        page.wait_state("key")
        check(message(page) == "Saved %s: treasure has started again with it." % chosen,
              "the note after the new start: %r" % message(page), page)
    else:
        page.click(button)
        wait_until(page, "document.getElementById('message').textContent === 'Saved %s.'"
                   % chosen, "the upload of " + chosen)
    check(page.evaluate("document.getElementById('rename').hidden"), "the offer stays", page)


def upload_names(page, site):
    page.navigate(site.url + "index.html?seed=3")
    page.wait_state("key")
    kept = ("potions (1).tsv", "potions(2).tsv", "potions.tsv.txt", "TRH.TXT")
    for given, meant in MENDED_NAMES:
        choose_name(page, given, meant, COPPER_H if meant == "trh.txt" else PLAIN_POTIONS,
                    keep=given in kept)
    for keys in (("x",), ("r",), ("y", "Enter"), ("h", "Enter")):
        press_and_wait(page, *keys)
    check(row(page, 3).split() == ["copper:", "1,000"], "H was not rolled from trh.txt", page)
    # Names that are no one's: saved at once.
    upload(page, "notes.txt", b"the party owes the dwarf 40 gp\n")
    upload_and_restart(page, "geschmack.tsv", FLAVOURS)
    page.wait_state("key")
    unread = ["TRH.TXT", "geschmack.tsv", "notes.txt", "potions (1).tsv", "potions(2).tsv",
              "potions.tsv.txt"]
    wait_until(page, "document.querySelectorAll('#saved .never-read').length === %d"
               % len(unread), "the files listed as never read")
    check(never_read(page) == unread, "never read on treasure's page: %s" % never_read(page),
          page)
    check("no table has this name" in page.text('#saved [data-file="potions (1).tsv"]')
          and "neither a treasure type" in page.text('#saved [data-file="notes.txt"]'),
          "the bar does not say why", page)
    # Once a table in force names it, the referee's own table is read.
    upload_and_restart(page, "potions.tsv", GERMAN_POTIONS)
    page.wait_state("key")
    wait_until(page, "document.querySelectorAll('#saved .never-read').length === %d"
               % (len(unread) - 1), "geschmack.tsv read")
    check("geschmack.tsv" not in never_read(page), "geschmack.tsv is not read", page)
    # trmake's page reads no tables: it lists only the names no program reads.
    page.navigate(site.url + "trmake.html")
    page.wait_state("line")
    wait_until(page, "document.querySelectorAll('#saved .never-read').length === 3",
               "the files listed on trmake's page")
    check(never_read(page) == ["TRH.TXT", "notes.txt", "potions.tsv.txt"],
          "never read on trmake's page: %s" % never_read(page), page)


def refused_lines(page):
    return page.evaluate(
        "Array.from(document.querySelectorAll('#stopped p'), p => p.textContent)")


def removal_buttons(page):
    return page.evaluate(
        "Array.from(document.querySelectorAll('#stopped button'), b => b.dataset.file)")


def broken_same_lines(page, site):
    tool_path()
    page.navigate(site.url + "index.html?seed=8")
    page.wait_state("key")
    upload_and_restart(page, "rings.tsv", BROKEN_RINGS)
    check(page.wait_state("ended") == "ended", "treasure started on a broken rings.tsv", page)
    upload_and_restart(page, "potions.tsv", BROKEN_POTIONS)
    page.wait_state("ended")
    expected, status = terminal_stops({"potions.tsv": BROKEN_POTIONS, "rings.tsv": BROKEN_RINGS})
    check(status == 2 and len(expected) == 3, "the terminal program: %d %r" % (status, expected))
    shown = refused_lines(page)
    check(shown[:len(expected)] == expected,
          "the page's lines %r, not the terminal program's %r" % (shown, expected), page)
    check(all("/saved" not in line for line in shown), "a saved file named by its folder", page)
    check(removal_buttons(page) == ["potions.tsv", "rings.tsv"],
          "the removals offered: %r" % removal_buttons(page), page)
    check(all(text == " " * 80 for text in page.rows()), "something was drawn", page)
    page.press("x")
    check(page.state() == "ended" and page.evaluate("orvPage.over"), "a key went in", page)
    # The tables to start again from are still there.
    check(page.download('#table-list a[download="rings.tsv"]').startswith(b"# rings: "),
          "no built-in rings.tsv while treasure is stopped", page)

    click_and_restart(page, '#stopped button[data-file="potions.tsv"]')
    page.wait_state("ended")
    expected, _ = terminal_stops({"rings.tsv": BROKEN_RINGS})
    check(refused_lines(page)[:len(expected)] == expected and
          removal_buttons(page) == ["rings.tsv"], "after one removal: %r" % refused_lines(page),
          page)
    check(message(page) == "Removed potions.tsv: treasure has started again without it.",
          "the note: %r" % message(page), page)
    click_and_restart(page, '#stopped button[data-file="rings.tsv"]')
    check(page.wait_state("key", "ended") == "key", "treasure did not start again", page)
    check(page.evaluate("document.getElementById('stopped').hidden"), "the lines stay", page)
    check(saved_links(page) == [], "bar: %s" % saved_links(page), page)


def export_same_bytes(page, site):
    tool_path()
    with tempfile.TemporaryDirectory() as folder:
        exported = os.path.join(folder, "tables")
        subprocess.run([TREASURE, "--export-tables", exported], check=True, capture_output=True)
        names = sorted(os.listdir(exported))
        page.navigate(site.url + "index.html?seed=2")
        page.wait_state("key")
        offered = page.evaluate(
            "Array.from(document.querySelectorAll('#table-list a'), a => a.download).sort()")
        check(offered == names, "the page offers %r, not %r" % (offered, names), page)
        page.click("#tables summary")
        check(page.evaluate("""(() => { const box = document.querySelector(
                '#table-list a[download="potions.tsv"]').getBoundingClientRect();
                return box.width > 0 && box.height > 0; })()"""),
              "the opened list does not show its links", page)
        # Chromium lets a page start one download of itself, and asks the
        # user before more: the others are read from the link as the other
        # engines read every download.
        for index, name in enumerate(names):
            with open(os.path.join(exported, name), "rb") as file:
                theirs = file.read()
            link = '#table-list a[download="%s"]' % name
            ours = page.download(link) if index == 0 else Browser.download(page, link)
            check(ours == theirs, "%s differs from --export-tables" % name)
        # An exported table, saved unchanged, is taken.
        with open(os.path.join(exported, "potions.tsv"), "rb") as file:
            upload_and_restart(page, "potions.tsv", file.read())
        check(page.wait_state("key", "ended") == "key", "the exported potions.tsv was refused",
              page)
    # A reset that takes a table away starts again too.
    upload(page, "trh.txt", crlf_file(["0"] * 25))
    click_and_restart(page, "#reset", confirmed=True)
    page.wait_state("key")
    check(saved_links(page) == [] and message(page).startswith(
        "Back to the shipped treasure types and the built-in tables"),
        "after the reset: %r, %r" % (saved_links(page), message(page)), page)


def tables_elsewhere(page, site):
    treasure, trmake = page, page.new_tab()
    treasure.navigate(site.url + "index.html?seed=12")
    treasure.wait_state("key")
    trmake.navigate(site.url + "trmake.html")
    trmake.wait_state("line")
    trmake.evaluate("window.orvOld = true")
    upload(trmake, "potions.tsv", GERMAN_POTIONS.replace(b"{geschmack}", "Stärke".encode()))
    check(trmake.evaluate("window.orvOld === true") and trmake.state() == "line",
          "trmake started again for a table", trmake)
    check(treasure.evaluate("document.getElementById('tables-changed').hidden"),
          "the note before the tab has looked", treasure)
    # The tab shown again takes in the folder, as when its user comes back.
    treasure.send("Page.bringToFront")
    wait_until(treasure, "!document.getElementById('tables-changed').hidden",
               "the note that the tables changed")
    click_and_restart(treasure, "#start-again")
    treasure.wait_state("key")
    check(treasure.evaluate("document.getElementById('tables-changed').hidden"),
          "the note after the new start", treasure)
    for keys in (("x",), ("r",), ("y", "Enter")):
        press_and_wait(treasure, *keys)
    upload(treasure, "trn.txt", POTIONS_ONLY_N)
    press_and_wait(treasure, "n", "Enter")
    check("Trank der Stärke" in screens_to_done(treasure), "not the other tab's potions",
          treasure)


# Gems of the first class, weighted: mostly worth far more than the
# built-in ones.
GERMAN_GEMS = "weight\ttext\tvalue_gp\n3\tBergkristall\t1000\n1\tRauchquarz\t7\n".encode()
BROKEN_GEMS = "weight\ttext\tvalue_gp\n3\tBergkristall\tviel\n".encode()


def stats_same_figures(page, site):
    tool_path()
    page.navigate(site.url + "index.html?seed=1")
    page.wait_state("key")
    upload_and_restart(page, "gem-kinds-1.tsv", GERMAN_GEMS)
    page.wait_state("key")
    open_page(page, site)
    check("rolled on your tables gem-kinds-1.tsv" in page.text("#message"),
          "the saved table is not named: %r" % page.text("#message"))
    with tempfile.TemporaryDirectory() as folder:
        folder_with(folder, {"gem-kinds-1.tsv": GERMAN_GEMS}, shipped=True)
        for letter, count, seed, options in (("h", 2000, 3, ()), ("all", 100, 9, ("vary-size",))):
            texts = roll(page, letter, count, seed, options)
            expected = native_stats(letter, count, seed, options, folder)
            check(texts == [line + "\n" for line in expected],
                  "%s: the page's figures differ from treasure --stats --json:\n%r\n%r"
                  % (letter, texts[:1], expected[:1]))
            check(all(list(json.loads(text)["tables"]) == ["gem-kinds-1"] for text in texts),
                  "%s: the figures do not name the table" % letter)

    page.navigate(site.url + "index.html?seed=1")
    page.wait_state("key")
    upload_and_restart(page, "gem-kinds-1.tsv", BROKEN_GEMS)
    page.wait_state("ended")
    open_page(page, site)
    fill_form(page, "h", 1000, 3, ())
    page.click("#roll")
    wait_body_state(page, "failed")
    expected, _ = terminal_stops({"gem-kinds-1.tsv": BROKEN_GEMS})
    check(page.text("#message").splitlines() == expected,
          "the statistics' failure %r, not %r" % (page.text("#message"), expected))


# name: (case, the engines it runs in)
CASES = {
    "upload_names": (upload_names, ENGINES),
    "uploaded_same_rolls": (uploaded_same_rolls, ENGINES),
    "broken_same_lines": (broken_same_lines, ENGINES),
    "export_same_bytes": (export_same_bytes, ENGINES),
    "tables_elsewhere": (tables_elsewhere, ("chromium",)),
    "stats_same_figures": (stats_same_figures, ENGINES),
}


def main():
    run_from_command_line(CASES)


if __name__ == "__main__":
    main()
