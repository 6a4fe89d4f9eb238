#!/usr/bin/env python3
"""The browser edition on a phone: the reading view, the touch buttons and
what a screen reader is given, in each engine of browser.py.

    phone_test.py CASE ENGINE     (phone_test.py --list shows them)

ORV_SITE names the built site (build-web/site); touch_same_rolls also needs
TREASURE, the terminal program, and DATA_DIR, the shipped treasure types.
accessibility reads the DevTools protocol's own tree, so it runs in
Chromium alone.
"""

import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import ENGINES  # noqa: E402
from web_test import (COPPER_ONLY_H, TerminalProgram, check, fit_window,  # noqa: E402
                      run_from_command_line, saved_links, screen_fits, wait_until)

SITE = os.environ.get("ORV_SITE", "")

PHONE = (390, 844)
PHONE_SIDEWAYS = (844, 390)
DESKTOP = (1280, 800)
MIN_TARGET_PX = 44
MIN_FONT_PX = 16

# Letter A with seed 36: gems, jewelry and magic items, with a MORE inside
# one of the lists (the screen scrolls on instead of clearing).
SEED = 36
# The taps of a whole session: the title, help and back, a colour, a roll
# with the options refused and answered, the letter, every MORE and DONE,
# then Quit. None: tap Next until DONE.
EVERY_MORE = None
SESSION_TAPS = ["Start", "Help", "Menu", "Colour", "Roll", "No", "Yes", "No", "No", "Yes", "A",
                EVERY_MORE, "Menu", "Quit"]


def tap_and_wait(page, selector):
    """Taps, then waits until the program has taken the keys and waits
    again (or has ended)."""
    # Named through window throughout: a driver may run each script in a
    # scope of its own (Firefox's Marionette does).
    page.evaluate("""window.orvStateChanges = 0;
      if (window.orvStateWatch) window.orvStateWatch.disconnect();
      window.orvStateWatch = new MutationObserver(changes => {
        window.orvStateChanges += changes.length;
      });
      window.orvStateWatch.observe(document.getElementById('screen'),
                                   { attributes: true, attributeFilter: ['data-state'] });""")
    page.tap(selector)
    wait_until(page, "window.orvStateChanges > 0 && ['key', 'line', 'ended'].includes("
               "document.getElementById('screen').dataset.state)", "the program after a tap")
    return page.state()


def buttons(page):
    return page.evaluate("""Array.from(document.querySelectorAll('#touch button'), b => {
      const box = b.getBoundingClientRect();
      return { label: b.textContent, keys: b.dataset.keys === undefined ? null : b.dataset.keys,
               width: box.width, height: box.height,
               shown: getComputedStyle(document.getElementById('touch')).display !== 'none' };
    })""")


def tap_button(page, label):
    """Taps the button of that label; gives its keys."""
    labels = [b["label"] for b in buttons(page)]
    check(label in labels, "no button %r: %s" % (label, labels), page)
    keys = buttons(page)[labels.index(label)]["keys"]
    tap_and_wait(page, "#touch > button:nth-child(%d)" % (labels.index(label) + 1))
    return keys


def collapsed(text):
    return " ".join(text.split())


def reading_lines(page):
    return page.evaluate(
        "Array.from(document.querySelectorAll('#reading p'), p => p.textContent)")


# Screens told apart by their text, and what the page must say they wait for.
def expected_prompt(rows, program):
    if program == "trmake":
        return "name" if rows[0].startswith("Name of treasure file:") and \
            not any(row.strip() for row in rows[2:]) else "number"
    marker = rows[24][69:73]
    if marker in ("MORE", "DONE"):
        return marker.lower()
    if "Orvanta Treasure Calculator" in rows[9]:
        return "title"
    if rows[2].startswith("Choose..."):
        return "menu"
    if "Choose the treasure type:" in rows[23]:
        return "letter"
    return "yes-no"


def check_reading_view(page, program="treasure"):
    """The reading view shows every row that holds text, in order, nothing
    else; its type is large enough; nothing runs out sideways; the buttons
    are large enough for a finger and fit the screen's prompt."""
    rows = page.rows()
    wanted = [collapsed(row) for row in rows if row.strip()]
    shown = [collapsed(line) for line in reading_lines(page)]
    check(shown == wanted, "the reading view is not the screen's text:\n  %s\nnot\n  %s"
          % ("\n  ".join(shown), "\n  ".join(wanted)), page)
    looks = page.evaluate("""(() => {
      const reading = document.getElementById('reading');
      const fonts = Array.from(reading.querySelectorAll('span'),
                               s => parseFloat(getComputedStyle(s).fontSize));
      return { fonts: fonts, view: document.documentElement.dataset.view,
               screenShown: getComputedStyle(document.getElementById('screen')).display !== 'none',
               screenHidden: document.getElementById('screen').getAttribute('aria-hidden'),
               pageWidth: document.documentElement.scrollWidth, innerWidth: innerWidth,
               linesWider: Array.from(reading.querySelectorAll('p'))
                 .filter(p => p.scrollWidth > p.clientWidth + 0.5).length,
               prompt: document.getElementById('screen').dataset.prompt };
    })()""")
    check(looks["view"] == "reading" and not looks["screenShown"]
          and looks["screenHidden"] == "true",
          "not the reading view, with the screen hidden from all: %s" % looks, page)
    check(looks["fonts"] and min(looks["fonts"]) >= MIN_FONT_PX,
          "type of %s px in the reading view" % sorted(set(looks["fonts"])), page)
    check(looks["pageWidth"] <= looks["innerWidth"] and looks["linesWider"] == 0,
          "the page runs out sideways: %s" % looks, page)
    wanted_prompt = expected_prompt(rows, program)
    check(looks["prompt"] == wanted_prompt,
          "data-prompt %s on this screen, not %s" % (looks["prompt"], wanted_prompt), page)
    shown_buttons = buttons(page)
    check(shown_buttons and all(b["shown"] for b in shown_buttons), "no buttons shown", page)
    small = [b for b in shown_buttons if b["width"] < MIN_TARGET_PX or b["height"] < MIN_TARGET_PX]
    check(not small, "buttons smaller than %d px: %s" % (MIN_TARGET_PX, small), page)


def kept_lines_marked(page):
    """Marks the reading view's lines, to tell later which ones stayed."""
    page.evaluate("document.querySelectorAll('#reading p').forEach(p => p.dataset.testKept = '')")


def kept_lines(page):
    return page.evaluate(
        "Array.from(document.querySelectorAll('#reading p'), p => 'testKept' in p.dataset)")


def open_phone(page, url):
    page.set_viewport(*PHONE, touch=True)
    page.navigate(url)
    page.wait_state("key", "line")


def touch_session(page, site, terminal=None):
    """A whole session by taps alone on an upright phone, the reading view
    checked at every wait; with a terminal, its screens compared with the
    terminal program's at every wait."""
    open_phone(page, site.url + "index.html?seed=%d" % SEED)
    pauses_in_a_list = 0
    for label in SESSION_TAPS:
        for _ in range(40):
            if page.state() == "ended":
                break
            check_reading_view(page)
            if terminal:
                terminal.wait_rows([row.rstrip() for row in page.rows()], "before %s" % label)
            at_more = page.rows()[24][69:73] == "MORE"
            if label is EVERY_MORE and not at_more:
                break
            tapped = "Next" if label is EVERY_MORE else label
            kept_lines_marked(page)
            keys = tap_button(page, tapped)
            if terminal:
                for key in keys:
                    terminal.press({"\r": "Enter", "\b": "Backspace"}.get(key, key))
            kept = kept_lines(page)
            if at_more and kept and kept[0]:
                # The list went on: the lines still on the screen stayed, and
                # only the new ones were added for a screen reader to read.
                check(kept == sorted(kept, reverse=True), "new lines among kept ones", page)
                pauses_in_a_list += 1
            if label is not EVERY_MORE:
                break
    check(page.state() == "ended", "the session did not end with Quit", page)
    check(pauses_in_a_list > 0, "seed %d gave no MORE inside a list" % SEED, page)
    check("treasure has ended." in page.text("#ended"), "no end message", page)


def touch_same_rolls(page, site):
    treasure = os.environ.get("TREASURE", "")
    data = os.environ.get("DATA_DIR", "")
    check(os.access(treasure, os.X_OK) and os.path.isdir(data),
          "TREASURE must name the terminal program and DATA_DIR the shipped treasure types")
    terminal = TerminalProgram("cd %s && %s --seed %d" % (shlex.quote(data),
                                                          shlex.quote(treasure), SEED))
    try:
        touch_session(page, site, terminal)
    finally:
        terminal.close()


def view_of(page):
    return page.evaluate("""(() => {
      const shown = id => getComputedStyle(document.getElementById(id)).display !== 'none';
      return { view: document.documentElement.dataset.view, screen: shown('screen'),
               reading: shown('reading'), touch: shown('touch'), switch: shown('view-switch'),
               screenHidden: document.getElementById('screen').getAttribute('aria-hidden') };
    })()""")


def views(page, site):
    """The switch between the reading view and the screen, kept over a
    reload and for the phone held sideways; a desktop's screen, as it
    always was."""
    open_phone(page, site.url + "index.html?seed=5")
    check(view_of(page) == {"view": "reading", "screen": False, "reading": True, "touch": True,
                              "switch": True, "screenHidden": "true"},
          "an upright phone does not start in the reading view: %s" % view_of(page), page)
    title = page.evaluate("document.querySelector('#reading p span').className")
    check(title == " ".join(page.evaluate("""(() => {
      let left = 23;
      for (const span of document.querySelectorAll('#screen > .row')[9].children) {
        if (left < span.textContent.length) return span.className;
        left -= span.textContent.length;
      }
    })()""").split()), "the title's colours in the reading view: %s" % title, page)

    page.tap("#view-switch")
    wait_until(page, "document.documentElement.dataset.view === 'screen'", "the screen")
    check(view_of(page) == {"view": "screen", "screen": True, "reading": False, "touch": True,
                              "switch": True, "screenHidden": None},
          "the switch did not show the screen: %s" % view_of(page), page)
    check(page.evaluate("document.querySelector('meta[name=viewport]').content")
          .replace(" ", "") == "width=device-width,initial-scale=1", "the screen cannot be zoomed",
          page)
    page.reload()
    page.wait_state("key")
    check(view_of(page)["view"] == "screen", "the choice of the screen was not kept", page)
    # At the screen a tap on a button still types its keys.
    check(tap_button(page, "Start") == "\r" and page.rows()[2].startswith("Choose..."),
          "Start did not lead to the menu", page)

    # Sideways the choice holds: the screen, fitted with the buttons below.
    fit_window(page, *PHONE_SIDEWAYS, touch=True)
    check(view_of(page) == {"view": "screen", "screen": True, "reading": False, "touch": True,
                              "switch": True, "screenHidden": None},
          "sideways the choice of the screen does not hold: %s" % view_of(page), page)
    screen_fits(page, *PHONE_SIDEWAYS)
    page.tap("#view-switch")
    wait_until(page, "document.documentElement.dataset.view === 'reading'", "the reading view")
    check_reading_view(page)
    fit_window(page, *PHONE, touch=True)
    check(view_of(page)["view"] == "reading", "upright again the choice was lost", page)
    check_reading_view(page)
    page.reload()
    page.wait_state("key")
    check(view_of(page)["view"] == "reading", "the choice of the reading view was not kept",
          page)

    page.set_viewport(*DESKTOP)
    wait_until(page, "document.documentElement.dataset.view === 'screen'", "the desktop's screen")
    check(view_of(page) == {"view": "screen", "screen": True, "reading": False, "touch": False,
                              "switch": False, "screenHidden": None},
          "a desktop does not show the screen alone: %s" % view_of(page), page)
    screen_fits(page, *DESKTOP)


def trmake_touch(page, site):
    """trmake by taps: a file name of treasure's, then every answer on the
    number pad, Delete among them; the reading view follows each digit by
    changing its one line."""
    open_phone(page, site.url + "trmake.html")
    check_reading_view(page, "trmake")
    tap_button(page, "trh.txt")
    for number, answer in enumerate(COPPER_ONLY_H):
        check_reading_view(page, "trmake")
        if number == 0:
            # A digit typed and taken back: one line changes each time.
            for label in ("7", "Delete"):
                kept_lines_marked(page)
                tap_button(page, label)
                kept = kept_lines(page)
                check(kept.count(False) == 1, "a digit changed %d lines" % kept.count(False), page)
        for digit in answer:
            tap_button(page, digit)
        check(tap_button(page, "Enter") == "\r", "Enter is no carriage return", page)
    check(page.state() == "ended", "trmake did not end", page)
    check(saved_links(page) == ["Download trh.txt"], "bar: %s" % saved_links(page), page)


def accessibility_tree(page):
    nodes = page.send("Accessibility.getFullAXTree")["nodes"]
    return {node["nodeId"]: node for node in nodes}


def value(node, field):
    return (node.get(field) or {}).get("value", "")


def descendants(tree, node):
    found = []
    for child in node.get("childIds", []):
        if child in tree:
            found.append(tree[child])
            found.extend(descendants(tree, tree[child]))
    return found


def accessibility(page, site):
    """What a screen reader is given: the reading view, a live region, with
    the screen's lines; the screen itself left out; a name for every button
    and control."""
    open_phone(page, site.url + "index.html?seed=5")
    page.send("Accessibility.enable")
    for step in ("title", "menu"):
        tree = accessibility_tree(page)
        shown = [node for node in tree.values() if not node.get("ignored")]
        logs = [node for node in shown if value(node, "role") == "log"]
        check(len(logs) == 1 and value(logs[0], "name"), "no named log region: %s" % logs, page)
        live = {prop["name"]: prop["value"].get("value") for prop in logs[0].get("properties", [])}
        check(live.get("live") == "polite", "the reading view is not live: %s" % live, page)
        inside = descendants(tree, logs[0])
        texts = " ".join(value(node, "name") for node in inside
                         if value(node, "role") in ("StaticText", "InlineTextBox"))
        for line in reading_lines(page):
            check(collapsed(line) in collapsed(texts), "%s: %r is not read out" % (step, line),
                  page)
        inside_ids = {node["nodeId"] for node in inside}
        elsewhere = [node for node in shown if node["nodeId"] not in inside_ids
                     and value(node, "role") == "StaticText"
                     and collapsed(reading_lines(page)[0]) in collapsed(value(node, "name"))]
        check(not elsewhere, "%s: the screen's text is read outside the reading view" % step, page)
        controls = [node for node in shown if value(node, "role") in
                    ("button", "link", "textbox", "checkbox", "combobox", "slider")]
        unnamed = [node for node in controls if not value(node, "name").strip()]
        check(not unnamed, "%s: controls without a name: %s" % (step, unnamed), page)
        names = {value(node, "name") for node in controls if value(node, "role") == "button"}
        wanted = {"title": {"Start"}, "menu": {"Roll", "Colour", "Help", "Quit"}}[step]
        check(wanted <= names and "Show the 80×25 screen" in names,
              "%s: buttons %s" % (step, sorted(names)), page)
        if step == "title":
            tap_button(page, "Start")


# Every phone the page is laid out for, upright and sideways.
PHONE_SIZES = [(320, 568), (375, 667), (390, 844), (844, 390), (568, 320)]
MIN_CONTRAST = 4.5

# The contrast of each text of the reading view with its background, as
# WCAG reckons it; with probes, a line of each colour the program draws
# text in (1 to 15 on black, black on light grey) is added first.
_CONTRASTS = """(() => {
  const reading = document.getElementById('reading');
  const probe = document.createElement('p');
  if (%s) {
    const looks = [];
    for (let colour = 1; colour <= 15; ++colour) looks.push('fg' + colour + ' bg0');
    looks.push('fg0 bg7');
    for (const look of looks) {
      const span = document.createElement('span');
      span.className = look;
      span.textContent = look;
      probe.append(span);
    }
    reading.append(probe);
  }
  const channels = (text) => text.match(/[0-9.]+/g).map(Number);
  const luminance = ([r, g, b]) => [r, g, b].map((value) => {
    const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
  }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  const background = (node) => {
    for (let at = node; at; at = at.parentElement) {
      const colour = channels(getComputedStyle(at).backgroundColor);
      if (colour.length < 4 || colour[3] > 0) return colour.slice(0, 3);
    }
    return [0, 0, 0];
  };
  const found = Array.from(reading.querySelectorAll('span'), (span) => {
    const style = getComputedStyle(span);
    const text = luminance(channels(style.color).slice(0, 3));
    const behind = luminance(background(span));
    const ratio = (Math.max(text, behind) + 0.05) / (Math.min(text, behind) + 0.05);
    return { look: span.className, ratio: ratio, alpha: (channels(style.color)[3] ?? 1),
             animation: style.animationName };
  });
  probe.remove();
  return found;
})()"""


def check_contrast(page, probes=False):
    """Every text of the reading view at MIN_CONTRAST or more, steady."""
    found = page.evaluate(_CONTRASTS % ("true" if probes else "false"))
    low = [f for f in found if f["ratio"] < MIN_CONTRAST or f["alpha"] < 1
           or f["animation"] not in ("none", "")]
    check(found and not low, "texts of the reading view below %.1f:1 (or not steady): %s"
          % (MIN_CONTRAST, low), page)


def check_room(page):
    """The buttons and the reading view each in a room of their own inside
    the window; the last line can be brought into sight above the buttons,
    and where the lines fit the room the last one (the prompt, MORE) is in
    sight as they stand; nothing runs out sideways."""
    room = page.evaluate("""(() => {
      const box = (node) => { const b = node.getBoundingClientRect();
        return { top: b.top, bottom: b.bottom, left: b.left, right: b.right }; };
      const reading = document.getElementById('reading');
      const lines = reading.querySelectorAll('p');
      const last = lines[lines.length - 1];
      const shown = box(reading);
      const before = reading.scrollTop;
      const lastNow = box(last);
      reading.scrollTop = reading.scrollHeight;
      const lastAtEnd = box(last);
      reading.scrollTop = before;
      return { reading: shown, touch: box(document.getElementById('touch')),
               switch: box(document.getElementById('view-switch')),
               lastNow: lastNow, lastAtEnd: lastAtEnd,
               fits: reading.scrollHeight <= reading.clientHeight + 1,
               innerWidth: innerWidth, innerHeight: innerHeight,
               pageWidth: document.documentElement.scrollWidth };
    })()""")
    reading, touch = room["reading"], room["touch"]
    apart = touch["top"] >= reading["bottom"] - 0.5 or touch["left"] >= reading["right"] - 0.5
    check(apart, "the buttons cover the reading view: %s" % room, page)
    switch = room["switch"]
    check(switch["bottom"] <= touch["top"] + 0.5 or switch["bottom"] <= reading["top"] + 0.5,
          "the view switch is covered: %s" % room, page)
    check(reading["top"] >= -0.5 and touch["bottom"] <= room["innerHeight"] + 0.5
          and touch["right"] <= room["innerWidth"] + 0.5,
          "the reading view and the buttons are not within the window: %s" % room, page)
    check(room["lastAtEnd"]["bottom"] <= reading["bottom"] + 0.5,
          "the last line cannot be brought into sight: %s" % room, page)
    if room["fits"]:
        check(room["lastNow"]["top"] >= reading["top"] - 0.5
              and room["lastNow"]["bottom"] <= reading["bottom"] + 0.5,
              "the last line is out of sight although the lines fit: %s" % room, page)
    check(room["pageWidth"] <= room["innerWidth"], "the page runs out sideways: %s" % room, page)


def check_bar_targets(page):
    """Every control of the bar is 44 px tall or more for a finger."""
    small = page.evaluate("""Array.from(document.querySelectorAll(
        '#bar a, #bar button, #bar label, #bar summary'), (control) => {
      const style = getComputedStyle(control);
      const box = control.getBoundingClientRect();
      return { name: control.textContent.trim().slice(0, 30), height: box.height,
               shown: style.display !== 'none' && style.visibility === 'visible' &&
                      box.width > 0 };
    }).filter((control) => control.shown && control.height < %d)""" % MIN_TARGET_PX)
    check(not small, "controls of the bar under %d px tall: %s" % (MIN_TARGET_PX, small), page)


def keys_after_a_click(page):
    """A real click on the view switch, then a key: the program takes it
    (the switch has done its action and keeps no key). Back with another."""
    page.mouse_click("#view-switch")
    wait_until(page, "document.documentElement.dataset.view === 'screen'", "the screen")
    before = page.rows()
    check(tap_free_press(page, "h") and page.rows()[0].startswith(" " * 23 + "HH"),
          "after a click on the switch the key did not reach the program", page)
    page.mouse_click("#view-switch")
    wait_until(page, "document.documentElement.dataset.view === 'reading'", "the reading view")
    tap_free_press(page, "Space")
    check(page.rows() == before, "not back at the menu", page)


def tap_free_press(page, key):
    page.press(key)
    page.wait_state("key", "line")
    return True


def phone_sizes(page, site):
    """At every phone size, upright and sideways, on a first visit: the
    reading view with buttons that never cover a line, every text at 4.5:1
    or more, nothing to scroll sideways, through a roll with MORE inside a
    list; the bar's controls 44 px tall; keys after a click reach the
    program; the 80x25 screen, when chosen, fits the width with every
    column."""
    for number, (width, height) in enumerate(PHONE_SIZES):
        page.set_viewport(width, height, touch=True)
        page.navigate(site.url + "index.html?seed=%d" % SEED)
        page.evaluate("localStorage.removeItem('orv-view')")
        page.reload()
        page.wait_state("key")
        what = "%dx%d" % (width, height)
        check(view_of(page)["view"] == "reading", "%s does not start in the reading view" % what,
              page)
        check_room(page)
        check_contrast(page, probes=number == 0)
        check_bar_targets(page)
        tap_button(page, "Start")
        check_room(page)
        check_contrast(page)
        keys_after_a_click(page)
        for label in ("Roll", "Yes", "A"):
            tap_button(page, label)
            check_room(page)
            check_contrast(page)
        for _ in range(40):
            check_room(page)
            check_contrast(page)
            if page.rows()[24][69:73] == "DONE":
                break
            tap_button(page, "Next")
        check(page.rows()[24][69:73] == "DONE", "%s: no DONE" % what, page)
        page.tap("#view-switch")
        wait_until(page, "document.documentElement.dataset.view === 'screen'", "the screen")
        screen_fits(page, width, height)


# name: (case, the engines it runs in)
CASES = {
    "touch_session": (touch_session, ENGINES),
    "touch_same_rolls": (touch_same_rolls, ENGINES),
    "views": (views, ENGINES),
    "trmake_touch": (trmake_touch, ENGINES),
    "accessibility": (accessibility, ("chromium",)),
    "phone_sizes": (phone_sizes, ENGINES),
}


def main():
    run_from_command_line(CASES)


if __name__ == "__main__":
    main()
