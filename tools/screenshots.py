#!/usr/bin/env python3
"""The pictures of the README, made from the real programs.

    tools/screenshots.py TREASURE SITE OUT_DIR

TREASURE is the terminal program, SITE the built browser edition
(build-web/site); the PNG files go into OUT_DIR (docs/images). `make
screenshots` runs it. The screens are rolled with fixed seeds on the
shipped treasure types (the data/ folder beside this script), so a picture
changes only when a screen does.

- menu.png, types.png, hoard.png (the coins and gems), magic.png (the
  magic items of the same hoard): treasure in an 80x25 tmux pane of a
  private server; each screen, captured with its colours, is drawn as the
  80x25 cells in the PC's 16 colours with the DejaVu Sans Mono font, in
  headless Chromium (the browser tests' driver, tests/web/browser.py).
- phone.png: the browser edition's reading view on a phone held upright
  (390x844 CSS pixels, touch), at the same hoard.

Every wait is on what the screen or the page shows, with a deadline.
"""

import base64
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "web"))
from browser import Chromium, serve  # noqa: E402

# A hoard of H with gems below the coins, then jewelry and magic items.
SEED = 336
LETTER = "h"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
WAIT_SECONDS = 20

# The PC's 16 colours, as the browser edition shows them (web.css), in the
# terminal's order: ANSI 1 is red where the PC's 1 is blue.
ANSI_RGB = ["#000", "#a00", "#0a0", "#a50", "#00a", "#a0a", "#0aa", "#aaa",
            "#555", "#f55", "#5f5", "#ff5", "#55f", "#f5f", "#5ff", "#fff"]
DEFAULT_FG, DEFAULT_BG = 7, 0
COLUMNS, ROWS = 80, 25
SGR = re.compile(r"\x1b\[([0-9;]*)m")


class Pane:
    """treasure in an 80x25 pane of a tmux server of its own."""

    def __init__(self, treasure, folder):
        self.socket = "orv-shots-%d" % os.getpid()
        self.conf = os.path.join(folder, "tmux.conf")
        with open(self.conf, "w") as conf:
            conf.write("set -g status off\nset -g default-terminal tmux-256color\n")
        self._tmux("new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS),
                   "cd %s && exec %s --seed %d" % (folder, treasure, SEED))

    def _tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", self.conf] + list(args),
                              check=True, capture_output=True, text=True).stdout

    def send(self, *keys):
        self._tmux("send-keys", *keys)

    def text(self):
        return self._tmux("capture-pane", "-p")

    def wait_for(self, text):
        deadline = time.monotonic() + WAIT_SECONDS
        while text not in self.text():
            if time.monotonic() > deadline:
                raise SystemExit("screenshots: no %r on the screen:\n%s" % (text, self.text()))
            time.sleep(0.05)

    def wait_for_row(self, index, test):
        deadline = time.monotonic() + WAIT_SECONDS
        while not test(self.text().split("\n")[index]):
            if time.monotonic() > deadline:
                raise SystemExit("screenshots: row %d not as expected:\n%s"
                                 % (index + 1, self.text()))
            time.sleep(0.05)

    def cells(self):
        """The 25 rows of 80 cells: (character, foreground, background)."""
        captured = self._tmux("capture-pane", "-p", "-e", "-N").split("\n")[:ROWS]
        x, y, shown = self._tmux("display-message", "-p",
                                 "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        cursor = (int(x), int(y)) if shown == "1" else None
        # An escape holds until the next one, across the ends of lines.
        state = [DEFAULT_FG, DEFAULT_BG, False, False]
        return [parse_row(line, state)
                for line in captured + [""] * (ROWS - len(captured))], cursor

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def parse_row(line, state):
    """One captured line, its escapes of colour applied, as 80 cells; state
    (foreground, background, bold, reverse) goes on to the next line."""
    cells = []
    fg, bg, bold, reverse = state
    position = 0
    for match in list(SGR.finditer(line)) + [None]:
        end = match.start() if match else len(line)
        for ch in line[position:end]:
            shown_fg = fg + 8 if bold and fg < 8 else fg
            cells.append((ch, bg, shown_fg) if reverse else (ch, shown_fg, bg))
        if not match:
            break
        position = match.end()
        codes = [int(code) if code else 0 for code in match.group(1).split(";")]
        while codes:
            code = codes.pop(0)
            if code == 0:
                fg, bg, bold, reverse = DEFAULT_FG, DEFAULT_BG, False, False
            elif code == 1:
                bold = True
            elif code == 22:
                bold = False
            elif code == 7:
                reverse = True
            elif code == 27:
                reverse = False
            elif 30 <= code <= 37:
                fg = code - 30
            elif 90 <= code <= 97:
                fg = code - 90 + 8
            elif code == 39:
                fg = DEFAULT_FG
            elif 40 <= code <= 47:
                bg = code - 40
            elif 100 <= code <= 107:
                bg = code - 100 + 8
            elif code == 49:
                bg = DEFAULT_BG
            elif code in (38, 48) and len(codes) >= 2 and codes[0] == 5:
                colour = codes[1] if codes[1] < 16 else DEFAULT_FG
                codes = codes[2:]
                if code == 38:
                    fg = colour
                else:
                    bg = colour
    state[:] = [fg, bg, bold, reverse]
    cells = cells[:COLUMNS]
    return cells + [(" ", DEFAULT_FG, DEFAULT_BG)] * (COLUMNS - len(cells))


def screen_page(cells, cursor):
    """An HTML page of the cells: a row a line, a span a run of one colour."""
    rows = []
    for y, row in enumerate(cells):
        runs, run, colours = [], "", None
        for x, (ch, fg, bg) in enumerate(row):
            mark = cursor == (x, y)
            if (fg, bg, mark) != colours and run:
                runs.append((colours, run))
                run = ""
            colours = (fg, bg, mark)
            run += ch
        runs.append((colours, run))
        rows.append("".join(
            '<span style="color:%s;background:%s"%s>%s</span>'
            % (ANSI_RGB[fg], ANSI_RGB[bg], ' class="cursor"' if mark else "", html.escape(text))
            for (fg, bg, mark), text in runs))
    return """<!doctype html><meta charset="utf-8"><style>
@font-face { font-family: "PC"; src: url("file://%s"); }
html, body { margin: 0; background: #000; }
pre { display: inline-block; margin: 0; padding: 12px 14px; font: 16px/1.25 "PC", monospace; }
.cursor { text-decoration: underline 2px; text-underline-offset: 3px; }
</style><pre id="screen">%s</pre>""" % (FONT, "\n".join(rows))


def picture_of(page, folder, cells, cursor):
    path = os.path.join(folder, "screen.html")
    with open(path, "w", encoding="utf-8") as out:
        out.write(screen_page(cells, cursor))
    page.navigate("file://" + path)
    page.evaluate("document.fonts.ready.then(() => document.fonts.check('16px PC'))")
    box = page.evaluate("(() => { const b = document.getElementById('screen')"
                        ".getBoundingClientRect(); return [b.width, b.height]; })()")

    shot = page.send("Page.captureScreenshot", {
        "format": "png",
        "clip": {"x": 0, "y": 0, "width": box[0], "height": box[1], "scale": 1}})
    return base64.b64decode(shot["data"])


def terminal_pictures(treasure, page, folder):
    """menu.png, types.png, hoard.png and magic.png from the terminal program."""
    for name in os.listdir(os.path.join(SOURCE, "data")):
        if re.fullmatch(r"tr[a-v]\.txt", name):
            shutil.copy(os.path.join(SOURCE, "data", name), folder)
    pane = Pane(os.path.abspath(treasure), folder)
    pictures = {}
    try:
        pane.wait_for("Orvanta Treasure Calculator")
        pane.send("x")
        pane.wait_for("(R)oll Treasures/Display")
        pictures["menu.png"] = picture_of(page, folder, *pane.cells())
        pane.send("r")
        pane.wait_for("Are all options satisfactory?")
        pane.send("y", "Enter")
        pane.wait_for("Choose the treasure type:")
        pane.send(LETTER)
        pane.wait_for_row(ROWS - 2, lambda row: row.rstrip().endswith(LETTER))
        pictures["types.png"] = picture_of(page, folder, *pane.cells())
        pane.send("Enter")
        pane.wait_for("MORE")
        pictures["hoard.png"] = picture_of(page, folder, *pane.cells())
        pane.send("Space")
        pane.wait_for("Jewelry")
        pane.wait_for_row(ROWS - 1, lambda row: "MORE" in row)
        pane.send("Space")
        pane.wait_for("Magical Treasures")
        pane.wait_for_row(ROWS - 1, lambda row: "DONE" in row)
        pictures["magic.png"] = picture_of(page, folder, *pane.cells())
    finally:
        pane.close()
    return pictures


WAIT_PROMPT = """new Promise((done, failed) => {
  const screen = document.getElementById('screen');
  const there = () => screen.dataset.prompt === %r
    && ['key', 'line'].includes(screen.dataset.state);
  if (there()) return done(true);
  const watch = new MutationObserver(() => { if (there()) { watch.disconnect(); done(true); } });
  watch.observe(screen, { attributes: true });
  setTimeout(() => { watch.disconnect(); failed(new Error('no prompt %s')); }, %d);
})"""


def phone_picture(site_folder, page):
    """phone.png: the reading view at the first screen of the same hoard."""
    with serve(site_folder) as site:
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        page.navigate(site.url + "index.html?seed=%d" % SEED)
        for keys, prompt in ((None, "title"), (["x"], "menu"), (["r"], "yes-no"),
                             (["y", "Enter"], "letter"), ([LETTER, "Enter"], "more")):
            if keys:
                page.press(*keys)
            page.evaluate(WAIT_PROMPT % (prompt, prompt, WAIT_SECONDS * 1000))
        page.evaluate("document.fonts.ready.then(() => true)")
        return page.screenshot()


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: tools/screenshots.py TREASURE SITE OUT_DIR")
    treasure, site_folder, out_dir = sys.argv[1:]
    for path in (treasure, os.path.join(site_folder, "index.html"), FONT):
        if not os.path.exists(path):
            raise SystemExit("screenshots: %s is not there (make build web)" % path)
    os.makedirs(out_dir, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="orv-shots-")
    try:
        with Chromium() as page:
            pictures = terminal_pictures(treasure, page, folder)
            pictures["phone.png"] = phone_picture(site_folder, page)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for name, png in sorted(pictures.items()):
        with open(os.path.join(out_dir, name), "wb") as out:
            out.write(png)
        print("screenshots: %s (%d bytes)" % (os.path.join(out_dir, name), len(png)))


if __name__ == "__main__":
    main()
