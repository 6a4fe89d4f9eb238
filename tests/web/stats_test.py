#!/usr/bin/env python3
"""The statistics page stats.html, in each engine of browser.py.

    stats_test.py CASE ENGINE     (stats_test.py --list shows them)

same_figures: for two letters and seeds, and for all, the page's figures
are, byte for byte, the JSON of the terminal program's treasure --stats
--json; the chart has a bar for each of the histogram's bins and its two
marks, and downloads as SVG; a referee's saved treasure type is used, and
a malformed one named as the terminal program names it.
responsive: the page answers input while the worker rolls, and Stop stops.

ORV_SITE names the built site; same_figures also needs TREASURE, the
terminal program, and DATA_DIR, the shipped treasure types.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import ENGINES  # noqa: E402
from web_test import check, crlf_file, run_from_command_line, upload, wait_until  # noqa: E402

SITE = os.environ.get("ORV_SITE", "")
TREASURE = os.environ.get("TREASURE", "")
DATA_DIR = os.environ.get("DATA_DIR", "")

# Copper always, one die of one side: 1,000 copper pieces (10 gp) a hoard.
COPPER_ONLY_H = ["100", "1", "1"] + ["0"] * 22


def body_state(page):
    return page.evaluate("document.body.dataset.state")


def wait_body_state(page, *states):
    wait_until(page, "%s.includes(document.body.dataset.state)" % json.dumps(list(states)),
               "the page's state " + "/".join(states))


def open_page(page, site, query=""):
    page.navigate(site.url + "stats.html" + query)
    wait_body_state(page, "ready")
    return page


def fill_form(page, letter, count, seed, options):
    page.evaluate("""(() => {
      const set = (id, value) => { document.getElementById(id).value = value; };
      set('letter', %s); set('count', %s); set('seed', %s);
      for (const [id, on] of Object.entries(%s)) document.getElementById(id).checked = on;
    })()""" % (json.dumps(letter), json.dumps(str(count)), json.dumps(str(seed)),
               json.dumps({name: name in options
                           for name in ("vary-size", "vary-purity", "high-level")})))


def roll(page, letter, count, seed, options=()):
    fill_form(page, letter, count, seed, options)
    page.click("#roll")
    wait_body_state(page, "done", "failed")
    check(body_state(page) == "done", "the run failed: " + page.text("#message"))
    return page.evaluate("window.orvStats.texts")


def native_stats(letter, count, seed, options, folder):
    flags = ["--" + option for option in options]
    result = subprocess.run(
        [TREASURE, "--stats", letter, "--count", str(count), "--seed", str(seed), "--json",
         "--dir", folder] + flags,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False, timeout=120)
    check(result.returncode == 0, "treasure --stats: %s" % result.stderr.decode())
    return result.stdout.decode().splitlines()


def gold_text(gp):
    copper = round(gp * 100)
    whole = "{:,}".format(copper // 100)
    return whole if copper % 100 == 0 else "%s.%02d" % (whole, copper % 100)


def check_chart(page, figures, what):
    bars = page.evaluate("""Array.from(document.querySelectorAll('#chart rect.bar'),
        bar => [Number(bar.dataset.lowGp), Number(bar.dataset.highGp), Number(bar.dataset.count)])""")
    expected = [[bar["low_gp"], bar["high_gp"], bar["count"]] for bar in figures["histogram"]]
    check(bars == expected, "%s: the chart's bars %r, not the histogram's %r"
          % (what, bars, expected))
    heights = page.evaluate(
        "Array.from(document.querySelectorAll('#chart rect.bar'), bar => Number(bar.getAttribute('height')))")
    tallest = max(range(len(expected)), key=lambda index: expected[index][2])
    check(heights[tallest] == max(heights) and heights[tallest] > 0,
          "%s: the tallest bar is not the fullest bin" % what)
    marks = page.evaluate(
        "Array.from(document.querySelectorAll('#chart line.mark'), mark => mark.classList[1])")
    wanted = ["mean"] + (["listed"] if figures["listed_average_gp"] is not None else [])
    check(marks == wanted, "%s: the chart's marks %r" % (what, marks))
    ticks = page.evaluate("Array.from(document.querySelectorAll('#chart .x-tick'), t => t.textContent)")
    check(len(ticks) >= 2 and ticks[0] == "0", "%s: the axis in gp %r" % (what, ticks))
    median = page.text('#figures tr[data-figure="median"] td:last-child')
    check(median == gold_text(figures["median_gp"]),
          "%s: the table's median %r, not %r" % (what, median, gold_text(figures["median_gp"])))


def same_figures(page, site):
    open_page(page, site)
    runs = [("h", 3000, 11, ("vary-size",)), ("a", 2500, 4000000000, ("high-level",)),
            ("all", 150, 5, ("vary-purity",))]
    for letter, count, seed, options in runs:
        what = "%s, seed %d" % (letter, seed)
        texts = roll(page, letter, count, seed, options)
        expected = native_stats(letter, count, seed, options, DATA_DIR)
        check(texts == [line + "\n" for line in expected],
              "%s: the page's figures differ from treasure --stats --json:\n%r\n%r"
              % (what, texts[:1], expected[:1]))
        figures = [json.loads(text) for text in texts]
        check_chart(page, figures[0], what)
        if letter == "all":
            rows = page.evaluate("document.querySelectorAll('#all-table tbody tr').length")
            check(rows == 22, "all: %d rows, not 22" % rows)
            page.click('#all-table tbody tr[data-index="7"] button')
            check(page.text("#letter-heading") == "Treasure type H", "all: no chart of H")
            check_chart(page, figures[7], "all, H")

    # One worker rolls the same figures as one per core.
    cores = page.evaluate("Math.min(navigator.hardwareConcurrency || 1, 8)")
    check(page.evaluate("window.orvStats.workers") == cores,
          "not one worker per core: %s" % page.evaluate("window.orvStats.workers"))
    svg = page.download("#download-chart").decode()
    open_page(page, site, "?workers=1")
    check(page.evaluate("window.orvStats.workers") == 1, "?workers=1 is not one worker")
    letter, count, seed, options = runs[0]
    check(roll(page, letter, count, seed, options) ==
          [line + "\n" for line in native_stats(letter, count, seed, options, DATA_DIR)],
          "one worker rolls other figures")
    check(svg.startswith("<svg") and 'xmlns="http://www.w3.org/2000/svg"' in svg,
          "the downloaded chart is no SVG: %r" % svg[:80])
    check(svg.count('class="bar') == len(figures[7]["histogram"]),
          "the downloaded chart lacks bars")

    # A treasure type saved on the treasure page comes before the shipped one.
    page.navigate(site.url + "index.html?seed=1")
    page.wait_state("key")
    upload(page, "trh.txt", crlf_file(COPPER_ONLY_H))
    open_page(page, site)
    check("Your saved trh.txt" in page.text("#message"), "the saved type is not named")
    texts = roll(page, "h", 1200, 3, ())
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "trh.txt"), "wb") as file:
            file.write(crlf_file(COPPER_ONLY_H))
        expected = native_stats("h", 1200, 3, (), folder)
    check(texts == [line + "\n" for line in expected], "the saved trh.txt was not used")
    check(json.loads(texts[0])["mean_gp"] == 10, "a hoard of the saved type is not 10 gp")

    # A malformed saved type is named as the terminal program names a file
    # of its current folder.
    page.navigate(site.url + "index.html?seed=1")
    page.wait_state("key")
    upload(page, "trh.txt", crlf_file(["50%"] + COPPER_ONLY_H[1:]))
    open_page(page, site)
    fill_form(page, "h", 1200, 3, ())
    page.click("#roll")
    wait_body_state(page, "failed")
    failure = page.text("#message")
    check('The treasure file trh.txt has "50%" on line 1' in failure and "/saved" not in failure,
          "the malformed saved type: %r" % failure)


def responsive(page, site):
    open_page(page, site)
    fill_form(page, "h", 100000000, 1, ())
    page.click("#roll")
    wait_until(page, "document.getElementById('progress').value > 0", "the progress")
    # Typing into the form and a frame of the page, while the worker rolls.
    page.evaluate("document.getElementById('seed').value = ''; document.getElementById('seed').focus()")
    page.press("4242")
    check(page.evaluate("document.getElementById('seed').value") == "4242",
          "the page did not take the keys while rolling")
    started = time.monotonic()
    page.evaluate("new Promise(resolve => requestAnimationFrame(() => resolve(true)))")
    check(time.monotonic() - started < 5, "no frame while rolling")
    before = page.evaluate("document.getElementById('progress').value")
    wait_until(page, "document.getElementById('progress').value > %r" % before,
               "more progress")
    check(body_state(page) == "rolling", "the run ended early")
    page.click("#stop")
    wait_body_state(page, "ready")
    check(page.evaluate("window.orvStats.texts.length") == 0, "figures after Stop")
    said = page.text("#message")
    check(said.startswith("Stopped the roll of 100,000,000 hoards of treasure type H after ")
          and ": no figures." in said, "Stop says %r" % said)
    check(page.evaluate("document.getElementById('progress-row').hidden"), "the bar after Stop")


PHONE_SIZES = [(320, 568), (375, 667), (390, 844), (844, 390), (568, 320)]
MIN_TARGET_PX = 44
MIN_LABEL_PX = 12


def on_a_phone(page, site):
    """At every phone size: the chart drawn for its width, each of its texts
    12 CSS px or more and within it, its amounts apart; the table of all
    letters within the window; nothing to scroll sideways; every control 44
    px tall or more. The page names the site's icon."""
    open_page(page, site)
    check(page.evaluate("""fetch(document.querySelector('link[rel="icon"]').href)
        .then((answer) => answer.ok && answer.headers.get('Content-Type') === 'image/png')"""),
          "stats.html names no icon of the site")
    for width, height in PHONE_SIZES:
        what = "%dx%d" % (width, height)
        page.set_viewport(width, height, touch=True)
        # Two workers are enough here: the page is the same on any number.
        open_page(page, site, "?workers=2")
        roll(page, "all", 120, 8, ())
        looks = page.evaluate("""(() => {
          const svg = document.querySelector('#chart svg');
          const box = svg.getBoundingClientRect();
          const scale = box.width / svg.viewBox.baseVal.width;
          const texts = Array.from(svg.querySelectorAll('text'), (text) => {
            const b = text.getBoundingClientRect();
            return { text: text.textContent, px: parseFloat(getComputedStyle(text).fontSize) * scale,
                     left: b.left, right: b.right, top: b.top, bottom: b.bottom,
                     tick: text.classList.contains('x-tick') };
          });
          const controls = Array.from(document.querySelectorAll(
              'button, select, input[type="text"], #form label, #bar a, #download-chart'),
            (control) => ({ name: control.id || control.textContent.trim().slice(0, 20),
                            height: control.getBoundingClientRect().height }));
          const table = document.getElementById('all-table').getBoundingClientRect();
          return { chart: { left: box.left, right: box.right, top: box.top, bottom: box.bottom },
                   texts, controls, tableRight: table.right, innerWidth,
                   pageWidth: document.documentElement.scrollWidth };
        })()""")
        chart = looks["chart"]
        small = [t for t in looks["texts"] if t["px"] < MIN_LABEL_PX - 0.01]
        check(not small, "%s: chart texts below %d px: %s" % (what, MIN_LABEL_PX, small))
        outside = [t for t in looks["texts"] if t["left"] < chart["left"] - 0.5
                   or t["right"] > chart["right"] + 0.5]
        check(not outside, "%s: chart texts outside the chart: %s" % (what, outside))
        ticks = sorted((t for t in looks["texts"] if t["tick"]), key=lambda t: t["left"])
        check(len(ticks) >= 2 and all(a["right"] <= b["left"] for a, b in zip(ticks, ticks[1:])),
              "%s: the amounts on the axis run into each other: %s" % (what, ticks))
        check(chart["right"] <= looks["innerWidth"] and looks["tableRight"] <= looks["innerWidth"]
              and looks["pageWidth"] <= looks["innerWidth"],
              "%s: the page runs out sideways: %s" % (what, {k: looks[k] for k in (
                  "chart", "tableRight", "pageWidth", "innerWidth")}))
        low = [c for c in looks["controls"] if c["height"] < MIN_TARGET_PX - 0.01]
        check(not low, "%s: controls under %d px tall: %s" % (what, MIN_TARGET_PX, low))


# name: (case, the engines it runs in)
CASES = {"same_figures": (same_figures, ENGINES), "responsive": (responsive, ENGINES),
         "on_a_phone": (on_a_phone, ENGINES)}


def main():
    run_from_command_line(CASES, "stats.html")


if __name__ == "__main__":
    main()
