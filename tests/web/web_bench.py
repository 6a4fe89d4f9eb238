#!/usr/bin/env python3
"""The browser edition's size and speed against its targets.

    web_bench.py SITE

- the gzipped WebAssembly, script and style of each page;
- the first paint of the title after a navigation, with a warm browser:
  from the navigation's start to the first animation frame after the rows
  were filled with the title (the program's first paint);
- from a key event to the rows updated in the page: the page notes when a
  key came and when the program, having taken it, stood painted at its next
  wait (orvPage.stats);
- the statistics page's run of 1,000,000 hoards of H on one worker, on four
  and on one per core (at most 8): the speed-up of four over one.

Exit status 1 when a target is missed, 0 otherwise; timings depend on the
machine and its load, so `make web-bench` reports a miss and goes on.
"""

import gzip
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, serve  # noqa: E402

FIRST_PAINT_TARGET_MS = 40
KEY_TARGET_MS = 2
NAVIGATIONS = 15
STATS_HOARDS = 1000000
STATS_SPEED_UP_TARGET = 2.5

# A page's files and its target in bytes, gzipped.
PAGES = {
    "index.html": (["treasure.wasm", "treasure.js", "web.css"], 150 * 1000),
    "trmake.html": (["trmake.wasm", "trmake.js", "web.css"], 250 * 1000),
}

# Keys of a session from the menu: colour changes (the whole menu redrawn),
# help, and rolls of several letters paged to DONE.
ROLL = ["r", "y", "Enter"]


def gzipped_size(path):
    with open(path, "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=9))


def page_modules(site, page):
    """The page's own script: the ES module its HTML starts and every module
    that imports as it loads. A module imported only when it is needed
    (import()), and a page's modules that this one never imports, are not
    part of what its every visit loads."""
    with open(os.path.join(site, page)) as file:
        waiting = re.findall(r'<script type="module" src="([^"]+)"', file.read())
    found = set()
    while waiting:
        name = waiting.pop()
        if name in found:
            continue
        found.add(name)
        with open(os.path.join(site, name)) as file:
            script = file.read()
        for imported in re.findall(r"""^(?:import\s+(?:[\w*{}\s,]+?\s+from\s+)?|"""
                                   r"""export\s+(?:\*|\{[^}]*\})\s+from\s+)['"]([^'"]+)['"]""",
                                   script, re.MULTILINE):
            waiting.append(os.path.normpath(os.path.join(os.path.dirname(name), imported)))
    return sorted(found)


def sizes(site):
    missed = False
    for page, (program_files, target) in PAGES.items():
        files = program_files + page_modules(site, page)
        total = sum(gzipped_size(os.path.join(site, name)) for name in files)
        parts = ", ".join("%s %.1f" % (name, gzipped_size(os.path.join(site, name)) / 1000)
                          for name in files)
        ok = total <= target
        missed |= not ok
        print("size %-12s %6.1f kB gzipped (%s) target %d kB: %s" % (
            page, total / 1000, parts, target // 1000, "met" if ok else "MISSED"))
    return missed


def first_paint(page, base):
    page.navigate(base + "index.html?seed=1")  # warms the cache and the compiled module
    page.wait_state("key")
    rows_at, frames_at = [], []
    for _ in range(NAVIGATIONS):
        page.navigate(base + "index.html?seed=1")
        page.wait_state("key")
        stats = page.evaluate("""new Promise(resolve => requestAnimationFrame(() =>
            requestAnimationFrame(() => resolve(orvPage.stats))))""")
        rows_at.append(stats["firstRowsAt"])
        frames_at.append(stats["firstFrameAt"])
    median = statistics.median(frames_at)
    ok = median <= FIRST_PAINT_TARGET_MS
    print("first paint of the title: median %.0f ms (range %.0f-%.0f; rows filled at %.0f ms) "
          "over %d warm navigations, target %d ms: %s" % (
              median, min(frames_at), max(frames_at), statistics.median(rows_at), NAVIGATIONS,
              FIRST_PAINT_TARGET_MS, "met" if ok else "MISSED"))
    return not ok


def session_keys(page):
    keys = ["x"] + ["c"] * 30 + ["h", "Space"]
    for letter in "ahmouv":
        keys += ROLL + [letter, "Enter"] + ["Space"] * 12
    return keys


def key_to_rows(page, base):
    page.navigate(base + "index.html?seed=7")
    page.wait_state("key")
    page.evaluate("orvPage.stats.keyToRows = []")
    pressed = 0
    for key in session_keys(page):
        if page.rows()[2].startswith("Choose...") and key == "Space":
            continue  # the roll is over: the rest of its pauses are not needed
        page.press(key)
        page.wait_state("key", "line")
        pressed += 1
    times = sorted(page.evaluate("orvPage.stats.keyToRows"))
    median = statistics.median(times)
    p95 = times[int(0.95 * (len(times) - 1))]
    ok = median <= KEY_TARGET_MS
    print("key to rows updated: median %.2f ms, 95th percentile %.2f ms, most %.2f ms over %d "
          "keys, target %d ms: %s" % (median, p95, times[-1], len(times), KEY_TARGET_MS,
                                      "met" if ok else "MISSED"))
    return not ok


def stats_run_ms(page, base, workers):
    query = "?workers=%d" % workers if workers else ""
    page.navigate(base + "stats.html" + query)
    page.evaluate(_BODY_STATE % "ready")
    page.evaluate("(() => { const set = (id, value) => { document.getElementById(id).value = value; };"
                  " set('letter', 'h'); set('count', '%d'); set('seed', '1'); })()" % STATS_HOARDS)
    page.evaluate("document.getElementById('roll').click()")
    page.evaluate(_BODY_STATE % "done", timeout=600)
    return page.evaluate("[window.orvStats.runMs, window.orvStats.workers]")


# Resolves once the statistics page's body[data-state] is that one.
_BODY_STATE = """new Promise((resolve) => {
  const done = () => document.body.dataset.state === '%s';
  if (done()) { resolve(true); return; }
  new MutationObserver((changes, watch) => {
    if (done()) { watch.disconnect(); resolve(true); }
  }).observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
})"""


def stats_speed_up(page, base):
    one, _ = stats_run_ms(page, base, 1)
    four, _ = stats_run_ms(page, base, 4)
    every, cores = stats_run_ms(page, base, 0)
    speed_up = one / four
    ok = speed_up >= STATS_SPEED_UP_TARGET
    print("stats.html, %s hoards of H: %.1f s on 1 worker, %.1f s on 4 (%.1f times as fast), "
          "%.1f s on %d (one per core, %.1f times); target %.1f times with 4: %s" % (
              "{:,}".format(STATS_HOARDS), one / 1000, four / 1000, speed_up, every / 1000, cores,
              one / every, STATS_SPEED_UP_TARGET, "met" if ok else "MISSED"))
    return not ok


def main():
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        sys.exit("usage: web_bench.py SITE (the built site, e.g. build-web/site)")
    site = sys.argv[1]
    missed = sizes(site)
    # As a static host would serve it: the browser's cache is used.
    with serve(site, revalidate=False) as served, Chromium() as page:
        missed |= first_paint(page, served.url)
        missed |= key_to_rows(page, served.url)
        missed |= stats_speed_up(page, served.url)
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
