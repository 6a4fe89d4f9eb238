"""The browser edition's pages in three browser engines behind one small
interface, from Python's standard library alone.

    with serve(site_folder) as site, open_browser("webkit") as page:
        page.navigate(site.url + "index.html?seed=5")  # returns once loaded
        page.wait_state("key", "line")   # until #screen's data-state is one
        page.press("x", "Up", "Enter")   # names of KEYS; other text key by key
        page.rows()                      # the screen's 25 rows as text
        page.set_viewport(390, 844, touch=True)   # in CSS pixels
        page.tap("#screen"); page.tap(200, 300)   # a finger: element or point
        page.evaluate("orvPage.over")    # the script's last value; promises awaited

ENGINES (missing(engine) says what of one is not installed):
- chromium: headless, DevTools on a pipe. The viewport is the device metrics
  (with touch: a mobile viewport and touch emulation); a tap, touch events.
- webkit: WebKitGTK's MiniBrowser through WebKitWebDriver on an Xvfb of its
  own, in a window without toolbar whose size is the viewport; a window is
  334 px wide at least, so a narrower viewport is a frame of that size in
  such a window, the page driven inside it. A tap is dispatched in the page
  (the driver knows no touch).
- firefox: firefox-esr headless through Marionette, in a popup window sized so
  that its inner size is the viewport; a tap, W3C pointer actions of a touch.
touch=True changes Chromium alone: the other two are desktop builds, with no
touch events and (pointer: fine). Also: reload, state, text(selector),
click(selector), mouse_click(selector) (a real click, which moves the focus
as a user's does), insert_text (an on-screen keyboard's text), upload(selector,
path), download(selector) -> bytes, click_and_accept(selector) (a confirm),
screenshot() -> PNG, close. Chromium alone: send (DevTools), wait_event,
new_tab, close_tab. site.hold(name) keeps that file back while its block
lasts, site.inject(script) puts a script first in the pages served after (after
one that gathers the page's errors in window.orvErrors),
and serve(folder, port=site.port) serves the same origin again. Waits
are on states, with a deadline (WAIT_SECONDS); nothing sleeps.
"""

import base64
import contextlib
import fcntl
import functools
import glob
import http.server
import io
import json
import os
import queue
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

WAIT_SECONDS = float(os.environ.get("ORV_WAIT_SECONDS", "20"))
ENGINES = ("chromium", "webkit", "firefox")

# name: (what Input.dispatchKeyEvent needs, the W3C WebDriver key value)
KEYS = {
    "Enter": ({"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
              "\ue007"),
    "Backspace": ({"key": "Backspace", "code": "Backspace", "windowsVirtualKeyCode": 8},
                  "\ue003"),
    "Escape": ({"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27}, "\ue00c"),
    "Space": ({"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "}, " "),
    "Left": ({"key": "ArrowLeft", "code": "ArrowLeft", "windowsVirtualKeyCode": 37}, "\ue012"),
    "Up": ({"key": "ArrowUp", "code": "ArrowUp", "windowsVirtualKeyCode": 38}, "\ue013"),
    "Right": ({"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39},
              "\ue014"),
    "Down": ({"key": "ArrowDown", "code": "ArrowDown", "windowsVirtualKeyCode": 40}, "\ue015"),
    "F1": ({"key": "F1", "code": "F1", "windowsVirtualKeyCode": 112}, "\ue031"),
}


class BrowserError(Exception):
    pass


def _program(variable, *names):
    chosen = os.environ.get(variable)
    if chosen:
        return chosen if shutil.which(chosen) else None
    return next(filter(None, map(shutil.which, names)), None)


def _minibrowser():
    chosen = os.environ.get("ORV_MINIBROWSER")
    if chosen:
        return chosen if os.access(chosen, os.X_OK) else None
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    return found[-1] if found else None


def missing(engine):
    """What of that engine is not installed (a sentence), or None."""
    needs = {
        "chromium": [("chromium", _program("ORV_CHROMIUM", "chromium"))],
        "webkit": [("WebKitWebDriver (webkit2gtk-driver)",
                    _program("ORV_WEBKIT_DRIVER", "WebKitWebDriver")),
                   ("MiniBrowser (webkit2gtk-driver)", _minibrowser()),
                   ("Xvfb (xvfb)", _program("ORV_XVFB", "Xvfb"))],
        "firefox": [("firefox-esr", _program("ORV_FIREFOX", "firefox-esr", "firefox"))],
    }[engine]
    absent = [name for name, path in needs if not path]
    return "%s not installed" % ", ".join(absent) if absent else None


def open_browser(engine):
    return {"chromium": Chromium, "webkit": WebKit, "firefox": Firefox}[engine]()


# ---- the site ----

# First in every page served: what went wrong in it (an uncaught error, a
# rejection no one handled, a script or module that did not load), for the
# report of a failed test (window.orvErrors).
_ERROR_WATCH = """window.orvErrors = [];
addEventListener('error', (event) => orvErrors.push(event.message ||
  'not loaded: ' + ((event.target && (event.target.src || event.target.href)) || '?')), true);
addEventListener('unhandledrejection', (event) => orvErrors.push('rejected: ' +
  String(event.reason && (event.reason.stack || event.reason))));
"""


class _Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        if self.server.site.revalidate:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        site = self.server.site
        site.wait_if_held(self.path)
        if self.path.split("?")[0].endswith(".html"):
            try:
                with open(self.translate_path(self.path), "rb") as file:
                    page = file.read()
            except OSError:
                return super().send_head()
            script = _ERROR_WATCH + site.injected
            page = page.replace(b"<head>", b"<head><script>%s</script>" % script.encode(), 1)
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            return io.BytesIO(page)
        return super().send_head()


class _Server(http.server.ThreadingHTTPServer):
    # A page asks for some twenty files at once as it loads (its modules,
    # preloaded side by side): more than the 5 waiting connections the
    # server takes by default, on a machine too loaded to accept them
    # as fast.
    request_queue_size = 64

    def handle_error(self, request, client_address):
        # A page that goes away (a navigation, a reload, a closed tab) drops
        # its requests under way: nothing to report.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


class Site:
    """The site at url (http://127.0.0.1:<free port>/). With revalidate,
    every answer says no-cache, so that each load asks the server again (and
    can be held)."""

    def __init__(self, folder, revalidate=True, port=0):
        self.revalidate = revalidate
        self.injected = ""
        self._held = {}
        self._lock = threading.Lock()
        handler = functools.partial(_Handler, directory=folder)
        self._server = _Server(("127.0.0.1", port), handler)
        self._server.site = self
        self._server.daemon_threads = True
        self.port = self._server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    @contextlib.contextmanager
    def hold(self, name):
        """Requests for that file wait until the block ends (or WAIT_SECONDS
        pass); arrived is set once one came."""
        gate = {"arrived": threading.Event(), "release": threading.Event()}
        with self._lock:
            self._held[name] = gate
        try:
            yield gate["arrived"]
        finally:
            gate["release"].set()
            with self._lock:
                self._held.pop(name, None)

    def wait_if_held(self, path):
        with self._lock:
            gate = self._held.get(path.split("?")[0].lstrip("/"))
        if gate:
            gate["arrived"].set()
            gate["release"].wait(WAIT_SECONDS)

    def inject(self, script):
        """Pages served from now on run script before anything of their own."""
        self.injected = script

    def close(self):
        with self._lock:
            for gate in self._held.values():
                gate["release"].set()
        self._server.shutdown()
        self._server.server_close()


@contextlib.contextmanager
def serve(folder, revalidate=True, port=0):
    """The site for the block's life. The port of an earlier site is the
    same origin again, with the storage and service worker it left."""
    site = Site(folder, revalidate, port)
    try:
        yield site
    finally:
        site.close()


# ---- what every engine shares ----

# Resolves once the screen's data-state is one of the wanted ones, watching
# the attribute; rejects after the timeout.
_WAIT_STATE = """
new Promise((resolve, reject) => {
  const wanted = %s;
  const screen = document.getElementById('screen');
  if (!screen) { reject(new Error('no screen')); return; }
  const done = () => wanted.includes(screen.dataset.state);
  if (done()) { resolve(screen.dataset.state); return; }
  const timer = setTimeout(() => { watch.disconnect(); reject(new Error(
      'data-state is ' + screen.dataset.state + ', not ' + wanted.join(' or '))); }, %d);
  const watch = new MutationObserver(() => {
    if (done()) { watch.disconnect(); clearTimeout(timer); resolve(screen.dataset.state); }
  });
  watch.observe(screen, { attributes: true, attributeFilter: ['data-state'] });
})
"""

# The middle of an element, scrolled into the window first when it is not
# in sight (as far as it takes, as a user would).
_MIDDLE = """(() => {
  const element = document.querySelector(%s);
  if (!element) throw new Error('no element ' + %s);
  element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  const box = element.getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
})()"""

# The bytes a click on the link saves: taken in the page after the link's
# own listeners have run, and the download itself cancelled.
# A link whose bytes take a while to read (the page's log) clicks a link
# of its own to them once they are there: that is the click taken.
_DOWNLOAD = """new Promise((resolve, reject) => {
  const link = document.querySelector(%s);
  if (!link) { reject(new Error('no link ' + %s)); return; }
  const take = (event) => {
    const clicked = event.target.closest('a');
    if (!clicked || clicked.getAttribute('href') === '#') return;
    removeEventListener('click', take);
    event.preventDefault();
    fetch(clicked.href).then(answer => answer.arrayBuffer()).then(buffer => {
      let text = '';
      for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
      resolve(btoa(text));
    }, reject);
  };
  addEventListener('click', take);
  link.click();
})"""

# Resolves once the window's inner size is that one.
_SIZED = """new Promise((resolve, reject) => {
  const sized = () => innerWidth === %d && innerHeight === %d;
  if (sized()) { resolve(true); return; }
  const timer = setTimeout(() => { removeEventListener('resize', check);
    reject(new Error('the window is ' + innerWidth + 'x' + innerHeight)); }, %d);
  const check = () => { if (sized()) { removeEventListener('resize', check);
    clearTimeout(timer); resolve(true); } };
  addEventListener('resize', check);
})"""

# Errors that mean the document is going away or not there yet.
_GONE = ("no screen", "context", "Cannot find", "destroyed", "unload", "navigated")

# The page's scripts time their own waits: the drivers' limit lies beyond.
_TIMEOUTS = {"script": int(WAIT_SECONDS + 60) * 1000}


def _quoted(text):
    return json.dumps(text)


class Browser:
    """One page of one browser of its own: processes, profile and (for
    WebKit) an X server, all gone again after close()."""

    engine = ""

    def __init__(self):
        self._cleanup = contextlib.ExitStack()
        # What the browser and its helpers print, for the report of a
        # failure (printed()).
        self._output = tempfile.TemporaryFile()
        self._cleanup.callback(self._output.close)

    def printed(self, lines=40):
        """The last lines the browser printed (but Chromium's complaints
        that the machine has no D-Bus, at every start)."""
        try:
            self._output.seek(0)
            kept = [line for line in self._output.readlines() if b"dbus/" not in line]
            return b"".join(kept[-lines:]).decode(errors="replace")
        except (OSError, ValueError):
            return ""

    # -- what each engine implements --

    def evaluate(self, script, timeout=WAIT_SECONDS):
        """The value of the script's last expression, as JSON; a promise is
        awaited. Raises BrowserError if it throws."""
        raise NotImplementedError

    def navigate(self, url):
        raise NotImplementedError

    def reload(self):
        raise NotImplementedError

    def press(self, *keys):
        """Each key: a name of KEYS, or a string typed key by key."""
        raise NotImplementedError

    def insert_text(self, text):
        """Text as an on-screen keyboard types it into the focused field
        (an input event, no key events)."""
        self.evaluate("document.execCommand('insertText', false, %s)" % _quoted(text))

    def tap(self, target, y=None):
        """A finger's tap on the middle of the element that selector names,
        or at (target, y) in CSS pixels of the window."""
        raise NotImplementedError

    def set_viewport(self, width, height, touch=False):
        """The window shows width x height CSS pixels of page."""
        raise NotImplementedError

    def upload(self, selector, path):
        """The file input holds that file, as if chosen by the user."""
        raise NotImplementedError

    def click_and_accept(self, selector):
        """Clicks the element and accepts the dialog (confirm) it opens;
        returns its text."""
        raise NotImplementedError

    def screenshot(self):
        """The window's contents as PNG bytes."""
        raise NotImplementedError

    def mouse_click(self, selector):
        """A click of the mouse on the middle of that element, as a user's
        (the focus goes to it where the engine gives a clicked control the
        focus)."""
        raise NotImplementedError

    # -- the same in every engine --

    def download(self, selector):
        """The bytes a click on that link saves."""
        return base64.b64decode(self.evaluate(_DOWNLOAD % (_quoted(selector), _quoted(selector))))

    def middle(self, selector):
        return self.evaluate(_MIDDLE % (_quoted(selector), _quoted(selector)))

    def click(self, selector):
        self.evaluate("document.querySelector(%s).click()" % _quoted(selector))

    def wait_state(self, *states, timeout=WAIT_SECONDS):
        """Waits until data-state is one of states; also across a navigation,
        while the new document is not there yet."""
        deadline = time.monotonic() + timeout
        script = _WAIT_STATE % (json.dumps(list(states)), int(timeout * 1000))
        while True:
            try:
                return self.evaluate(script, timeout=timeout)
            except BrowserError as error:
                gone = any(word in str(error) for word in _GONE)
                if not gone or time.monotonic() > deadline:
                    raise BrowserError("waiting for %s: %s" % ("/".join(states), error))
                self._await_next_document(deadline)

    def _await_next_document(self, deadline):
        time.sleep(min(0.05, max(0, deadline - time.monotonic())))

    def state(self):
        return self.evaluate("document.getElementById('screen').dataset.state")

    def rows(self):
        return self.evaluate(
            "Array.from(document.querySelectorAll('#screen > .row'), r => r.textContent)")

    def text(self, selector):
        return self.evaluate("(document.querySelector(%s) || {}).textContent || ''"
                             % _quoted(selector))

    def close(self):
        self._cleanup.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def _start(command, output=subprocess.DEVNULL, **options):
    """The program in a process group of its own, which its helpers (a
    browser's content processes) join; what it prints goes to output."""
    return subprocess.Popen(command, start_new_session=True, stdin=subprocess.DEVNULL,
                            stdout=output, stderr=output, **options)


def _living_members(group):
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as file:
                stat = file.read()
        except OSError:
            continue
        state, _parent, process_group = stat[stat.rindex(")") + 2:].split()[:3]
        if int(process_group) == group and state not in "ZX":
            members.append(int(entry))
    return members


def _stop(process, seconds=10):
    """Asks the program and the rest of its process group to end, then
    makes them, and waits until they have."""
    for signal_number in (signal.SIGTERM, signal.SIGKILL):
        if process.poll() is None:
            process.send_signal(signal_number)
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal_number)
        deadline = time.monotonic() + seconds
        while (process.poll() is None or _living_members(process.pid)) and \
                time.monotonic() < deadline:
            time.sleep(0.02)
        if process.poll() is not None and not _living_members(process.pid):
            return


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def _poll(ready, what, process=None, timeout=WAIT_SECONDS):
    """Waits until ready() gives something true (and returns it), checking
    every 20 ms, failing if the process ends first."""
    deadline = time.monotonic() + timeout
    while True:
        value = ready()
        if value:
            return value
        if process is not None and process.poll() is not None:
            raise BrowserError("%s: the program ended (status %d)" % (what, process.returncode))
        if time.monotonic() > deadline:
            raise BrowserError("%s: not within %d s" % (what, timeout))
        time.sleep(0.02)


# ---- Chromium: the DevTools protocol on a pipe ----

def _above_nine(fd):
    """The same file on a descriptor above 9 (dash takes only one digit in
    a redirection, bash any), the first one closed."""
    moved = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return moved


class _DevTools:
    """One headless Chromium with a profile of its own, speaking DevTools
    on file descriptors 3 (commands) and 4 (answers, NUL-separated JSON)."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="orv-chromium-")
        self.output = tempfile.TemporaryFile()
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The browser's ends, moved above 9 so that they can be neither 3
        # nor 4 when the shell puts them there.
        to_browser_r, from_browser_w = (_above_nine(fd) for fd in (to_browser_r, from_browser_w))
        flags = [
            "--headless", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
            "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--no-default-browser-check",
            "about:blank",
        ]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self._process = _start(
            ["bash", "-c", 'exec "$0" "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w),
             _program("ORV_CHROMIUM", "chromium")] + flags,
            output=self.output, pass_fds=(to_browser_r, from_browser_w))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._closed = False
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition(self._lock)
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._answers[message["id"]] = message
                        self._answered.notify_all()
                else:
                    self.events.put(message)
        with self._lock:
            self._closed = True
            self._answered.notify_all()

    def send(self, method, params=None, session=None, timeout=WAIT_SECONDS):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._answers:
                left = deadline - time.monotonic()
                if left <= 0 or self._closed:
                    raise BrowserError("no answer to %s" % method)
                self._answered.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def wait_event(self, method, session=None, timeout=WAIT_SECONDS, match=None):
        """The next event of that method (events of others are dropped)."""
        return self.wait_first((method,), session, timeout, match)[1]

    def wait_first(self, methods, session=None, timeout=WAIT_SECONDS, match=None):
        """The next event of any of those methods, as (method, params);
        events of others are dropped."""
        deadline = time.monotonic() + timeout
        wanted = " or ".join(methods)
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no %s event" % wanted)
            try:
                event = self.events.get(timeout=left)
            except queue.Empty:
                raise BrowserError("no %s event" % wanted) from None
            if event.get("method") not in methods:
                continue
            if session and event.get("sessionId") != session:
                continue
            if match is None or match(event.get("params", {})):
                return event.get("method"), event.get("params", {})

    def drop_events(self):
        while True:
            try:
                self.events.get_nowait()
            except queue.Empty:
                return

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except BrowserError:
            pass
        with contextlib.suppress(subprocess.TimeoutExpired):
            self._process.wait(timeout=10)
        _stop(self._process)
        os.close(self._to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
        self.output.close()


class Chromium(Browser):
    """A tab of headless Chromium. Touch: Emulation.setTouchEmulationEnabled
    and Input.dispatchTouchEvent; the viewport: setDeviceMetricsOverride
    (mobile, with the page's viewport meta, when touch)."""

    engine = "chromium"

    def __init__(self, devtools=None):
        super().__init__()
        try:
            if devtools is None:
                devtools = _DevTools()
                self._cleanup.callback(devtools.close)
            self.devtools = devtools
            self._output = devtools.output
            target = devtools.send("Target.createTarget", {"url": "about:blank"})["targetId"]
            self.target = target
            self.session = devtools.send("Target.attachToTarget",
                                         {"targetId": target, "flatten": True})["sessionId"]
            self.send("Page.enable")
            self.send("Runtime.enable")
            self.set_viewport(1280, 800)
        except BaseException:
            self.close()
            raise

    def new_tab(self):
        """Another tab of the same browser (closed with it)."""
        return Chromium(self.devtools)

    def close_tab(self):
        """The tab closed, as by its user."""
        self.devtools.send("Target.closeTarget", {"targetId": self.target})

    def send(self, method, params=None, timeout=WAIT_SECONDS):
        return self.devtools.send(method, params, self.session, timeout)

    def wait_event(self, method, timeout=WAIT_SECONDS, match=None, any_session=False):
        return self.devtools.wait_event(method, None if any_session else self.session,
                                        timeout, match)

    def wait_first(self, *methods, timeout=WAIT_SECONDS):
        return self.devtools.wait_first(methods, self.session, timeout)

    def drop_events(self):
        self.devtools.drop_events()

    def set_viewport(self, width, height, touch=False):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        self.send("Emulation.setTouchEmulationEnabled",
                  {"enabled": touch, "maxTouchPoints": 1} if touch else {"enabled": False})

    def evaluate(self, script, timeout=WAIT_SECONDS):
        result = self.send("Runtime.evaluate",
                           {"expression": script, "returnByValue": True,
                            "awaitPromise": True}, timeout=timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("in the page: %s" % text)
        return result["result"].get("value")

    def navigate(self, url):
        self.drop_events()
        answer = self.send("Page.navigate", {"url": url})
        if answer.get("errorText"):
            raise BrowserError("%s: %s" % (url, answer["errorText"]))
        self.wait_event("Page.loadEventFired")

    def reload(self):
        self.drop_events()
        self.send("Page.reload", {"ignoreCache": False})
        self.wait_event("Page.loadEventFired")

    def _await_next_document(self, deadline):
        # The next document's context, or at most a moment, then again.
        try:
            self.wait_event("Runtime.executionContextCreated",
                            timeout=min(0.5, max(0.05, deadline - time.monotonic())))
        except BrowserError:
            pass

    def press(self, *keys):
        for key in keys:
            if key in KEYS:
                self._key(KEYS[key][0])
            else:
                for ch in key:
                    self._key({"key": ch, "text": ch})

    def _key(self, fields):
        self.send("Input.dispatchKeyEvent", dict(fields, type="keyDown"))
        up = {name: value for name, value in fields.items() if name != "text"}
        self.send("Input.dispatchKeyEvent", dict(up, type="keyUp"))

    def insert_text(self, text):
        self.send("Input.insertText", {"text": text})

    def tap(self, target, y=None):
        x, y = self.middle(target) if y is None else (target, y)
        self.send("Input.dispatchTouchEvent",
                  {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def mouse_click(self, selector):
        x, y = self.middle(selector)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "buttons": 1 if kind == "mousePressed" else 0,
                                                   "clickCount": 1})

    def node_id(self, selector):
        root = self.send("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        return self.send("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]

    def upload(self, selector, path):
        self.send("DOM.setFileInputFiles", {"files": [path], "nodeId": self.node_id(selector)})

    def click_and_accept(self, selector):
        self.drop_events()
        self.evaluate("setTimeout(() => document.querySelector(%s).click())" % _quoted(selector))
        dialog = self.wait_event("Page.javascriptDialogOpening")
        self.send("Page.handleJavaScriptDialog", {"accept": True})
        return dialog.get("message", "")

    def download(self, selector):
        """A real download, caught in a folder of the test's."""
        with tempfile.TemporaryDirectory() as folder:
            self.devtools.send("Browser.setDownloadBehavior",
                               {"behavior": "allowAndName", "downloadPath": folder,
                                "eventsEnabled": True})
            self.drop_events()
            self.click(selector)
            begun = self.wait_event("Browser.downloadWillBegin", any_session=True)
            self.wait_event("Browser.downloadProgress", any_session=True,
                            match=lambda p: p["guid"] == begun["guid"]
                            and p["state"] != "inProgress")
            with open(os.path.join(folder, begun["guid"]), "rb") as saved:
                return saved.read()

    def screenshot(self):
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])


# ---- WebKit and Firefox: the W3C WebDriver commands ----

class _WebDriver(Browser):
    """What WebKit's driver and Firefox's Marionette share: the W3C WebDriver
    commands, each sent by command(name, http method, path, parameters)."""

    def command(self, name, method, path, params=None, timeout=WAIT_SECONDS):
        raise NotImplementedError

    def evaluate(self, script, timeout=WAIT_SECONDS):
        # Run as a script of the page's own: its last expression's value.
        return self.command("WebDriver:ExecuteScript", "POST", "/execute/sync",
                            {"script": "return (0, eval)(arguments[0]);", "args": [script]},
                            timeout=timeout + 5)

    # The drivers answer once the new document is interactive, before its
    # module scripts have run (WebKitGTK's, under load): until its load
    # event, as Chromium's navigate waits, a key would find no listener.
    _LOADED = ("document.readyState === 'complete' || new Promise((resolve) => "
               "addEventListener('load', () => resolve(true), { once: true }))")

    def navigate(self, url):
        self.command("WebDriver:Navigate", "POST", "/url", {"url": url})
        self.evaluate(self._LOADED)

    def reload(self):
        self.command("WebDriver:Refresh", "POST", "/refresh", {})
        self.evaluate(self._LOADED)

    def press(self, *keys):
        values = []
        for key in keys:
            values += [KEYS[key][1]] if key in KEYS else list(key)
        actions = []
        for value in values:
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self._actions([{"type": "key", "id": "keyboard", "actions": actions}])

    def _actions(self, sources):
        self.command("WebDriver:PerformActions", "POST", "/actions", {"actions": sources})

    def mouse_click(self, selector):
        x, y = self.middle(selector)
        self._actions([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y),
                                     "origin": "viewport", "duration": 0},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}])

    def set_viewport(self, width, height, touch=False):
        # The window's own chrome (a toolbar, an address bar) is added to it.
        chrome_width, chrome_height = self.evaluate(
            "[outerWidth - innerWidth, outerHeight - innerHeight]")
        self.command("WebDriver:SetWindowRect", "POST", "/window/rect",
                     {"width": width + chrome_width, "height": height + chrome_height})
        try:
            self.evaluate(_SIZED % (width, height, 5000))
        except BrowserError as error:
            raise BrowserError("a viewport of %dx%d: %s" % (width, height, error)) from None

    def _element(self, selector):
        found = self.command("WebDriver:FindElement", "POST", "/element",
                             {"using": "css selector", "value": selector})
        return next(iter(found.values()))

    def upload(self, selector, path):
        element = self._element(selector)
        self.command("WebDriver:ElementSendKeys", "POST", "/element/%s/value" % element,
                     {"text": path, "value": list(path), "id": element})

    def click_and_accept(self, selector):
        self.evaluate("setTimeout(() => document.querySelector(%s).click())" % _quoted(selector))

        def dialog_text():
            try:
                return [self.command("WebDriver:GetAlertText", "GET", "/alert/text")]
            except BrowserError as error:
                if "no such alert" in str(error):
                    return None
                raise
        text = _poll(dialog_text, "a dialog")[0]
        self.command("WebDriver:AcceptAlert", "POST", "/alert/accept", {})
        return text

    def screenshot(self):
        # WebKit's picture is of the last frame drawn: two frames, then.
        self.evaluate("new Promise(done => requestAnimationFrame(() => "
                      "requestAnimationFrame(done)))")
        return base64.b64decode(self.command("WebDriver:TakeScreenshot", "GET", "/screenshot",
                                             {"full": False}))

    def _window_of_page_size(self):
        """Opens a window without toolbars (from about:blank) and makes it the
        one driven, closing the first."""
        first = self.command("WebDriver:GetWindowHandle", "GET", "/window")
        self.evaluate("window.open('about:blank', '_blank', "
                      "'noopener,popup,toolbar=no,location=no,menubar=no,width=1280,height=800')")
        handles = _poll(lambda: [h for h in self.command("WebDriver:GetWindowHandles", "GET",
                                                         "/window/handles") if h != first],
                        "a window without toolbars")
        self.command("WebDriver:CloseWindow", "DELETE", "/window")
        self.command("WebDriver:SwitchToWindow", "POST", "/window",
                     {"handle": handles[0], "name": handles[0]})


class WebKit(_WebDriver):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on an Xvfb of its own.
    The page is shown in a window opened without a toolbar, so the window's
    size is the viewport's. WebKitGTK's driver makes a mouse of a touch
    pointer, and its pages have no touch events: a tap is the events a
    touch browser gives (pointer events of pointerType "touch", then the
    mouse events and the click) dispatched in the page."""

    engine = "webkit"

    def __init__(self):
        super().__init__()
        try:
            self._work = tempfile.mkdtemp(prefix="orv-webkit-")
            self._cleanup.callback(shutil.rmtree, self._work, ignore_errors=True)
            display = self._start_xvfb()
            self._start_driver(display)
            self._session = None
            answer = self.command("", "POST", "/session", {"capabilities": {"alwaysMatch": {
                "browserName": "MiniBrowser", "timeouts": _TIMEOUTS,
                "webkitgtk:browserOptions": {
                    "binary": _minibrowser(),
                    "args": ["--automation", "--javascript-can-open-windows-automatically=true"],
                }}}})
            self._session = answer["sessionId"]
            self._cleanup.callback(self._end_session)
            self._window_of_page_size()
            self.set_viewport(1280, 800)
        except BaseException:
            self.close()
            raise

    # The narrowest window MiniBrowser makes.
    NARROWEST = 334
    _FRAME = "orv-viewport-frame"
    _ELEMENT = "element-6066-11e4-a52e-4f735466cecf"

    def set_viewport(self, width, height, touch=False):
        """Below NARROWEST pixels wide the page shows in a frame of that size,
        in a window as narrow as there is. A framed page resizes in place;
        a page that goes into the frame or leaves it is loaded anew."""
        framed = width < self.NARROWEST
        was = getattr(self, "_framed", None)
        if was and not framed:
            url = self.evaluate("location.href")
            self._framed = None
            super().navigate(url)
        if was and framed:
            self.command("", "POST", "/frame/parent", {})
        super().set_viewport(max(width, self.NARROWEST), height, touch)
        if framed and was:
            self.evaluate("Object.assign(document.getElementById(%s).style, "
                          "{ width: '%dpx', height: '%dpx' })" % (_quoted(self._FRAME), width, height))
            self._enter_frame()
        self._framed = (width, height) if framed else None
        if framed and not was:
            opened = self.evaluate("location.href")
            if opened != "about:blank":
                self.navigate(opened)

    def navigate(self, url):
        framed = getattr(self, "_framed", None)
        if not framed:
            super().navigate(url)
            return
        # The frame stands in a page of the site's own origin (its answer
        # to an address it does not have), so that the page in the frame
        # keeps its storage and service worker as a page of its own would.
        origin = "/".join(url.split("/")[:3])
        super().navigate(origin + "/" + self._FRAME)
        self.evaluate("""new Promise((resolve) => {
          document.documentElement.style.background = '#fff';
          document.body.style.margin = '0';
          const frame = document.createElement('iframe');
          frame.id = %s;
          Object.assign(frame.style, { border: '0', display: 'block', width: '%dpx',
                                       height: '%dpx' });
          frame.addEventListener('load', () => resolve(true), { once: true });
          frame.src = %s;
          document.body.replaceChildren(frame);
        })""" % (_quoted(self._FRAME), framed[0], framed[1], _quoted(url)))
        self._enter_frame()

    def reload(self):
        if getattr(self, "_framed", None):
            self.navigate(self.evaluate("location.href"))
        else:
            super().reload()

    def _enter_frame(self):
        self.command("", "POST", "/frame", {"id": {self._ELEMENT: self._element("#" + self._FRAME)}})

    def _start_xvfb(self):
        """An X server on the first free display; it names it when ready."""
        reader, writer = os.pipe()
        try:
            xvfb = _start([_program("ORV_XVFB", "Xvfb"), "-displayfd", str(writer), "-screen",
                           "0", "2560x1600x24", "-nolisten", "tcp"], pass_fds=(writer,))
            self._cleanup.callback(_stop, xvfb)
            os.close(writer)
            writer = None
            number = b""
            deadline = time.monotonic() + WAIT_SECONDS
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([reader], [], [], left)[0]:
                    raise BrowserError("Xvfb named no display")
                chunk = os.read(reader, 16)
                if not chunk:
                    raise BrowserError("Xvfb ended (status %s)" % xvfb.wait())
                number += chunk
            return ":" + number.decode().strip()
        finally:
            os.close(reader)
            if writer is not None:
                os.close(writer)

    def _start_driver(self, display):
        environment = dict(os.environ, DISPLAY=display, GDK_BACKEND="x11", NO_AT_BRIDGE="1",
                           XDG_CACHE_HOME=os.path.join(self._work, "cache"),
                           XDG_DATA_HOME=os.path.join(self._work, "data"),
                           XDG_CONFIG_HOME=os.path.join(self._work, "config"))
        environment.pop("WAYLAND_DISPLAY", None)
        # A port free a moment ago may be taken by then: another one, then.
        for _ in range(3):
            port = _free_port()
            # MiniBrowser and its helpers join the driver's process group.
            driver = _start([_program("ORV_WEBKIT_DRIVER", "WebKitWebDriver"),
                             "--port=%d" % port, "--host=127.0.0.1"], output=self._output,
                            env=environment)
            self._url = "http://127.0.0.1:%d" % port
            self._cleanup.callback(_stop, driver)
            try:
                _poll(lambda: self._driver_ready() and driver.poll() is None, "WebKitWebDriver",
                      driver)
                return
            except BrowserError:
                if driver.poll() is None:
                    raise  # it runs, but never answered
        raise BrowserError("WebKitWebDriver could not listen on a free port")

    def _driver_ready(self):
        try:
            with urllib.request.urlopen(self._url + "/status", timeout=1) as answer:
                return json.loads(answer.read())["value"].get("ready")
        except (OSError, ValueError):
            return False

    def _end_session(self):
        try:
            self.command("", "DELETE", "", timeout=10)
        except BrowserError:
            pass

    def command(self, name, method, path, params=None, timeout=WAIT_SECONDS):
        where = "%s %s" % (method, path or "/session")
        if path != "/session":
            path = "/session/%s%s" % (self._session, path)
        body = json.dumps(params).encode() if method == "POST" else None
        request = urllib.request.Request(self._url + path, data=body, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout + 5) as answer:
                return json.loads(answer.read())["value"]
        except urllib.error.HTTPError as error:
            try:
                value = json.loads(error.read())["value"]
                message = "%s: %s" % (value.get("error"), value.get("message"))
            except ValueError:
                message = str(error)
            raise BrowserError("%s: %s" % (where, message)) from None
        except OSError as error:
            raise BrowserError("%s: %s" % (where, error)) from None

    def tap(self, target, y=None):
        x, y = self.middle(target) if y is None else (target, y)
        self.evaluate("""((x, y) => {
          // Each event goes to what is at the point by then, as a browser's
          // do: the program may have repainted under the finger.
          const at = { bubbles: true, cancelable: true, composed: true, view: window,
                       clientX: x, clientY: y, screenX: x, screenY: y };
          const finger = Object.assign({ pointerId: 2, pointerType: 'touch', isPrimary: true,
                                         width: 1, height: 1 }, at);
          const send = (event) => {
            const target = document.elementFromPoint(x, y);
            if (!target) throw new Error('nothing at ' + x + ',' + y);
            target.dispatchEvent(event);
          };
          send(new PointerEvent('pointerdown',
                                Object.assign({ pressure: 0.5, buttons: 1 }, finger)));
          send(new PointerEvent('pointerup', finger));
          send(new MouseEvent('mousedown', Object.assign({ buttons: 1, detail: 1 }, at)));
          send(new MouseEvent('mouseup', Object.assign({ detail: 1 }, at)));
          send(new PointerEvent('click', Object.assign({ detail: 1 }, finger)));
        })(%r, %r)""" % (x, y))


class Firefox(_WebDriver):
    """firefox-esr, headless, through Marionette: length-prefixed JSON on
    127.0.0.1 (the port Firefox chose, which it writes into the profile).
    The page is shown in a popup window, whose address bar is added to the
    viewport's size. Touch: W3C pointer actions of pointerType "touch",
    which Firefox turns into touch and pointer events and a click."""

    engine = "firefox"

    PREFERENCES = {
        "marionette.port": 0,  # any free port, written to MarionetteActivePort
        "dom.disable_open_during_load": False,  # the popup window
        "browser.startup.page": 0,
        "browser.startup.homepage": "about:blank",
        "browser.newtabpage.enabled": False,
        # Scroll bars over the page, taking none of its width, as on a phone
        # (and in the other two engines here).
        "ui.useOverlayScrollbars": 1,
    }

    def __init__(self):
        super().__init__()
        try:
            self._profile = tempfile.mkdtemp(prefix="orv-firefox-")
            self._cleanup.callback(shutil.rmtree, self._profile, ignore_errors=True)
            with open(os.path.join(self._profile, "user.js"), "w") as file:
                for name, value in self.PREFERENCES.items():
                    file.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
            environment = dict(os.environ, MOZ_HEADLESS_WIDTH="2560", MOZ_HEADLESS_HEIGHT="1600")
            self._process = _start(
                [_program("ORV_FIREFOX", "firefox-esr", "firefox"), "--marionette", "--headless",
                 "--no-remote", "--profile", self._profile], output=self._output,
                env=environment)
            self._cleanup.callback(_stop, self._process)
            self._connect()
            self.command("WebDriver:NewSession", "", "",
                         {"capabilities": {"alwaysMatch": {"timeouts": _TIMEOUTS}}})
            self._cleanup.callback(self._quit)
            self._window_of_page_size()
            self.set_viewport(1280, 800)
        except BaseException:
            self.close()
            raise

    def _connect(self):
        port_file = os.path.join(self._profile, "MarionetteActivePort")

        def port():
            try:
                with open(port_file) as file:
                    return int(file.read().strip() or 0)
            except (OSError, ValueError):
                return 0
        self._socket = socket.create_connection(("127.0.0.1", _poll(port, "Marionette",
                                                                   self._process)))
        self._cleanup.callback(self._socket.close)
        self._reader = self._socket.makefile("rb")
        self._socket.settimeout(WAIT_SECONDS + 5)
        self._next_id = 0
        hello = self._receive()
        if hello.get("marionetteProtocol") != 3:
            raise BrowserError("Marionette speaks protocol %s" % hello.get("marionetteProtocol"))

    def _receive(self):
        length = b""
        while not length.endswith(b":"):
            byte = self._reader.read(1)
            if not byte:
                raise BrowserError("Marionette closed the connection")
            length += byte
        return json.loads(self._reader.read(int(length[:-1])))

    def _quit(self):
        try:
            self.command("Marionette:Quit", "", "", {"flags": ["eForceQuit"]}, timeout=10)
            self._process.wait(timeout=10)
        except (BrowserError, subprocess.TimeoutExpired):
            pass

    def command(self, name, method, path, params=None, timeout=WAIT_SECONDS):
        self._next_id += 1
        message = json.dumps([0, self._next_id, name, params or {}]).encode()
        try:
            self._socket.settimeout(timeout + 5)
            self._socket.sendall(b"%d:%s" % (len(message), message))
            while True:
                kind, ident, error, result = self._receive()
                if kind == 1 and ident == self._next_id:
                    break
        except OSError as error:
            raise BrowserError("%s: %s" % (name, error)) from None
        if error:
            raise BrowserError("%s: %s: %s" % (name, error.get("error"), error.get("message")))
        # Marionette wraps some answers in {"value": ...}, as the HTTP protocol does.
        if isinstance(result, dict) and list(result) == ["value"]:
            return result["value"]
        return result

    def tap(self, target, y=None):
        x, y = self.middle(target) if y is None else (target, y)
        self._actions([{"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                        "actions": [{"type": "pointerMove", "x": round(x), "y": round(y),
                                     "origin": "viewport", "duration": 0},
                                    {"type": "pointerDown", "button": 0},
                                    {"type": "pointerUp", "button": 0}]}])
