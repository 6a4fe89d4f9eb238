#!/usr/bin/env python3
"""The browser edition end to end, each case in each browser engine.

    web_test.py CASE ENGINE    a case (see CASES) in chromium, webkit or firefox
    web_test.py --list         the cases and their engines, a pair a line

A case is a function of the page (browser.py's interface) and the served
site, registered with @case(name) for every engine, or @case(name, engines)
for some; tests/web/CMakeLists.txt makes a ctest test web.NAME.ENGINE of
each pair. ORV_SITE names the built site (build-web/site); same_rolls,
copied_markdown and foundry_same_bytes also need TREASURE, the terminal
program, and DATA_DIR, the shipped treasure types. Exit status 77 when the engine is not installed: ctest reports a skip.
"""

import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import (ENGINES, BrowserError, WAIT_SECONDS, missing, open_browser,  # noqa: E402
                     serve)

SITE = os.environ.get("ORV_SITE", "")

# A treasure type H that shows it was read: copper always, one die of one
# side (1,000 copper, as H counts thousands), nothing else.
COPPER_ONLY_H = ["100", "1", "1"] + ["0"] * 22
# A value that is no whole number, on line 1.
MALFORMED_H = ["50%", "1", "6"] + ["0"] * 22


# Every kind of treasure, over several pages: the roll pauses at MORE.
EVERY_SECTION_H = [str(value) for value in (100, 3, 8, 100, 1, 100, 100, 10, 4, 100, 10, 6, 100,
                                           5, 4, 100, 200, 1, 100, 25, 1, 100, 30, 1, 100)]

# trmake warns about these: a text on line 1, an empty line 2.
WARNED_ANSWERS = ["50%", ""] + ["0"] * 23


def crlf_file(lines):
    return "".join(line + "\r\n" for line in lines).encode()


class Failure(Exception):
    pass


def check(condition, message, page=None):
    if condition:
        return
    if page is not None:
        try:
            message += "\n--- screen (data-state %s):\n%s" % (
                page.state(), "\n".join(row.rstrip() for row in page.rows()))
        except BrowserError:
            pass
    raise Failure(message)


def row(page, number):
    return page.rows()[number - 1]


def wait_until(page, condition, what):
    """Waits until a JavaScript condition holds, re-checking it whenever the
    document changes."""
    script = """
    new Promise((resolve, reject) => {
      const holds = () => { try { return !!(%s); } catch (e) { return false; } };
      if (holds()) { resolve(true); return; }
      const watch = new MutationObserver(() => {
        if (holds()) { watch.disconnect(); clearTimeout(timer); resolve(true); }
      });
      const timer = setTimeout(() => { watch.disconnect(); reject(new Error('timed out')); }, %d);
      watch.observe(document.documentElement,
                    { subtree: true, childList: true, attributes: true, characterData: true });
    })""" % (condition, int(WAIT_SECONDS * 1000))
    try:
        page.evaluate(script)
    except BrowserError as error:
        raise Failure("waiting for %s: %s" % (what, error)) from None


def saved_links(page):
    return page.evaluate("Array.from(document.querySelectorAll('#saved a'), a => a.textContent)")


def press_and_wait(page, *keys, states=("key", "line")):
    page.press(*keys)
    return page.wait_state(*states)


def answer_lines(page, answers, last_state):
    for index, answer in enumerate(answers):
        keys = (answer, "Enter") if answer else ("Enter",)
        states = (last_state,) if index == len(answers) - 1 else ("line",)
        press_and_wait(page, *keys, states=states)


def page_to_done(page):
    """Any key at each MORE until the roll shows DONE."""
    for _ in range(40):
        if row(page, 25)[69:73] == "DONE":
            return
        check(row(page, 25)[69:73] == "MORE",
              "a pause that is neither MORE nor DONE", page)
        press_and_wait(page, "Space")
    raise Failure("no DONE after 40 pauses")


def cell_classes(page, row_number, column):
    """The classes of the span that holds that cell."""
    return page.evaluate("""(() => {
      let left = %d;
      for (const span of document.querySelectorAll('#screen > .row')[%d].children) {
        if (left < span.textContent.length) return span.className;
        left -= span.textContent.length;
      }
      return null;
    })()""" % (column - 1, row_number - 1))


def check_rows_are_80_wide(page):
    rows = page.rows()
    check(len(rows) == 25, "%d rows, not 25" % len(rows))
    widths = {len(text) for text in rows}
    check(widths == {80}, "row widths %s, not 80" % sorted(widths), page)


# ---- cases ----

# name: (the case, the engines it runs in)
CASES = {}
SKIPPED = 77


def case(name, engines=ENGINES):
    """Registers a case(page, site), run once for each of those engines."""
    def register(function):
        CASES[name] = (function, engines)
        return function
    return register


@case("session")
def whole_session(page, site):
    """Keys typed before the program is there; title, menu, help, a roll of
    a shipped letter to DONE, and Q; a tap and the on-screen keyboard."""
    base = site.url
    # First, while the browser has kept nothing of the site.
    keys_before_the_program(page, site)
    page.navigate(base + "index.html?seed=5")
    page.wait_state("key")
    check_rows_are_80_wide(page)
    check(row(page, 10) == " " * 23 + "Orvanta Treasure Calculator" + " " * 30,
          "the title is not at column 24, row 10", page)
    title = cell_classes(page, 10, 24).split()
    colour = int(title[0][2:])
    check(title[0].startswith("fg") and 1 <= colour <= 15 and "blink" not in title
          and "bg0" in title, "the title's classes: %s" % title, page)
    check("Seed 5" in page.text("#bar"), "the seed is not shown in the bar", page)
    check(page.evaluate("document.getElementById('notice').hidden"),
          "the storage notice shows although the storage works", page)
    check(page.evaluate("""document.fonts.ready.then(() =>
            document.fonts.check('16px "DejaVu Sans Mono Site"'))"""),
          "the site's own font did not load", page)
    # An iPad held sideways, a desktop; a phone shows the reading view.
    small = screen_fits(page, 1024, 768)
    large = screen_fits(page, 1920, 1080)
    check(large["width"] > 1.4 * small["width"], "the screen does not grow with the window", page)
    page.set_viewport(1280, 800)

    press_and_wait(page, "x")
    check(row(page, 3).rstrip() == "Choose...", "no menu", page)
    menu = page.rows()
    for key in ("z", "Up", "5", "F1", "Escape"):  # mean nothing at the menu
        check(press_and_wait(page, key) == "key", "the menu does not wait for a key", page)
        check(page.rows() == menu, "the menu changed on %s" % key, page)

    press_and_wait(page, "h")
    check(row(page, 1).startswith("                       HH  HH  EEEEEE  LL      PPPPP"),
          "no help banner", page)
    check(row(page, 25)[69:73] == "DONE", "no DONE on the help screen", page)
    check(cell_classes(page, 25, 70).split()[:2] == ["fg0", "bg7"],
          "the DONE marker is not black on light grey", page)
    press_and_wait(page, "Right")  # a key without a character ends the pause
    check(row(page, 9).rstrip() == "                         (Q)uit", "not back at the menu", page)

    check(press_and_wait(page, "r") == "line", "the options are not a line read", page)
    check("Are all options satisfactory?" in row(page, 17), "no options screen", page)
    check(rows_repainted_by(page, "y") == [17], "more repainted than the row typed on", page)
    press_and_wait(page, "Enter")
    check(row(page, 5).rstrip() == "      A                                     17,000",
          "no table of treasure types", page)
    press_and_wait(page, "w", "Enter")  # no treasure type: asked again
    check(row(page, 24).rstrip() == "Choose the treasure type:", "the refused answer stays", page)
    press_and_wait(page, "x", "Backspace", "p", "Enter")
    check(re.fullmatch(r" {25}copper: +[0-9,]+ each *", row(page, 3)) is not None,
          "no copper line of letter P", page)
    page_to_done(page)
    press_and_wait(page, "Space")
    check(row(page, 3).rstrip() == "Choose...", "not back at the menu after DONE", page)

    check(press_and_wait(page, "q", states=("ended",)) == "ended", "Q did not end", page)
    check(all(text == " " * 80 for text in page.rows()), "the screen was not cleared", page)
    check("treasure has ended." in page.text("#ended"), "no end message", page)
    check(page.evaluate("document.querySelector('#ended a').href") == base + "index.html?seed=5",
          "no link to start again", page)

    taps_and_the_on_screen_keyboard(page, base)


def rows_repainted_by(page, key):
    """The rows (1..25) whose contents the page replaced for that key."""
    page.evaluate("""window.repainted = new Set();
      window.repaints = new MutationObserver(changes => changes.forEach(change =>
        repainted.add(Array.prototype.indexOf.call(change.target.parentNode.children,
                                                   change.target) + 1)));
      repaints.observe(document.getElementById('screen'), { childList: true, subtree: true });""")
    press_and_wait(page, key)
    return page.evaluate("repaints.disconnect(); [...repainted].sort((a, b) => a - b)")


def fit_window(page, width, height, touch=False):
    """The window at that size, once the page has laid itself out for it:
    its font loaded, two frames drawn (a change of size is seen by then),
    and no new fit due."""
    page.set_viewport(width, height, touch=touch)
    page.evaluate("document.fonts.ready.then(() => new Promise((resolve) => "
                  "requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)))))")
    wait_until(page, "document.documentElement.dataset.fitted === '%dx%d'" % (width, height),
               "the page laid out for %dx%d" % (width, height))


def screen_fits(page, width, height):
    """At that window size the 80x25 screen lies within the window, every
    column of its rows as the browser sets them (WebKit rounds each cell to
    whole pixels) inside it and nothing to scroll sideways; its rows are
    unbroken and all of one height, in the shape of 80x25 cells."""
    fit_window(page, width, height, touch=width < 600)
    box = page.evaluate("""(() => {
      const element = document.getElementById('screen');
      const screen = element.getBoundingClientRect();
      const rows = Array.from(document.querySelectorAll('#screen > .row'),
                              row => row.getBoundingClientRect().height);
      const cells = Array.from(document.querySelectorAll('#screen > .row'), row => {
        const range = document.createRange();
        range.selectNodeContents(row);
        const box = range.getBoundingClientRect();
        return [box.left, box.right];
      });
      return { left: screen.left, top: screen.top, right: screen.right, bottom: screen.bottom,
               width: screen.width, height: screen.height, rows: rows,
               cellsLeft: Math.min(...cells.map(c => c[0])),
               cellsRight: Math.max(...cells.map(c => c[1])),
               pageWidth: document.documentElement.scrollWidth,
               font: parseFloat(getComputedStyle(element).fontSize),
               innerWidth: innerWidth, innerHeight: innerHeight };
    })()""")
    inside = (box["left"] >= 0 and box["top"] >= 0 and box["cellsLeft"] >= 0
              and box["right"] <= box["innerWidth"] + 0.5
              and box["cellsRight"] <= box["innerWidth"] + 0.5
              and box["bottom"] <= box["innerHeight"] + 0.5
              and box["pageWidth"] <= box["innerWidth"])
    check(inside, "at %dx%d the screen is not within the window: %s" % (width, height, box), page)
    check(max(box["rows"]) - min(box["rows"]) < 0.5 and
          abs(sum(box["rows"]) - box["height"]) < 1,
          "at %dx%d the rows are not 25 even lines: %s" % (width, height, box["rows"]), page)
    # 80x25 cells of the width the browser gives them, each 1.2em high.
    cell = (box["cellsRight"] - box["cellsLeft"]) / 80
    shape = box["width"] / box["height"]
    check(abs(shape - 80 * cell / (25 * 1.2 * box["font"])) < 0.05,
          "at %dx%d the screen is %.3f wide for 1 high" % (width, height, shape), page)
    return box


def keys_before_the_program(page, site):
    """Keys pressed while the WebAssembly is still loading are kept."""
    with site.hold("treasure.wasm") as asked:
        page.navigate(site.url + "index.html?seed=5")
        check(asked.wait(WAIT_SECONDS), "the page did not ask for treasure.wasm")
        check(page.state() == "running", "a state before the program has started", page)
        page.press("x", "r", "y", "Enter")
    page.wait_state("line")
    check("Choose the treasure type:" in row(page, 24), "keys typed early were lost", page)


def taps_and_the_on_screen_keyboard(page, base):
    """A tap is a key at a pause and brings up the keyboard, whose text is
    typed in."""
    page.navigate(base + "index.html?seed=5")
    page.wait_state("key")
    page.set_viewport(1280, 800, touch=True)
    page.tap(400, 200)
    page.wait_state("key")
    check(row(page, 3).rstrip() == "Choose...", "a tap at the title is no key", page)
    check(page.evaluate("document.activeElement.id") == "keys",
          "the tap did not focus the keyboard input", page)
    page.insert_text("r")
    page.wait_state("line")
    page.insert_text("y")
    press_and_wait(page, "Enter")
    check("Choose the treasure type:" in row(page, 24), "the keyboard's text was lost", page)


@case("keys_after_clicks")
def keys_after_clicks(page, site):
    """After a real click on a control of the bar has done its action, the
    next key goes to the program, not to the control: the built-in tables
    opened, the empty log's download and Clear the log (both say the log
    is empty); the desktop page fits 1280x800 without scrolling."""
    page.navigate(site.url + "index.html?seed=5")
    page.wait_state("key")
    fit_window(page, 1280, 800)
    size = page.evaluate("[document.documentElement.scrollWidth, "
                         "document.documentElement.scrollHeight]")
    check(size[0] <= 1280 and size[1] <= 800, "the page is %dx%d at 1280x800" % tuple(size), page)
    page.mouse_click("#tables summary")
    wait_until(page, "document.getElementById('tables').open", "the built-in tables opened")
    check(press_and_wait(page, "Enter") == "key" and row(page, 3).rstrip() == "Choose...",
          "Enter after a click on the built-in tables did not reach the program", page)
    check(page.evaluate("document.getElementById('tables').open"),
          "Enter went to the built-in tables", page)
    page.mouse_click("#tables summary")
    for link, key, shows in ((LOG_LINK, "h", lambda: row(page, 25)[69:73] == "DONE"),
                             ("#clear-log", "Space", lambda: row(page, 3).rstrip() == "Choose...")):
        page.evaluate("document.getElementById('message').textContent = ''")
        page.mouse_click(link)
        wait_until(page, "document.getElementById('message').textContent.startsWith("
                   "'The log is empty')", "the note on the empty log")
        press_and_wait(page, key)
        check(shows(), "%s after a click on %s did not reach the program" % (key, link), page)


@case("trmake_file")
def trmake_file(page, site):
    """trmake saves trh.txt; a reload keeps it; treasure rolls H from it; the
    download holds its 25 lines with CR LF; trmake warns about lines that are
    no numbers; Reset takes the files away."""
    base = site.url
    page.navigate(base + "trmake.html")
    page.wait_state("line")
    check(row(page, 1).startswith("Name of treasure file:  "), "no name prompt", page)
    check(cell_classes(page, 1, 1).split()[0] == "fg12", "the form is not light red", page)
    press_and_wait(page, "trh.txt", "Enter")
    answer_lines(page, COPPER_ONLY_H, "ended")
    check("trmake has ended." in page.text("#ended"), "no end message", page)
    check(page.evaluate("document.getElementById('notes').hidden"), "warnings about numbers", page)
    check(saved_links(page) == ["Download trh.txt"], "bar: %s" % saved_links(page), page)

    page.reload()
    page.wait_state("line")
    wait_until(page, "document.querySelectorAll('#saved a').length > 0", "the saved files")
    check(saved_links(page) == ["Download trh.txt"], "not kept over a reload", page)
    # Lines that treasure cannot read as typed are warned about, as the
    # terminal program does on standard error.
    press_and_wait(page, "tri.txt", "Enter")
    answer_lines(page, WARNED_ANSWERS, "ended")
    notes = page.evaluate("Array.from(document.querySelectorAll('#notes p'), p => p.textContent)")
    check(len(notes) == 2 and '"50%" is not a whole number' in notes[0]
          and "tri.txt line 2 (copper, dice) is empty" in notes[1], "warnings: %s" % notes, page)
    check(saved_links(page) == ["Download trh.txt", "Download tri.txt"],
          "bar: %s" % saved_links(page), page)
    check(page.download("#saved a") == crlf_file(COPPER_ONLY_H),
          "the download is not the file trmake wrote")

    page.navigate(base + "index.html?seed=9")
    page.wait_state("key")
    for keys in (("x",), ("r",), ("y", "Enter"), ("h", "Enter")):
        press_and_wait(page, *keys)
    check(re.fullmatch(r" +copper: +1,000 *", row(page, 3)) is not None,
          "letter H was not rolled from the saved file", page)
    for line, metal in enumerate(("silver", "electrum", "gold", "platinum"), start=4):
        check(re.fullmatch(r" +%s: +0 *" % metal, row(page, line)) is not None,
              "%s is not 0" % metal, page)
    check(row(page, 25)[69:73] == "DONE", "more than coins in the roll", page)

    asked = page.click_and_accept("#reset")
    check("(trh.txt, tri.txt)" in asked, "the reset asks: %r" % asked)
    wait_until(page, "document.querySelectorAll('#saved a').length === 0", "the reset")
    page.reload()
    page.wait_state("key")
    check(saved_links(page) == [], "the reset was not kept", page)

    # A file in a folder that is not there: named as it was typed.
    page.navigate(base + "trmake.html")
    page.wait_state("line")
    press_and_wait(page, "nowhere/trh.txt", "Enter", states=("ended",))
    check('Cannot create the treasure file "nowhere/trh.txt": No such file or directory.'
          in page.text("#stopped"), "not named as typed: %r" % page.text("#stopped"), page)
    check_no_inner_paths(page)


def upload(page, name, contents):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(contents)
        page.upload("#upload", path)
        wait_until(page, "document.getElementById('message').textContent === 'Saved %s.'" % name,
                   "the upload of " + name)


def roll_letter(page, letter):
    for keys in (("x",), ("r",), ("y", "Enter")):
        press_and_wait(page, *keys)
    page.press(letter, "Enter")


@case("malformed_upload")
def malformed_upload(page, site):
    """A file with a number that is none stops treasure with Runtime error
    106, and the sentence shows under the screen, with a button that
    removes the file and starts again."""
    page.navigate(site.url + "index.html?seed=3")
    page.wait_state("key")
    upload(page, "trh.txt", crlf_file(MALFORMED_H))
    check(saved_links(page) == ["Download trh.txt"], "the upload is not in the bar", page)
    roll_letter(page, "h")
    page.wait_state("ended")
    # Written at the cursor, which the chooser had put back at column 1.
    check(row(page, 24).startswith("Runtime error 106"), "no Runtime error 106 on the screen",
          page)
    stopped = page.text("#stopped")
    check("Runtime error 106" in stopped, "no Runtime error 106 under the screen", page)
    check('The treasure file trh.txt has "50%" on line 1, which is not a whole number from '
          '-32768 to 32767.' in stopped, "not the sentence of the terminal program: %r" % stopped,
          page)
    # The stop's line closes the roll in the log, once: the screen let go of
    # the roll's record on the stop's way, before it wrote the line.
    log = page.download('#bar a[download="treasure.log"]').decode()
    check(log.endswith(" | seed 3 | roll 1\n(cut short: Runtime error 106)\n\n"),
          "the roll cut short in the log: %r" % log, page)
    check_no_inner_paths(page)
    # As for a broken table: remove the file and start again, which rolls
    # the shipped H.
    remove = '#stopped button[data-file="trh.txt"]'
    check(page.text(remove) == "Remove trh.txt and start again", "no removal offered", page)
    page.evaluate("window.orvOld = true")
    page.click(remove)
    wait_for_next_document(page)
    page.wait_state("key")
    check(page.text("#message") == "Removed trh.txt: treasure has started again without it.",
          "the note after the removal: %r" % page.text("#message"), page)
    check(saved_links(page) == [], "trh.txt is still saved", page)
    roll_letter(page, "h")
    page.wait_state("key")
    check(not row(page, 24).startswith("Runtime error"), "the shipped H stops too", page)


def check_no_inner_paths(page):
    """The page names no folder of the programs' inside: the saved files are
    the current folder, as a terminal program's are."""
    text = page.evaluate("document.body.textContent")
    for folder in ("/saved", "/data", "/session"):
        check(folder not in text, "the page shows %s" % folder, page)


# The fallback is the page's own script, timed by itself: one engine shows it.
# IndexedDB that works but answers late, as on a machine too loaded to
# answer in time: every answer (a request's success, a transaction's
# completion) comes SLOW_STORAGE_MS after IndexedDB gave it, and none
# before an earlier one. The opening answers at once, and a cursor's next
# row too, which its transaction waits for.
#
# The late answers wait in one queue, each handed on in a task of its own
# once its time has come and the one before it has run: a timer each would
# not do, as engines round a timer's delay to whole milliseconds, so that an
# answer given a fraction of a millisecond after another (a transaction's
# completion after its last request's success) could come first, which
# IndexedDB never does. A read of the storage would then be over before its
# last file had reached the folder.
SLOW_STORAGE_MS = 2200
SLOW_STORAGE = """(() => {
  const waiting = [];
  const handOn = () => {
    setTimeout(() => {
      try {
        waiting[0].run();
      } finally {
        waiting.shift();
        if (waiting.length > 0) handOn();
      }
    }, Math.max(0, waiting[0].due - performance.now()));
  };
  const later = (run) => {
    waiting.push({ due: performance.now() + %d, run });
    if (waiting.length === 1) handOn();
  };
  const answerLate = (prototype, name, atOnce) => {
    const own = Object.getOwnPropertyDescriptor(prototype, name);
    Object.defineProperty(prototype, name, {
      configurable: true,
      get() { return own.get.call(this); },
      set(handler) {
        own.set.call(this, typeof handler !== 'function' ? handler : function (event) {
          if (atOnce(this)) return handler.call(this, event);
          later(() => handler.call(this, event));
          return undefined;
        });
      },
    });
  };
  answerLate(IDBRequest.prototype, 'onsuccess', (request) =>
    request instanceof IDBOpenDBRequest || request.result instanceof IDBCursor);
  answerLate(IDBTransaction.prototype, 'oncomplete', () => false);
})();""" % SLOW_STORAGE_MS


@case("storage_unavailable", engines=("chromium",))
def storage_unavailable(page, site):
    """IndexedDB that never answers: both programs run, saving lasts for the
    page, and the bar says so."""
    site.inject("indexedDB.open = () => ({});")
    page.navigate(site.url + "trmake.html")
    page.wait_state("line")
    notice = page.text("#notice")
    check("storage is unavailable" in notice, "no notice in the bar: %r" % notice, page)
    press_and_wait(page, "trh.txt", "Enter")
    answer_lines(page, COPPER_ONLY_H, "ended")
    check(saved_links(page) == ["Download trh.txt"], "not saved in memory", page)

    page.navigate(site.url + "index.html?seed=4")
    page.wait_state("key")
    check("storage is unavailable" in page.text("#notice"), "no notice in treasure", page)
    upload(page, "trh.txt", crlf_file(COPPER_ONLY_H))
    roll_letter(page, "h")
    page.wait_state("key")
    check(re.fullmatch(r" +copper: +1,000 *", row(page, 3)) is not None,
          "the file saved in memory was not rolled", page)
    press_and_wait(page, "Space")
    roll_letter(page, "a")  # a shipped letter
    page.wait_state("key")
    page_to_done(page)


@case("storage_never_read", engines=("chromium", "webkit"))
def storage_never_read(page, site):
    """IndexedDB that opens and then never answers the reading of the saved
    folder: treasure starts all the same, a while later, and saving lasts
    for the page."""
    site.inject("IDBIndex.prototype.openKeyCursor = function () { return {}; };")
    page.navigate(site.url + "index.html?seed=4")
    page.wait_state("key")
    check("storage is unavailable" in page.text("#notice"), "no notice in treasure", page)
    upload(page, "trh.txt", crlf_file(COPPER_ONLY_H))
    check(saved_links(page) == ["Download trh.txt"], "not saved in memory", page)
    roll_letter(page, "h")
    page.wait_state("key")
    check(re.fullmatch(r" +copper: +1,000 *", row(page, 3)) is not None,
          "the file saved in memory was not rolled", page)


def leave(page):
    """The page left by a reload of its own, as its user's reload leaves
    it: the beforeunload dialog, held open, when one asks first; None once
    the next document has loaded without one."""
    page.drop_events()
    page.evaluate("setTimeout(() => location.reload())")
    method, params = page.wait_first("Page.javascriptDialogOpening", "Page.loadEventFired")
    return params if method == "Page.javascriptDialogOpening" else None


def choose_file(page, folder, name, contents):
    """The file, written in folder, chosen for upload; no wait for its save
    (the page reads it later: the folder must stay meanwhile)."""
    path = os.path.join(folder, name)
    with open(path, "wb") as file:
        file.write(contents)
    page.upload("#upload", path)


@case("leave_while_saving", engines=("chromium",))
def leave_while_saving(page, site):
    """While an upload is still being written to the browser's storage,
    leaving the page asks first, and staying lets the save end; once it is
    saved the page leaves without asking and the file is there on the next
    page; treasure started again after a table's upload does not ask."""
    site.inject(SLOW_STORAGE)
    page.navigate(site.url + "index.html?seed=4")
    page.wait_state("key")
    # A browser asks only on a page its user has done something on.
    press_and_wait(page, "x")
    with tempfile.TemporaryDirectory() as folder:
        choose_file(page, folder, "trh.txt", crlf_file(COPPER_ONLY_H))
        wait_until(page, "'saving' in document.documentElement.dataset", "the save under way")
        dialog = leave(page)
        check(dialog is not None, "the page was left with its save under way", page)
        check(dialog.get("type") == "beforeunload", "not the leaving dialog: %s" % dialog, page)
        page.send("Page.handleJavaScriptDialog", {"accept": False})
        wait_until(page, "document.getElementById('message').textContent === 'Saved trh.txt.'",
                   "the save after staying")
        check(leave(page) is None, "the page asks before leaving with its file saved", page)
        page.wait_state("key")
        check(saved_links(page) == ["Download trh.txt"], "the upload was lost", page)
        roll_letter(page, "h")
        page.wait_state("key")
        check(re.fullmatch(r" +copper: +1,000 *", row(page, 3)) is not None,
              "the saved file was not rolled on the next page", page)
        # A table file: treasure starts again once it is saved, not asking.
        page.drop_events()
        potions = "weight\ttext\n1\tTrank der Stärke\n".encode()
        choose_file(page, folder, "potions.tsv", potions)
        method, dialog = page.wait_first("Page.javascriptDialogOpening", "Page.loadEventFired")
        if method == "Page.javascriptDialogOpening":
            page.send("Page.handleJavaScriptDialog", {"accept": True})
            raise Failure("treasure's start after the table's save asked first: %s" % dialog)
    page.wait_state("key")
    wait_until(page, "document.getElementById('message').textContent === "
               "'Saved potions.tsv: treasure has started again with it.'",
               "the note after the start")


class TerminalProgram:
    """The terminal program in an 80x25 pane of a private tmux server, as
    the end-to-end scripts of tests/e2e drive it."""

    TMUX_KEYS = {"Enter": "Enter", "Space": "Space", "Right": "Right", "Up": "Up",
                 "Escape": "Escape", "Backspace": "BSpace", "F1": "F1"}

    def __init__(self, command):
        self.work = tempfile.mkdtemp(prefix="orv-web-tmux-")
        conf = os.path.join(self.work, "tmux.conf")
        with open(conf, "w") as file:
            file.write("set -g status off\nset -g default-terminal screen\n")
        # A server of its own each time: the last one may still be going away.
        socket = "orv-web-%d-%s" % (os.getpid(), os.path.basename(self.work))
        self.tmux = ["tmux", "-L", socket, "-f", conf]
        subprocess.run(self.tmux + ["new-session", "-d", "-s", "web", "-x", "80", "-y", "25",
                                    command + "; sleep 600"], check=True)

    def rows(self):
        shown = subprocess.run(self.tmux + ["capture-pane", "-p", "-t", "web"],
                               capture_output=True, text=True, check=True).stdout
        rows = shown.split("\n")[:25]
        return [text.rstrip() for text in rows + [""] * (25 - len(rows))]

    def press(self, key):
        if key in self.TMUX_KEYS:
            subprocess.run(self.tmux + ["send-keys", "-t", "web", self.TMUX_KEYS[key]], check=True)
        else:
            subprocess.run(self.tmux + ["send-keys", "-t", "web", "-l", key], check=True)

    def wait_rows(self, expected, what):
        """Waits until the pane shows those rows (trailing blanks aside),
        checking its contents every 20 ms."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            shown = self.rows()
            if shown == expected:
                return
            if time.monotonic() > deadline:
                differ = [n + 1 for n in range(25) if shown[n] != expected[n]]
                lines = ["row %2d  page: %s\n        term: %s" % (n, expected[n - 1], shown[n - 1])
                         for n in differ]
                raise Failure("%s: the terminal shows another screen\n%s" % (what, "\n".join(lines)))
            time.sleep(0.02)

    def close(self):
        subprocess.run(self.tmux + ["kill-server"], capture_output=True)
        shutil.rmtree(self.work, ignore_errors=True)


# Whole sessions, key by key from the title: several seeds, letters (upper
# and lower case, lair and individual treasures) and option sets, with
# colour changes and the help screen drawing between the rolls. ROLL_TO_DONE
# answers every MORE and the DONE after it.
ROLL_TO_DONE = "roll to done"
ROLL_SESSIONS = [
    (1, ["x", "r", "y", "Enter", "h", "Enter", ROLL_TO_DONE, "q"]),
    (77, ["x", "c", "c", "r", "n", "Enter", "y", "Enter", "y", "Enter", "n", "Enter", "y",
          "Enter", "a", "Enter", ROLL_TO_DONE, "r", "y", "Enter", "U", "Enter", ROLL_TO_DONE,
          "q"]),
    # Magic weapons in the full form (characters of level 9 and above).
    (1035, ["x", "h", "Space", "r", "n", "Enter", "n", "Enter", "x", "Enter", "n", "Enter",
            "n", "Enter", "y", "Enter", "a", "Enter", ROLL_TO_DONE, "r", "n", "Enter", "y",
            "Enter", "n", "Enter", "y", "Enter", "y", "Enter", "M", "Enter", ROLL_TO_DONE, "q"]),
    # The largest seed, and only scrolls (letter O).
    (4294967295, ["x", "r", "y", "Enter", "o", "Enter", ROLL_TO_DONE, "r", "y", "Enter", "v",
                  "Enter", ROLL_TO_DONE, "q"]),
]


def same_screens(page, terminal, what):
    state = page.wait_state("key", "line", "ended")
    rows = page.rows()
    check(all(len(text) == 80 for text in rows), "%s: a row not 80 wide" % what, page)
    terminal.wait_rows([text.rstrip() for text in rows], what)
    return state


def without_dates(log):
    return re.sub(rb"(?m)^=== [^|]*\|", b"=== |", log)


@case("same_rolls")
def same_rolls(page, site):
    """The page with ?seed=N shows, at every key wait, the screen that the
    terminal program shows with --seed N and the same keys; its log ends with
    the terminal program's --log."""
    treasure, data = terminal_program()
    for seed, keys in ROLL_SESSIONS:
        terminal = None
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "treasure.log")
            try:
                terminal = TerminalProgram("cd %s && %s --seed %d --log %s" % (
                    shlex.quote(data), shlex.quote(treasure), seed, shlex.quote(log)))
                page.navigate(site.url + "index.html?seed=%d" % seed)
                steps = 0
                same_screens(page, terminal, "seed %d, the title" % seed)
                for key in keys:
                    for press in (["Space"] * 40 if key == ROLL_TO_DONE else [key]):
                        done = row(page, 25)[69:73] == "DONE"
                        page.press(press)
                        terminal.press(press)
                        steps += 1
                        same_screens(page, terminal, "seed %d, key %d (%s)" % (seed, steps, press))
                        if key == ROLL_TO_DONE and done:
                            break
                    else:
                        check(key != ROLL_TO_DONE, "seed %d: no DONE after 40 pauses" % seed, page)
                check(page.state() == "ended", "seed %d: the session did not end" % seed, page)
                ours = page.download('#bar a[download="treasure.log"]')
            finally:
                if terminal:
                    terminal.close()
            with open(log, "rb") as file:
                theirs = file.read()
            check(theirs.count(b"\n=== ") + theirs.startswith(b"=== ") >= 1,
                  "seed %d: no roll in the terminal's log" % seed)
            # The page's log keeps the earlier sessions too.
            check(without_dates(ours).endswith(without_dates(theirs)),
                  "seed %d: the logs differ\n--- page:\n%s\n--- terminal:\n%s" % (
                      seed, ours.decode(errors="replace"), theirs.decode(errors="replace")))


def terminal_program():
    treasure = os.environ.get("TREASURE", "")
    data = os.environ.get("DATA_DIR", "")
    check(os.access(treasure, os.X_OK) and os.path.isdir(data),
          "TREASURE must name the terminal program and DATA_DIR the shipped treasure types")
    return treasure, data


# ---- offline, installable, a new build ----

WORKER_TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "..", "..", "platform", "web", "site", "sw.js.in")
WORKER_SCRIPT = os.path.join(os.path.dirname(WORKER_TEMPLATE), "..", "ServiceWorker.cmake")


def site_files(site):
    """Every file of the built site, relative to it, but the worker itself."""
    names = []
    for folder, _, files in os.walk(site):
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), site))
    return sorted(name for name in names if name != "sw.js")


def rebuild_worker(site):
    """What a new build does to the worker: its cache named anew after the
    site's files, by the build's own script."""
    subprocess.run(["cmake", "-DSITE=" + site, "-DTEMPLATE=" + WORKER_TEMPLATE,
                    "-DOUTPUT=" + os.path.join(site, "sw.js"),
                    "-DFILES=" + ",".join(site_files(site)), "-P", WORKER_SCRIPT],
                   check=True, capture_output=True)


def wait_for_worker(page):
    """Until the page says it is in the hands of the site's service worker,
    activated (it has kept the site's files): <html data-offline="ready">;
    returns the names of the caches and the files (paths) each one keeps."""
    wait_until(page, "document.documentElement.dataset.offline === 'ready'",
               "the page in the hands of an activated service worker")
    return page.evaluate("""(async () => {
      const kept = {};
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        kept[name] = (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
      }
      return kept;
    })()""")


def set_offline(page, offline):
    page.send("Network.enable")
    page.send("Network.emulateNetworkConditions",
              {"offline": offline, "latency": 0, "downloadThroughput": -1,
               "uploadThroughput": -1})


def start_again(page, url):
    """The page loaded anew, as a reload by its user goes through the
    service worker. Marionette's reload bypasses it (as a forced reload
    does), so Firefox is sent to the same address instead."""
    if page.engine == "firefox":
        page.navigate(url)
    else:
        page.reload()


def wait_for_next_document(page):
    """Until the page that was marked (window.orvOld) has given way to the
    next one, checking every 20 ms."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        try:
            if page.evaluate("window.orvOld === undefined && !!document.getElementById('screen')"):
                return
        except BrowserError:
            pass  # between the two documents
        check(time.monotonic() < deadline, "the page did not start again", page)
        time.sleep(0.02)


@case("offline")
def offline(page, site):
    """After one visit the site works with no server at all (and, in
    Chromium, no network), reload included; Chromium finds it installable;
    a new build's worker takes over when asked and leaves only its own
    cache."""
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "site")
        shutil.copytree(SITE, copy)
        files = ["/" + name for name in site_files(copy)]
        with serve(copy) as local:
            base, port = local.url, local.port
            page.navigate(base + "index.html?seed=5")
            page.wait_state("key")
            kept = wait_for_worker(page)
            check(len(kept) == 1 and list(kept.values())[0] == files,
                  "the cache does not hold the site's files: %s, not %s" % (kept, files))
            if page.engine == "chromium":
                errors = page.send("Page.getInstallabilityErrors")["installabilityErrors"]
                check(errors == [], "installability errors: %s" % errors)
            first_cache = list(kept)[0]

        # The server is gone, and Chromium's network is off too.
        if page.engine == "chromium":
            set_offline(page, True)
        start_again(page, base + "index.html?seed=5")
        page.wait_state("key")
        check(row(page, 10).strip() == "Orvanta Treasure Calculator", "no title offline", page)
        press_and_wait(page, "x")
        roll_letter(page, "a")
        page.wait_state("key")
        page_to_done(page)
        page.navigate(base + "trmake.html")
        page.wait_state("line")
        check(row(page, 1).startswith("Name of treasure file:"), "no trmake offline", page)
        page.navigate(base + "index.html?seed=6&keys=x")
        press_and_wait(page, "r")
        check("Are all options satisfactory?" in row(page, 17), "no shared link offline", page)

        # A new build: other content, so a cache of another name.
        if page.engine == "chromium":
            set_offline(page, False)
        with open(os.path.join(copy, "web.css"), "a") as style:
            style.write("/* the next build */\n")
        rebuild_worker(copy)
        with serve(copy, port=port):
            page.navigate(base + "index.html")
            page.wait_state("key")
            page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update())")
            wait_until(page, "!document.getElementById('update').hidden", "the new build's offer")
            page.evaluate("window.orvOld = true")
            page.click("#update-now")
            wait_for_next_document(page)
            page.wait_state("key")
            kept = wait_for_worker(page)
            check(len(kept) == 1 and first_cache not in kept,
                  "the old cache %s is not replaced: %s" % (first_cache, list(kept)))
            style = page.evaluate("""caches.open(%s).then((cache) => cache.match('web.css'))
                .then((answer) => answer.text())""" % json.dumps(list(kept)[0]))
            check(style.endswith("/* the next build */\n"), "the new cache has the old style")


# ---- tabs ----

def saved_after_reload(page, state):
    """The saved files a new start of the program finds (its first wait
    comes once the folder is loaded)."""
    page.reload()
    page.wait_state(state)
    return saved_links(page)


@case("two_tabs", engines=("chromium",))
def two_tabs(page, site):
    """Two tabs save at once: neither undoes the other's upload, removal or
    trmake's file, each made on a copy of the folder older than the
    other's; each sees the other's files at its next start."""
    first, second = page, page.new_tab()
    for tab in (first, second):
        tab.navigate(site.url + "index.html?seed=2")
        tab.wait_state("key")

    upload(first, "tra.txt", crlf_file(COPPER_ONLY_H))
    upload(second, "trb.txt", crlf_file(COPPER_ONLY_H))
    for tab in (first, second):
        check(saved_after_reload(tab, "key") == ["Download tra.txt", "Download trb.txt"],
              "after both uploads: %s" % saved_links(tab), tab)

    # The second tab still holds both files when it saves a third.
    first.click_and_accept("#reset")
    wait_until(first, "document.querySelectorAll('#saved a').length === 0", "the reset")
    upload(second, "trc.txt", crlf_file(COPPER_ONLY_H))
    for tab in (first, second):
        check(saved_after_reload(tab, "key") == ["Download trc.txt"],
              "after a reset in one tab and an upload in the other: %s" % saved_links(tab), tab)

    # trmake's form under way (its file in the making, hidden) while an
    # upload on its own page and one in the other tab are saved.
    first.navigate(site.url + "trmake.html")
    first.wait_state("line")
    press_and_wait(first, "tre.txt", "Enter")
    upload(first, "trf.txt", crlf_file(COPPER_ONLY_H))
    upload(second, "trg.txt", crlf_file(MALFORMED_H))
    answer_lines(first, COPPER_ONLY_H, "ended")
    check(first.text("#stopped") == "", "trmake stopped: %s" % first.text("#stopped"), first)
    expected = ["Download %s" % name for name in ("trc.txt", "tre.txt", "trf.txt", "trg.txt")]
    check(saved_after_reload(first, "line") == expected,
          "after trmake beside an upload: %s" % saved_links(first), first)
    check(saved_after_reload(second, "key") == expected,
          "the other tab after trmake: %s" % saved_links(second), second)
    check(second.download('#saved a[download="tre.txt"]') == crlf_file(COPPER_ONLY_H),
          "trmake's file is not what it wrote")


# ---- the kept log ----

LOG_LINK = '#bar a[download="treasure.log"]'


def log_headers(page):
    """(letter, seed, roll) of each roll in the downloaded log."""
    log = page.download(LOG_LINK).decode()
    return [(letter, int(seed), int(roll)) for letter, seed, roll in re.findall(
        r"(?m)^=== [^|]*\| type (\w) \|.*\| seed (\d+) \| roll (\d+)$", log)]


def empty_log_says_so(page):
    """A download of the empty log saves nothing: the bar says it is empty."""
    page.evaluate("document.getElementById('message').textContent = ''")
    page.click(LOG_LINK)
    wait_until(page, "document.getElementById('message').textContent === "
               "'The log is empty: there is nothing to download.'", "the empty log's note")


@case("kept_log", engines=("chromium",))
def kept_log(page, site):
    """Each roll at DONE goes to the log in the browser's storage, kept over
    reloads and sessions; a tab closed during a roll leaves it as far as it
    was shown, cut short; Clear empties the log once confirmed; past 5 MB
    the oldest rolls go, and the bar says so first."""
    base = site.url
    for seed, letter in ((11, "a"), (12, "b")):  # two sessions
        page.navigate(base + "index.html?seed=%d" % seed)
        page.wait_state("key")
        press_and_wait(page, "x")
        roll_letter(page, letter)
        page.wait_state("key")
        page_to_done(page)
    page.reload()
    page.wait_state("key")
    check(log_headers(page) == [("A", 11, 1), ("B", 12, 1)],
          "the kept rolls: %s" % log_headers(page), page)

    # The same roll, once to DONE and once in a tab closed at its first MORE.
    upload(page, "trh.txt", crlf_file(EVERY_SECTION_H))
    keys = ("x", "r", "y", "Enter", "h", "Enter")
    page.navigate(base + "index.html?seed=13")
    page.wait_state("key")
    for key in keys:
        press_and_wait(page, key)
    page_to_done(page)
    closed = page.new_tab()
    closed.navigate(base + "index.html?seed=13")
    closed.wait_state("key")
    for key in keys:
        press_and_wait(closed, key)
    check(row(closed, 25)[69:73] == "MORE", "no MORE in the roll of H", closed)
    session = closed.evaluate("Object.keys(localStorage).find((key) => "
                              "key.startsWith('orvanta-log-pending:')).split(':')[1]")
    closed.close_tab()
    # Until the closed tab's lock on its session is gone with it.
    page.evaluate("navigator.locks.request('orvanta-log-session:' + %s, () => true)"
                  % json.dumps(session))
    page.navigate(base + "index.html?seed=14")  # the next start takes it in
    page.wait_state("key")
    log = page.download(LOG_LINK).decode()
    rolls = re.split(r"(?m)^(?====)", log)[1:]
    check(len(rolls) == 4, "not four rolls in the log:\n" + log)
    whole, cut = (text.split("\n", 1)[1] for text in rolls[2:])
    check(cut.endswith("\n(cut short: the page was closed)\n\n"), "the cut roll:\n" + cut)
    shown = cut[:-len("(cut short: the page was closed)\n\n")]
    check(whole.startswith(shown) and "gp each" in shown and "Jewelry" not in shown,
          "the cut roll is not the whole one as far as its first MORE:\n%s\n---\n%s"
          % (shown, whole))

    # Clear: nothing goes without the confirmation.
    for accept in (False, True):
        page.drop_events()
        page.evaluate("setTimeout(() => document.getElementById('clear-log').click())")
        page.wait_event("Page.javascriptDialogOpening")
        page.send("Page.handleJavaScriptDialog", {"accept": accept})
        if accept:
            wait_until(page, "document.getElementById('message').textContent === "
                       "'The log is cleared.'", "the log cleared")
            empty_log_says_so(page)
        else:
            check(len(log_headers(page)) == 4, "the log after no", page)
    page.reload()
    page.wait_state("key")
    empty_log_says_so(page)

    # Rolls of a megabyte: a warning from 4 MB, the oldest dropped past 5.
    for number in range(1, 7):
        head = "=== big roll %d\n" % number
        page.evaluate("orvPage.keepRoll(%s)" % json.dumps(
            head + "x" * (10 ** 6 - len(head) - 1) + "\n"))
        if number == 4:
            wait_until(page, "document.getElementById('log-notice').textContent.startsWith("
                       "'The log holds 4.0 MB: past 5.0 MB its oldest rolls are dropped.')",
                       "the warning near the limit")
    wait_until(page, "document.getElementById('log-notice').textContent === "
               "'The log keeps at most 5.0 MB: its oldest roll was dropped.'", "the drop's notice")
    log = page.download(LOG_LINK).decode()
    check(re.findall(r"(?m)^=== big roll (\d)", log) == ["2", "3", "4", "5", "6"],
          "not the five latest rolls: %s" % re.findall(r"(?m)^=== big roll (\d)", log))


# ---- a hoard shared ----

@case("shared_link")
def shared_link(page, site):
    """At DONE the Share control's link plays the session again, to the same
    hoard at the same DONE, from the shipped treasure types even where the
    opener has saved its own; in Chromium, the system's share sheet gets the
    link where there is one, else the clipboard does."""
    base = site.url
    page.navigate(base + "index.html?seed=21")
    page.wait_state("key")
    # A roll, a key without a character, colours and help before the one shared.
    for keys in (("x",), ("c",), ("h",), ("Right",), ("r",), ("y", "Enter"), ("a", "Enter")):
        press_and_wait(page, *keys)
    check(page.evaluate("document.getElementById('share').hidden"), "Share before DONE", page)
    page_to_done(page)
    check(not page.evaluate("document.getElementById('share').hidden"), "no Share at DONE", page)
    for keys in (("Space",), ("r",), ("n", "Enter"), ("y", "Enter"), ("y", "Enter"),
                 ("n", "Enter"), ("y", "Enter"), ("h", "Enter")):
        press_and_wait(page, *keys)
    page_to_done(page)
    done = page.rows()
    link = page.evaluate("document.getElementById('hoard-link').href")
    check(link.startswith(base + "index.html?seed=21&keys=x"), "the link: %s" % link, page)
    check(page.evaluate("document.getElementById('share-note').hidden"),
          "a note about saved types, with none saved", page)

    # The link, opened where a treasure type H of the opener's own is saved.
    upload(page, "trh.txt", crlf_file(COPPER_ONLY_H))
    page.navigate(link)
    page.wait_state("key")
    check(page.rows() == done, "the shared link shows another screen", page)
    check(not page.evaluate("document.getElementById('share').hidden"),
          "no Share at the shared DONE", page)
    check("shared hoard" in page.text("#message"), "the page does not say it is shared", page)
    press_and_wait(page, "Space")
    check(row(page, 3).rstrip() == "Choose...", "the shared session does not go on", page)

    # Rolled from the saved H, the control says the link cannot carry it.
    page.navigate(base + "index.html?seed=21")
    page.wait_state("key")
    press_and_wait(page, "x")
    roll_letter(page, "h")
    page.wait_state("key")
    check(re.fullmatch(r" +copper: +1,000 *", row(page, 3)) is not None, "not the saved H", page)
    note = page.text("#share-note")
    check("your own trh.txt cannot travel with it" in note, "the note: %r" % note, page)
    if page.engine != "chromium":
        return

    # Shared through the clipboard, and through the system's share sheet.
    allow_clipboard(page, site)
    page.click("#share-link")
    wait_until(page, "document.getElementById('message').textContent === "
               "'The link to this hoard is copied.'", "the link copied")
    copied = page.evaluate("navigator.clipboard.readText()")
    check(copied == page.evaluate("document.getElementById('hoard-link').href"),
          "the clipboard holds %r" % copied, page)
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source":
              "navigator.share = (data) => { window.sharedData = data; return Promise.resolve(); };"})
    page.reload()
    page.wait_state("key")
    press_and_wait(page, "x")
    roll_letter(page, "h")
    page.wait_state("key")
    page.click("#share-link")
    wait_until(page, "window.sharedData", "the share sheet")
    check(page.evaluate("window.sharedData.url") ==
          page.evaluate("document.getElementById('hoard-link').href"), "not the link shared", page)


def allow_clipboard(page, site):
    page.devtools.send("Browser.grantPermissions", {
        "origin": site.url.rstrip("/"),
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    page.send("Emulation.setFocusEmulationEnabled", {"enabled": True})


# (seed, letter, options of the terminal program): the first roll of a
# session, which --roll rolls with the same keys.
MARKDOWN_ROLLS = [
    (31, "h", []),
    (1035, "a", ["--vary-size", "--vary-purity", "--high-level"]),
]


@case("copied_markdown", engines=("chromium",))
def copied_markdown(page, site):
    """"Copy as text" copies the hoard as `treasure --roll L --seed N
    --markdown` writes it."""
    treasure, data = terminal_program()
    allow_clipboard(page, site)
    for seed, letter, flags in MARKDOWN_ROLLS:
        page.navigate(site.url + "index.html?seed=%d" % seed)
        page.wait_state("key")
        press_and_wait(page, "x")
        press_and_wait(page, "r")
        if flags:
            answers = ["n", "y" if "--vary-size" in flags else "n",
                       "y" if "--vary-purity" in flags else "n",
                       "n" if "--high-level" in flags else "y", "y"]
        else:
            answers = ["y"]
        for answer in answers:
            press_and_wait(page, answer, "Enter")
        press_and_wait(page, letter, "Enter")
        page_to_done(page)
        check(not page.evaluate("document.getElementById('copy-text').hidden"),
              "no Copy as text at DONE", page)
        page.evaluate("document.getElementById('message').textContent = ''")
        page.click("#copy-text")
        wait_until(page, "document.getElementById('message').textContent === "
                   "'The hoard is copied as text.'", "the hoard copied")
        copied = page.evaluate("navigator.clipboard.readText()")
        theirs = subprocess.run([treasure, "--roll", letter, "--seed", str(seed), "--markdown"]
                                + flags, cwd=data, capture_output=True, text=True,
                                check=True).stdout
        check(copied == theirs, "seed %d: the copied text differs\n--- page:\n%s\n--- "
              "terminal program:\n%s" % (seed, copied, theirs), page)


@case("foundry_same_bytes")
def foundry_same_bytes(page, site):
    """"Download for Foundry" at DONE saves the journal entry that `treasure
    --roll L --seed N --foundry DIR` writes, name and bytes; each roll of the
    session its own."""
    treasure, data = terminal_program()
    seed = 31
    page.navigate(site.url + "index.html?seed=%d" % seed)
    page.wait_state("key")
    press_and_wait(page, "x")
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([treasure, "--roll", "h", "--seed", str(seed), "--count", "2",
                        "--foundry", folder], cwd=data, capture_output=True, check=True)
        for roll in (1, 2):
            press_and_wait(page, "r")
            press_and_wait(page, "y", "Enter")
            press_and_wait(page, "h", "Enter")
            page_to_done(page)
            name = "hoard-h-%d-%d.json" % (seed, roll)
            link = '#share a[download="%s"]' % name
            check(page.evaluate("!!document.querySelector(%s)" % json.dumps(link)),
                  "no Download for Foundry of %s at DONE" % name, page)
            check(page.text("#foundry-entry") == "Download for Foundry",
                  "the link reads %r" % page.text("#foundry-entry"), page)
            ours = page.download(link)
            with open(os.path.join(folder, name), "rb") as file:
                theirs = file.read()
            check(ours == theirs, "%s differs\n--- page:\n%s\n--- terminal program:\n%s" % (
                name, ours[:2000].decode(errors="replace"), theirs[:2000].decode(errors="replace")),
                page)
            entry = json.loads(ours)
            check(entry["flags"]["orvanta-treasure"]["hoard"]["roll"] == roll,
                  "the entry of roll %d holds roll %r" % (
                      roll, entry["flags"]["orvanta-treasure"]["hoard"]["roll"]))
            press_and_wait(page, "Space")


def ended_by_signal(number, frame):
    sys.exit(128 + number)  # the browsers are closed on the way out


# What a page shows of its own state, for the report of a failure.
_PAGE_THEN = """(() => {
  const text = (id) => (document.getElementById(id) || {}).textContent || '';
  const screen = document.getElementById('screen');
  return { address: location.href, screen: screen ? screen.dataset.state : null,
           prompt: screen ? screen.dataset.prompt : null, ledger: document.body.dataset.state,
           offline: document.documentElement.dataset.offline,
           saving: 'saving' in document.documentElement.dataset, message: text('message'),
           notice: text('notice'), stopped: text('stopped'), ended: text('ended'),
           // How far the start got: the page's interface, the rows painted,
           // the saved folder, and the files fetched (with when they ended).
           page: typeof window.orvPage, saved: text('saved'),
           tables: !(document.getElementById('tables') || { hidden: true }).hidden,
           rows: Array.from(document.querySelectorAll('#screen > .row'), (row) =>
             row.textContent.trim()).filter((row) => row !== '').slice(0, 3),
           timing: window.orvPage ? window.orvPage.stats : null,
           fetched: performance.getEntriesByType('resource').map((entry) =>
             entry.name.replace(location.origin + '/', '') + ' ' +
             Math.round(entry.responseEnd)),
           errors: window.orvErrors || null, now: Math.round(performance.now()) };
})()"""


def page_then(page):
    try:
        return json.dumps(page.evaluate(_PAGE_THEN, timeout=10))
    except BrowserError as error:
        return "not read: %s" % error


def run_from_command_line(cases, page_file="index.html"):
    """The command line of each browser test script: --list prints every
    case with each engine it runs in; CASE ENGINE runs one, in a browser of
    its own on a private server of the site (exit 77 when that browser is
    not installed). cases maps a name to (function, engines)."""
    script = os.path.basename(sys.argv[0])
    if sys.argv[1:] == ["--list"]:
        for name, (function, engines) in cases.items():
            for engine in engines:
                print(name, engine)
        return
    if len(sys.argv) != 3 or sys.argv[1] not in cases or sys.argv[2] not in cases[sys.argv[1]][1]:
        sys.exit("usage: %s CASE ENGINE (%s --list shows them)" % (script, script))
    name, engine = sys.argv[1:]
    if not os.path.isfile(os.path.join(SITE, page_file)):
        sys.exit("ORV_SITE must name the built site (make web)")
    absent = missing(engine)
    if absent:
        print("SKIP: %s" % absent)
        sys.exit(SKIPPED)
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, ended_by_signal)
    started = time.monotonic()
    try:
        with serve(SITE) as site, open_browser(engine) as page:
            try:
                cases[name][0](page, site)
            except (Failure, BrowserError) as error:
                print("FAIL in %s: %s" % (engine, error), file=sys.stderr)
                print("--- the page then: %s" % page_then(page), file=sys.stderr)
                print("--- the browser printed:\n%s" % page.printed(), file=sys.stderr)
                sys.exit(1)
    except (Failure, BrowserError) as error:
        print("FAIL in %s: %s" % (engine, error), file=sys.stderr)
        sys.exit(1)
    print("PASS in %s (%.1f s)" % (engine, time.monotonic() - started))


def main():
    run_from_command_line(CASES)


if __name__ == "__main__":
    main()
