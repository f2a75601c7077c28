#!/usr/bin/env python3
"""The browser front end as a person uses it, in headless Chromium driven
through WebDriver (chromedriver, spoken to over HTTP with the standard
library): a design typed on the page, saved and printed gives the picture,
pixel for pixel, and the files of the scripted run of the same keys; the
launcher and the program it starts go on in the same page; a second browser
is told the program is controlled elsewhere; with --listen a request without
the token is refused, for the page and for the stream.

usage: web_page_test.py BIN_DIR [SCREENSHOT.png]
Exit status 77 (skipped) when Chromium, its driver or the module is missing.
"""

import base64
import http.client
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
import zlib

SKIPPED = 77
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
# WebDriver's codes of the keys a key script names.
KEY_CODES = {"Enter": "\ue007", "Esc": "\ue00c", "Backspace": "\ue003", "Tab": "\ue004",
             **{"F%d" % n: chr(0xE031 + n - 1) for n in range(1, 13)}}

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def eventually(predicate, seconds=20.0):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# --- PNG, as the suite writes it and as Chromium does ------------------------

def png_pixels(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit or 4-bit PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    assert interlace == 0
    raw = zlib.decompress(idat)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = depth * channels
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + near) & 255
        previous = line
        if colour == 3 and depth == 4:
            indices = [v for b in line for v in (b >> 4, b & 15)][:width]
            rows.append([palette[i] for i in indices])
        elif colour == 3:
            rows.append([palette[i] for i in line[:width]])
        else:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
    return width, height, rows


def shown_at_scale(shot, picture):
    """Why the screenshot is not the picture at a whole scale; '' when it is."""
    width, height, rows = shot
    pw, ph, expected = picture
    scale = width // pw
    if scale < 1 or width != pw * scale or height != ph * scale:
        return "screenshot is %d x %d" % (width, height)
    for y in range(height):
        row, want = rows[y], expected[y // scale]
        for x in range(width):
            if row[x] != want[x // scale]:
                return "pixel (%d, %d) of the picture is %s, not %s" % (
                    x // scale, y // scale, row[x], want[x // scale])
    return ""


# --- WebDriver ---------------------------------------------------------------

class Browser:
    """A headless Chromium of its own, with an empty profile."""

    def __init__(self, chromium, driver, width, height):
        self.profile = tempfile.mkdtemp(prefix="suite-chromium-")
        port = free_port()
        self.driver = subprocess.Popen([driver, "--port=%d" % port],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % port
        eventually(lambda: self._ready(), 20)
        args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-dev-shm-usage", "--force-device-scale-factor=1",
                "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height)]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        answer = self.command("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": chromium, "args": args}}}})
        self.session = "/session/" + answer["sessionId"]

    def _ready(self):
        try:
            return self.command("GET", "/status")["ready"]
        except OSError:
            return False

    def command(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError("WebDriver %s %s: %s" % (method, path, error.read()[:500]))

    def __call__(self, method, path, body=None):
        return self.command(method, self.session + path, body)

    def open(self, url):
        self("POST", "/url", {"url": url})

    def element(self, css):
        return self("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def run(self, script, *args):
        return self("POST", "/execute/sync", {"script": script, "args": list(args)})

    def type(self, keys):
        """Keys pressed and released one after another, into what has the focus."""
        presses = []
        for key in keys:
            presses += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self("POST", "/actions",
             {"actions": [{"type": "key", "id": "keyboard", "actions": presses}]})

    def click(self, css):
        self("POST", "/element/%s/click" % self.element(css), {})

    def screenshot(self, css=None):
        path = "/screenshot" if css is None else "/element/%s/screenshot" % self.element(css)
        return base64.b64decode(self("GET", path))

    def canvas(self):
        """The picture as the page drew it, as rows of (r, g, b)."""
        data = base64.b64decode(self.run(
            "const d = document.getElementById('picture').getContext('2d')"
            ".getImageData(0, 0, 640, 480).data; let s = '';"
            "for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i+1], d[i+2]);"
            "return btoa(s);"))
        return [[tuple(data[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3]) for x in range(640)]
                for y in range(480)]

    def message(self):
        return self.run("return document.getElementById('message').textContent")

    def close(self):
        try:
            self("DELETE", "")
        except Exception:
            pass
        self.driver.terminate()
        self.driver.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


# --- The programs ------------------------------------------------------------

def webdriver_keys(script):
    """The keys of a key script, as WebDriver types them."""
    out = ""
    for line in script.split("\n")[:-1]:
        ended = False
        for part in re.split(r"(<[A-Za-z0-9]+>)", line):
            if part.startswith("<") and part.endswith(">"):
                name = part[1:-1]
                out += KEY_CODES[name]
                ended = True
            elif part:
                out += part
                ended = False
        if not ended:
            out += KEY_CODES["Enter"]
    return out


def scripted(bin_dir, program, script, work):
    """The picture and files of a scripted run of `script` in a new directory."""
    os.makedirs(work)
    with open(os.path.join(work, "run.keys"), "w") as f:
        f.write(script)
    subprocess.run([os.path.join(bin_dir, program), "--keys", "run.keys", "--png", "shown.png"],
                   cwd=work, check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(work, "shown.png"), "rb") as f:
        return png_pixels(f.read())


servers = []  # every program started, ended however the test ends


def start_server(bin_dir, program, work, *options):
    out = open(os.path.join(work, "server.out"), "w+")
    err = open(os.path.join(work, "server.err"), "w+")
    # A steady cursor, so that where the page shows it does not depend on the
    # moment it is read.
    process = subprocess.Popen([os.path.join(bin_dir, program), "--display", "web", *options],
                               cwd=work, stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                               env={**os.environ, "SUITE_CURSOR_BLINK": "0"})
    servers.append(process)

    def url():
        out.seek(0)
        found = re.search(r"http://\S+", out.read())
        return found.group(0) if found else None
    address = eventually(url, 20)
    if not address:
        err.seek(0)
        raise RuntimeError("%s printed no address: %s" % (program, err.read()))
    return process, address


def stop(process):
    if process.poll() is None:
        process.terminate()
    process.wait()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def without_date(text):
    return re.sub(rb"\d\d/\d\d/\d{4} \d\d:\d\d", b"DATE", text)


def status_of(url, headers=None):
    try:
        with urllib.request.urlopen(urllib.request.Request(url, headers=headers or {}),
                                    timeout=10) as response:
            return response.status
    except urllib.error.HTTPError as error:
        return error.code


def stream_status(address, target, origin=None):
    """The status the server answers a WebSocket handshake for `target` with."""
    host, port = re.match(r"http://([^/:]+):(\d+)/", address).groups()
    connection = http.client.HTTPConnection(host, int(port), timeout=10)
    headers = {"Upgrade": "websocket", "Connection": "Upgrade",
               "Sec-WebSocket-Key": base64.b64encode(os.urandom(16)).decode(),
               "Sec-WebSocket-Version": "13"}
    if origin:
        headers["Origin"] = origin
    connection.request("GET", target, headers=headers)
    status = connection.getresponse().status
    connection.close()
    return status


BROWSER_NAME = "0123456789abcdef0123456789abcdef"


def main():
    bin_dir = sys.argv[1]
    screenshot_path = sys.argv[2] if len(sys.argv) > 2 else None
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    if not chromium or not driver:
        print("skipped: Chromium or its driver is not installed "
              "(apt-get install chromium chromium-driver)")
        return SKIPPED
    if not os.path.exists(os.path.join(bin_dir, "suite_web.so")):
        print("skipped: built without the browser front end (Boost not found)")
        return SKIPPED

    root = tempfile.mkdtemp(prefix="suite-web-")
    env_note = []
    browser = Browser(chromium, driver, 1400, 1250)
    other = None
    try:
        design = "500\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n"
        save = "<F2>\nTR1\n"
        # The design typed, saved and printed on the page; each step waits
        # for the picture of the scripted run up to there.
        work = os.path.join(root, "web")
        os.makedirs(work)
        server, address = start_server(bin_dir, "tapopt", work, "--port", "0")
        browser.open(address)
        typed = ""
        steps = ["the entry screen", "a refused value", "a design typed", "saved as TR1",
                 "its sheet printed (F12)"]
        keys_of = {"a refused value": "0\n", "a design typed": design, "saved as TR1": save,
                   "its sheet printed (F12)": "<F12>\n"}
        for number, what in enumerate(steps):
            keys = keys_of.get(what, "")
            typed += keys
            expected = scripted(bin_dir, "tapopt", typed, os.path.join(root, "step%d" % number))
            if what == "a refused value":
                browser.run("window.flashSeen = false; const f = document.getElementById('flash');"
                            "new MutationObserver(() => { if (f.style.display == 'block')"
                            " window.flashSeen = true; }).observe(f, {attributes: true});")
            if keys:
                browser.type(webdriver_keys(keys))
            shown = eventually(lambda: browser.canvas() == expected[2], 30)
            check(shown, "the page draws the picture of the scripted run: " + what)
            if what == "the entry screen":
                # W is read at row 6, column 8: the lowest quarter of that cell.
                cursor = browser.run(
                    "const c = document.getElementById('picture').getBoundingClientRect();"
                    "const u = document.getElementById('cursor').getBoundingClientRect();"
                    "const s = c.width / 640;"
                    "return [(u.left - c.left) / s, (u.top - c.top) / s, u.width / s, u.height / s]")
                check(cursor == [56, 46, 8, 2], "the cursor underlines where W is typed: %s" % cursor)
            if what == "a refused value":
                check(eventually(lambda: browser.run("return window.flashSeen"), 10),
                      "a refused value flashes the page's frame")
            if what == "a design typed" and screenshot_path:
                # The page at a size that shows the picture at its own.
                browser("POST", "/window/rect", {"width": 1000, "height": 680})
                eventually(lambda: browser.run(
                    "return document.getElementById('picture').clientWidth == 640"), 10)
                with open(screenshot_path, "wb") as f:
                    f.write(browser.screenshot())
                browser("POST", "/window/rect", {"width": 1400, "height": 1250})
        # What a person sees: the element as shown, every pixel of the picture a
        # whole square of screen pixels.
        shot = png_pixels(browser.screenshot("#picture"))
        check(shot[0] == 1280, "at 1400 x 1250 the picture is shown twice its size")
        why = shown_at_scale(shot, expected)
        check(why == "", "the screenshot of the page is the scripted picture, pixel for pixel " + why)

        reference = os.path.join(root, "step%d" % (len(steps) - 1))
        for name in ["TR1.ARF", "AUTOTR.NOM", "HOJA0001.PNG"]:
            check(os.path.exists(os.path.join(work, name)) and
                  read(os.path.join(work, name)) == read(os.path.join(reference, name)),
                  name + " is the scripted run's, byte for byte")
        check(without_date(read(os.path.join(work, "HOJA0001.TXT"))) ==
              without_date(read(os.path.join(reference, "HOJA0001.TXT"))),
              "HOJA0001.TXT is the scripted run's but for the date")

        # The newest sheet offered to download, and nothing else.
        link = eventually(lambda: browser.run(
            "const a = document.getElementById('sheet');"
            "return a.style.display != 'none' ? a.textContent + '|' + a.href : ''"), 10)
        check(link.startswith("Hoja PDF HOJA0001.PDF|"), "the page offers HOJA0001.PDF: " + link)
        downloaded = base64.b64decode(browser.run(
            "const r = new XMLHttpRequest(); r.open('GET', arguments[0], false);"
            "r.overrideMimeType('text/plain; charset=x-user-defined'); r.send();"
            "let s = ''; for (let i = 0; i < r.responseText.length; ++i)"
            " s += String.fromCharCode(r.responseText.charCodeAt(i) & 255); return btoa(s);",
            link.split("|", 1)[1]))
        check(downloaded == read(os.path.join(work, "HOJA0001.PDF")),
              "the download is the PDF the program wrote")
        check(status_of(address + "TR1.ARF") == 404 and status_of(address + "../AUTOTR.NOM") == 404,
              "no other file of the directory is served")

        # PrintScreen from the page's button.
        browser.type(KEY_CODES["Enter"])  # the sheet's notice waits for a key
        typed += "\n"
        browser.click("#printscreen")
        typed += "<PrintScreen>\n"
        copy = os.path.join(work, "PANT0001.PNG")
        eventually(lambda: os.path.exists(copy), 10)
        expected_copy = os.path.join(root, "copy")
        scripted(bin_dir, "tapopt", typed, expected_copy)
        check(os.path.exists(copy) and read(copy) == read(os.path.join(expected_copy, "PANT0001.PNG")),
              "PrintScreen on the page writes the scripted run's PANT0001.PNG")

        # A second browser is told that the first controls the program.
        other = Browser(chromium, driver, 800, 600)
        other.open(address)
        told = eventually(lambda: "Otro navegador" in other.message(), 10)
        check(told, "a second browser is told another one controls the program")
        other.close()
        other = None

        # F1 starts the launcher, which goes on in the same page, and the
        # launcher's 1 starts tapopt there again.
        launcher = scripted(bin_dir, "menu", "", os.path.join(root, "menu"))
        browser.click("button[data-key=F1]")
        check(eventually(lambda: browser.canvas() == launcher[2], 30),
              "F1 shows the launcher in the same page")
        check(eventually(lambda: browser.run("return document.title") == "menu", 10),
              "the page is titled after the launcher")
        entry = scripted(bin_dir, "tapopt", "", os.path.join(root, "entry"))
        browser.type("1")
        check(eventually(lambda: browser.canvas() == entry[2], 30),
              "the launcher's 1 shows tapopt in the same page")

        # The picture at the largest whole scale the window takes.
        browser("POST", "/window/rect", {"width": 900, "height": 700})
        size = eventually(lambda: browser.run(
            "const c = document.getElementById('picture');"
            "return c.getBoundingClientRect().width == 640 ? [c.getBoundingClientRect().width,"
            " c.getBoundingClientRect().height] : null"), 10)
        check(size == [640, 480], "at 900 x 700 the picture is shown at its size: %s" % size)
        stop(server)
        check(eventually(lambda: browser.message() == "El programa ha terminado.", 10),
              "when the program ends, the page says so")

        # Served on another address: the token printed with it is needed for
        # the page and the stream alike.
        work = os.path.join(root, "listen")
        os.makedirs(work)
        server, address = start_server(bin_dir, "tapopt", work, "--listen", "127.0.0.1",
                                       "--port", "0")
        token = re.search(r"\?token=([0-9a-f]{32})$", address)
        check(token is not None, "the address printed carries a token: " + address)
        bare = address.split("?")[0]
        check(status_of(bare) == 403, "the page without the token: 403")
        check(status_of(bare + "?token=" + "0" * 32) == 403, "the page with another token: 403")
        check(stream_status(bare, "/stream?browser=" + BROWSER_NAME) == 403,
              "the stream without the token: 403")
        check(stream_status(bare, "/stream?browser=%s&token=%s" % (BROWSER_NAME, "1" * 32)) == 403,
              "the stream with another token: 403")
        check(status_of(address) == 200, "the page with the token: 200")
        browser.open(address)
        check(eventually(lambda: browser.canvas() == entry[2], 30),
              "with the token the page shows the program")
        stop(server)

        # On loopback without a token: only names of this machine, and only
        # the page's own origin for the stream.
        work = os.path.join(root, "loopback")
        os.makedirs(work)
        taken = socket.socket()
        taken.bind(("127.0.0.1", 0))
        taken.listen(1)
        busy_port = taken.getsockname()[1]
        server, address = start_server(bin_dir, "tapopt", work, "--port", str(busy_port))
        with open(os.path.join(work, "server.err")) as f:
            said = f.read()
        check("el puerto %d está ocupado" % busy_port in said and
              ":%d/" % busy_port not in address,
              "a port in use: another one, said so (%s, %s)" % (said.strip(), address))
        taken.close()
        check(status_of(address) == 200, "the page on loopback: 200")
        check(status_of(address, {"Host": "attacker.example:%s" % address.split(":")[2][:-1]}) == 403,
              "a request naming another host (DNS rebinding): 403")
        target = "/stream?browser=" + BROWSER_NAME
        check(stream_status(address, target, "http://attacker.example") == 403,
              "a stream opened from another site's page: 403")
        check(stream_status(address, target, address.rstrip("/")) == 101,
              "a stream from the page's own origin: accepted")
        stop(server)
    finally:
        if other:
            other.close()
        browser.close()
        for process in servers:
            stop(process)
    if failures:
        print("%d failed: %s" % (len(failures), "; ".join(failures)))
        print("(left in %s)" % root)
        return 1
    shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
