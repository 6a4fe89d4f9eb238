#!/usr/bin/env python3
"""The browser edition end to end, in Debian's headless Chromium.

    web_test.py CASE    (session, same_rolls, trmake_file, malformed_upload,
                         storage_unavailable)

ORV_SITE names the built site (build-web/site); same_rolls also needs
TREASURE, the terminal program, and DATA_DIR, the shipped treasure types.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError, WAIT_SECONDS, serve  # noqa: E402

SITE = os.environ.get("ORV_SITE", "")

# A treasure type H that shows it was read: copper always, one die of one
# side (1,000 copper, as H counts thousands), nothing else.
COPPER_ONLY_H = ["100", "1", "1"] + ["0"] * 22
# A value that is no whole number, on line 1.
MALFORMED_H = ["50%", "1", "6"] + ["0"] * 22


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
        page.evaluate(script, await_promise=True)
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

def whole_session(browser, base):
    """Title, menu, help, a roll of a shipped letter to DONE, and Q."""
    page = browser.new_page()
    page.goto(base + "index.html?seed=5")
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
            document.fonts.check('16px "DejaVu Sans Mono Site"'))""", await_promise=True),
          "the site's own font did not load", page)
    small = screen_fits(page, 844, 390)  # a phone sideways (upright it shows the reading view)
    large = screen_fits(page, 1920, 1080)
    check(large["width"] > 2 * small["width"], "the screen does not grow with the window", page)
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

    keys_before_the_program(browser, base, page)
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


def screen_fits(page, width, height):
    """At that window size the 80x25 screen lies within the window, its rows
    unbroken and all of one height."""
    page.set_viewport(width, height, mobile=width < 600)
    box = page.evaluate("""(() => {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const rows = Array.from(document.querySelectorAll('#screen > .row'),
                              row => row.getBoundingClientRect().height);
      return { left: screen.left, top: screen.top, right: screen.right, bottom: screen.bottom,
               width: screen.width, height: screen.height, rows: rows,
               innerWidth: innerWidth, innerHeight: innerHeight };
    })()""")
    inside = (box["left"] >= 0 and box["top"] >= 0 and box["right"] <= box["innerWidth"] + 0.5
              and box["bottom"] <= box["innerHeight"] + 0.5)
    check(inside, "at %dx%d the screen is not within the window: %s" % (width, height, box), page)
    check(max(box["rows"]) - min(box["rows"]) < 0.5 and
          abs(sum(box["rows"]) - box["height"]) < 1,
          "at %dx%d the rows are not 25 even lines: %s" % (width, height, box["rows"]), page)
    # A cell is 0.602 wide for 1.2 high: 80x25 cells in that shape.
    shape = box["width"] / box["height"]
    check(abs(shape - 80 * 0.602 / (25 * 1.2)) < 0.05,
          "at %dx%d the screen is %.3f wide for 1 high" % (width, height, shape), page)
    return box


def keys_before_the_program(browser, base, page):
    """Keys pressed while the WebAssembly is still loading are kept."""
    page.send("Fetch.enable", {"patterns": [{"urlPattern": "*treasure.wasm*"}]})
    browser.drop_events()
    page.send("Page.navigate", {"url": base + "index.html?seed=5"})
    paused = browser.wait_event("Fetch.requestPaused", page.session)
    check(page.state() == "running", "a state before the program has started", page)
    page.press("x", "r", "y", "Enter")
    page.send("Fetch.continueRequest", {"requestId": paused["requestId"]})
    page.send("Fetch.disable")
    page.wait_state("line")
    check("Choose the treasure type:" in row(page, 24), "keys typed early were lost", page)


def taps_and_the_on_screen_keyboard(page, base):
    """A tap is a key at a pause and brings up the keyboard, whose text is
    typed in."""
    page.goto(base + "index.html?seed=5")
    page.wait_state("key")
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    point = [{"x": 400, "y": 200}]
    page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    page.wait_state("key")
    check(row(page, 3).rstrip() == "Choose...", "a tap at the title is no key", page)
    check(page.evaluate("document.activeElement.id") == "keys",
          "the tap did not focus the keyboard input", page)
    page.send("Input.insertText", {"text": "r"})
    page.wait_state("line")
    page.send("Input.insertText", {"text": "y"})
    press_and_wait(page, "Enter")
    check("Choose the treasure type:" in row(page, 24), "the keyboard's text was lost", page)


def trmake_file(browser, base):
    """trmake saves trh.txt; a reload keeps it; treasure rolls H from it; the
    download holds its 25 lines with CR LF; trmake warns about lines that are
    no numbers; Reset takes the files away."""
    page = browser.new_page()
    page.goto(base + "trmake.html")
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
    check(download(browser, page, "#saved a") == crlf_file(COPPER_ONLY_H),
          "the download is not the file trmake wrote")

    page.goto(base + "index.html?seed=9")
    page.wait_state("key")
    for keys in (("x",), ("r",), ("y", "Enter"), ("h", "Enter")):
        press_and_wait(page, *keys)
    check(re.fullmatch(r" +copper: +1,000 *", row(page, 3)) is not None,
          "letter H was not rolled from the saved file", page)
    for line, metal in enumerate(("silver", "electrum", "gold", "platinum"), start=4):
        check(re.fullmatch(r" +%s: +0 *" % metal, row(page, line)) is not None,
              "%s is not 0" % metal, page)
    check(row(page, 25)[69:73] == "DONE", "more than coins in the roll", page)

    page.evaluate("setTimeout(() => document.getElementById('reset').click())")
    browser.wait_event("Page.javascriptDialogOpening", page.session)
    page.send("Page.handleJavaScriptDialog", {"accept": True})
    wait_until(page, "document.querySelectorAll('#saved a').length === 0", "the reset")
    page.reload()
    page.wait_state("key")
    check(saved_links(page) == [], "the reset was not kept", page)


def download(browser, page, selector):
    """The bytes a click on the link saves, caught in a folder of the test's."""
    with tempfile.TemporaryDirectory() as folder:
        browser.send("Browser.setDownloadBehavior",
                     {"behavior": "allowAndName", "downloadPath": folder, "eventsEnabled": True})
        browser.drop_events()
        page.click(selector)
        begun = browser.wait_event("Browser.downloadWillBegin")
        browser.wait_event("Browser.downloadProgress",
                           match=lambda p: p["guid"] == begun["guid"] and p["state"] != "inProgress")
        with open(os.path.join(folder, begun["guid"]), "rb") as saved:
            return saved.read()


def upload(page, name, contents):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(contents)
        page.send("DOM.setFileInputFiles", {"files": [path], "nodeId": page.node_id("#upload")})
        wait_until(page, "document.getElementById('message').textContent === 'Saved %s.'" % name,
                   "the upload of " + name)


def roll_letter(page, letter):
    for keys in (("x",), ("r",), ("y", "Enter")):
        press_and_wait(page, *keys)
    page.press(letter, "Enter")


def malformed_upload(browser, base):
    """A file with a number that is none stops treasure with Runtime error
    106, and the sentence shows under the screen."""
    page = browser.new_page()
    page.goto(base + "index.html?seed=3")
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
    check('has "50%" on line 1, which is not a whole number from -32768 to 32767.' in stopped,
          "not the sentence of the terminal program: %r" % stopped, page)


def storage_unavailable(browser, base):
    """IndexedDB that never answers: both programs run, saving lasts for the
    page, and the bar says so."""
    page = browser.new_page()
    page.send("Page.addScriptToEvaluateOnNewDocument",
              {"source": "indexedDB.open = () => ({});"})
    page.goto(base + "trmake.html")
    page.wait_state("line")
    notice = page.text("#notice")
    check("storage is unavailable" in notice, "no notice in the bar: %r" % notice, page)
    press_and_wait(page, "trh.txt", "Enter")
    answer_lines(page, COPPER_ONLY_H, "ended")
    check(saved_links(page) == ["Download trh.txt"], "not saved in memory", page)

    page.goto(base + "index.html?seed=4")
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


def same_rolls(browser, base):
    """The page with ?seed=N shows, at every key wait, the screen that the
    terminal program shows with --seed N and the same keys; its log is the
    terminal program's --log."""
    treasure = os.environ.get("TREASURE", "")
    data = os.environ.get("DATA_DIR", "")
    check(os.access(treasure, os.X_OK) and os.path.isdir(data),
          "TREASURE must name the terminal program and DATA_DIR the shipped treasure types")
    page = browser.new_page()
    for seed, keys in ROLL_SESSIONS:
        terminal = None
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "treasure.log")
            try:
                terminal = TerminalProgram("cd %s && %s --seed %d --log %s" % (
                    shlex.quote(data), shlex.quote(treasure), seed, shlex.quote(log)))
                page.goto(base + "index.html?seed=%d" % seed)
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
                ours = download(browser, page, '#bar a[download="treasure.log"]')
            finally:
                if terminal:
                    terminal.close()
            with open(log, "rb") as file:
                theirs = file.read()
            check(theirs.count(b"\n=== ") + theirs.startswith(b"=== ") >= 1,
                  "seed %d: no roll in the terminal's log" % seed)
            check(without_dates(ours) == without_dates(theirs),
                  "seed %d: the logs differ\n--- page:\n%s\n--- terminal:\n%s" % (
                      seed, ours.decode(errors="replace"), theirs.decode(errors="replace")))


CASES = {
    "same_rolls": same_rolls,
    "session": whole_session,
    "trmake_file": trmake_file,
    "malformed_upload": malformed_upload,
    "storage_unavailable": storage_unavailable,
}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in CASES:
        sys.exit("usage: web_test.py %s" % "|".join(CASES))
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        sys.exit("ORV_SITE must name the built site (make web)")
    started = time.monotonic()
    with serve(SITE) as base, Browser() as browser:
        try:
            CASES[sys.argv[1]](browser, base)
        except (Failure, BrowserError) as error:
            print("FAIL: %s" % error, file=sys.stderr)
            sys.exit(1)
    print("PASS (%.1f s)" % (time.monotonic() - started))


if __name__ == "__main__":
    main()
