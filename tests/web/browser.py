"""Debian's headless Chromium, driven over the DevTools protocol on a pipe
(file descriptors 3 and 4, NUL-separated JSON), and the site served from a
private HTTP server on 127.0.0.1. Only Python's standard library.

Every wait here waits on something the page or the browser reports, with a
timeout; nothing sleeps.
"""

import contextlib
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

CHROMIUM = os.environ.get("ORV_CHROMIUM", "chromium")
WAIT_SECONDS = float(os.environ.get("ORV_WAIT_SECONDS", "20"))

# What Input.dispatchKeyEvent needs for the keys the tests press.
NAMED_KEYS = {
    "Enter": {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
    "Backspace": {"key": "Backspace", "code": "Backspace", "windowsVirtualKeyCode": 8},
    "Escape": {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27},
    "Space": {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
    "Right": {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39},
    "Up": {"key": "ArrowUp", "code": "ArrowUp", "windowsVirtualKeyCode": 38},
    "F1": {"key": "F1", "code": "F1", "windowsVirtualKeyCode": 112},
}


class BrowserError(Exception):
    pass


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder, port=0):
    """The site at http://127.0.0.1:<port>/ for the block's life; port 0
    takes a free one. The same port again is the same origin, with its
    storage and service worker."""
    handler = functools.partial(_QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class Browser:
    """One headless Chromium with a profile of its own."""

    def __init__(self, profile=None):
        self._own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="orv-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = [
            "--headless", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
            "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--no-default-browser-check",
            "about:blank",
        ]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        # The browser reads commands on fd 3 and answers on fd 4.
        self._process = subprocess.Popen(
            ["sh", "-c", 'exec "$0" "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w),
             CHROMIUM] + flags,
            pass_fds=(to_browser_r, from_browser_w),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition(self._lock)
        self._events = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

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
                    self._events.put(message)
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
                if left <= 0 or getattr(self, "_closed", False):
                    raise BrowserError("no answer to %s" % method)
                self._answered.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise BrowserError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def wait_event(self, method, session=None, timeout=WAIT_SECONDS, match=None):
        """The next event of that method (events of others are dropped)."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no %s event" % method)
            try:
                event = self._events.get(timeout=left)
            except queue.Empty:
                raise BrowserError("no %s event" % method) from None
            if event.get("method") != method:
                continue
            if session and event.get("sessionId") != session:
                continue
            if match is None or match(event.get("params", {})):
                return event.get("params", {})

    def drop_events(self):
        while True:
            try:
                self._events.get_nowait()
            except queue.Empty:
                return

    def new_page(self, width=1280, height=800):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session, width, height)
        page.target = target  # for Target.closeTarget: a tab closed
        return page

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except BrowserError:
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        if self._own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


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


class Page:
    def __init__(self, browser, session, width, height):
        self.browser = browser
        self.session = session
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.set_viewport(width, height)

    def send(self, method, params=None, timeout=WAIT_SECONDS):
        return self.browser.send(method, params, self.session, timeout)

    def set_viewport(self, width, height, mobile=False):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})

    def evaluate(self, expression, await_promise=False, timeout=WAIT_SECONDS):
        result = self.send("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": await_promise}, timeout=timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("in the page: %s" % text)
        return result["result"].get("value")

    def goto(self, url):
        """Navigates, and returns once the new document has loaded (its
        program may still be starting)."""
        self.browser.drop_events()
        answer = self.send("Page.navigate", {"url": url})
        if answer.get("errorText"):
            raise BrowserError("%s: %s" % (url, answer["errorText"]))
        self.browser.wait_event("Page.loadEventFired", self.session)

    def reload(self):
        self.browser.drop_events()
        self.send("Page.reload", {"ignoreCache": False})
        self.browser.wait_event("Page.loadEventFired", self.session)

    def wait_state(self, *states, timeout=WAIT_SECONDS):
        """Waits until data-state is one of states; also across a navigation,
        while the new document is not there yet."""
        deadline = time.monotonic() + timeout
        script = _WAIT_STATE % (json.dumps(list(states)), int(timeout * 1000))
        while True:
            try:
                return self.evaluate(script, await_promise=True, timeout=timeout)
            except BrowserError as error:
                gone = any(word in str(error) for word in
                           ("no screen", "context", "Cannot find", "destroyed"))
                if not gone or time.monotonic() > deadline:
                    raise BrowserError("waiting for %s: %s" % ("/".join(states), error))
                # The next document's context, or at most a moment, then again.
                try:
                    self.browser.wait_event("Runtime.executionContextCreated", self.session,
                                            timeout=min(0.5, max(0.05, deadline - time.monotonic())))
                except BrowserError:
                    pass

    def state(self):
        return self.evaluate("document.getElementById('screen').dataset.state")

    def rows(self):
        return self.evaluate(
            "Array.from(document.querySelectorAll('#screen > .row'), r => r.textContent)")

    def text(self, selector):
        return self.evaluate("(document.querySelector(%s) || {}).textContent || ''"
                             % json.dumps(selector))

    def press(self, *keys):
        """Each key: a name of NAMED_KEYS, or a string typed character by
        character."""
        for key in keys:
            if key in NAMED_KEYS:
                self._key(NAMED_KEYS[key])
            else:
                for ch in key:
                    self._key({"key": ch, "text": ch})

    def _key(self, fields):
        self.send("Input.dispatchKeyEvent", dict(fields, type="keyDown"))
        up = {name: value for name, value in fields.items() if name != "text"}
        self.send("Input.dispatchKeyEvent", dict(up, type="keyUp"))

    def click(self, selector):
        self.evaluate("document.querySelector(%s).click()" % json.dumps(selector))

    def node_id(self, selector):
        root = self.send("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        return self.send("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
