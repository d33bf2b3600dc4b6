#!/usr/bin/python3
"""The browser build in a real headless Chromium, driven through chromedriver.

    test_web.py BUILD_WEB DESKTOP_BUILD [--bench-only] [--shots DIR]

DESKTOP_BUILD holds the desktop program (wardmedic) and the harness's journey
(wardmedic_journey).

The page is served from BUILD_WEB on 127.0.0.1. With the page's manual clock the game
moves in the same 1/60 s steps as the desktop's headless run, so the same input at the
same step gives the same frames: the browser's screenshots are compared with the
desktop's. Input goes in as real pointer, touch and key events on the page.
Then the sizes and times are measured against their goals.
"""
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time
import traceback

import cairo
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STEP = 1 / 60
W, H = 640, 960
# Both builds draw the same quads; the software renderer and WebGL round and filter a
# little differently at sprite edges.
MEAN_DIFF_GOAL = 3.0          # mean absolute difference per channel, 0-255
FAR_PIXELS_GOAL = 0.02        # share of pixels with a channel off by more than 64

results = []


def check(name, ok, detail=""):
    results.append(ok)
    print(("ok   " if ok else "FAIL ") + name + (f": {detail}" if detail else ""), flush=True)
    return ok


# ---------------------------------------------------------------- the page and the browser

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def start_browser(profile):
    o = webdriver.ChromeOptions()
    o.binary_location = "/usr/bin/chromium"
    for a in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
              "--disable-dev-shm-usage", f"--user-data-dir={profile}", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--autoplay-policy=document-user-activation-required", "--hide-scrollbars"]:
        o.add_argument(a)
    o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": W, "height": H, "deviceScaleFactor": 1, "mobile": False})
    d.set_script_timeout(30)
    return d


def wait_for(d, script, timeout=20.0, what="page"):
    end = time.time() + timeout
    while time.time() < end:
        v = d.execute_script(script)
        if v:
            return v
        time.sleep(0.05)
    raise TimeoutError(f"timed out waiting for {what}: {script}")


def state(d):
    return d.execute_script("return Module.wardmedicState();")


def console_lines(d):
    return [e["message"] for e in d.get_log("browser")]


class Page:
    """The game at a design point: a design point's place on the page, pointer and touch input."""

    def __init__(self, d):
        self.d = d
        self.steps = 0
        r = d.execute_script("var r = Module.canvas.getBoundingClientRect();"
                             "return [r.left, r.top, r.width, r.height];")
        self.left, self.top, self.width, self.height = r

    def at(self, x, y):
        # Design points have their origin at the bottom-left.
        return self.left + x * self.width / W, self.top + (H - y) * self.height / H

    def advance_to(self, step):
        if step > self.steps:
            self.d.execute_script(f"Module.wardmedicAdvance({(step - self.steps) * STEP!r});")
            self.steps = step

    def pointer(self, kind, x, y):
        """kind: down, move (with the button held) or up, at a design point."""
        px, py = self.at(x, y)
        a = ActionBuilder(self.d, mouse=PointerInput(interaction.POINTER_MOUSE, "mouse"))
        a.pointer_action.move_to_location(int(round(px)), int(round(py)))
        if kind == "down":
            a.pointer_action.pointer_down()
        elif kind == "up":
            a.pointer_action.pointer_up()
        a.perform()

    def touch(self, kind, points):
        """points: [(id, x, y)] of every finger on the glass after (or, for end, before) the event."""
        tps = [{"x": self.at(x, y)[0], "y": self.at(x, y)[1], "id": i} for i, x, y in points]
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": tps})


# ---------------------------------------------------------------- pictures

def load_png(path):
    s = cairo.ImageSurface.create_from_png(path)
    return s.get_width(), s.get_height(), s.get_stride(), bytes(s.get_data())


def compare(a_path, b_path):
    """(mean channel difference, share of far-off pixels) of two opaque pictures of one size."""
    aw, ah, astride, a = load_png(a_path)
    bw, bh, bstride, b = load_png(b_path)
    if (aw, ah) != (bw, bh):
        return None
    total = 0
    far = 0
    for y in range(ah):
        ra = a[y * astride:y * astride + aw * 4]
        rb = b[y * bstride:y * bstride + bw * 4]
        for x in range(0, aw * 4, 4):
            d0 = abs(ra[x] - rb[x])
            d1 = abs(ra[x + 1] - rb[x + 1])
            d2 = abs(ra[x + 2] - rb[x + 2])
            total += d0 + d1 + d2
            if d0 > 64 or d1 > 64 or d2 > 64:
                far += 1
    return total / (aw * ah * 3), far / (aw * ah)


# ---------------------------------------------------------------- the journey

def read_first_visit(shift):
    """The desktop's first-visit script, its times shifted: [(seconds, x, y)] of its taps."""
    taps = []
    with open(os.path.join(SOURCE, "tests", "scripts", "first_visit.txt")) as f:
        for line in f:
            words = line.split("#")[0].split()
            if len(words) == 4 and words[1] == "tap":
                taps.append((float(words[0]) + shift, float(words[2]), float(words[3])))
    return taps


def journey():
    """Taps of the first visit, begun later so that the title has landed, and the moments
    to compare: the title, the middle of its cross-fade to the map (the play button is
    tapped at 2.5 s), the map, the dress-up room."""
    taps = read_first_visit(1.8)
    shots = [(2.4, "title"), (3.0, "cross-fade"), (3.7, "map"), (8.3, "dressup")]
    return taps, shots, 14.0


def desktop_reference(program, folder, taps, shots, end):
    lines = []
    for t, x, y in taps:
        lines.append((t, f"{t:.4f} tap {x:g} {y:g}"))
    for t, name in shots:
        lines.append((t, f"{t:.4f} shot {os.path.join(folder, 'desktop-' + name + '.png')}"))
    script = os.path.join(folder, "journey.txt")
    with open(script, "w") as f:
        f.write("\n".join(l for _, l in sorted(lines)) + "\n")
    run = subprocess.run([program, "--headless", "--seed", "1", "--seconds", f"{end:g}", "--script", script,
                          "--store", os.path.join(folder, "desktop-store.txt"), "--dump-state"],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise RuntimeError(f"desktop run failed: {run.stderr}")
    return json.loads(run.stdout.strip().splitlines()[-1])


def play_journey(d, url, folder, taps, shots, end):
    d.get(url + "index.html?seed=1&clock=manual")
    wait_for(d, "return typeof Module !== 'undefined' && !!Module.calledRun;",
             what="the game to start")
    p = Page(d)
    audio_before = d.execute_script("return Module.SDL2 && Module.SDL2.audioContext ? "
                                    "Module.SDL2.audioContext.state : 'none';")
    events = [(round(t / STEP), 0, "tap", x, y) for t, x, y in taps]
    # A desktop shot at T shows the frame drawn by the step after T.
    events += [(round(t / STEP) + 1, 1, "shot", name, None) for t, name in shots]
    first_tap = True
    for step, _, kind, a, b in sorted(events):
        p.advance_to(step)
        if kind == "shot":
            path = os.path.join(folder, "browser-" + a + ".png")
            d.save_screenshot(path)
            continue
        p.pointer("down", a, b)
        p.advance_to(step + 1)
        p.pointer("up", a, b)
        if first_tap:
            first_tap = False
            time.sleep(0.2)
            audio_after = d.execute_script("return Module.SDL2 && Module.SDL2.audioContext ? "
                                           "Module.SDL2.audioContext.state : 'none';")
            check("sound waits for the first touch, then plays", audio_before == "suspended" and
                  audio_after == "running", f"{audio_before} before, {audio_after} after")
    p.advance_to(round(end / STEP))
    return state(d)


def test_same_frames_as_desktop(d, url, program, folder):
    taps, shots, end = journey()
    desk = desktop_reference(program, folder, taps, shots, end)
    web = play_journey(d, url, folder, taps, shots, end)
    check("the first visit ends on the map, as on the desktop", web["scenes"] == desk["scenes"] == ["SelectionScene"],
          f"browser {web['scenes']}, desktop {desk['scenes']}")
    check("the first visit stores the same progress as on the desktop", web["store"] == desk["store"] and
          web["store"].get("level") == 1, f"browser {web['store']}, desktop {desk['store']}")
    for _, name in shots:
        r = compare(os.path.join(folder, "browser-" + name + ".png"), os.path.join(folder, "desktop-" + name + ".png"))
        check(f"the {name} draws as on the desktop", r is not None and r[0] <= MEAN_DIFF_GOAL and r[1] <= FAR_PIXELS_GOAL,
              "sizes differ" if r is None else f"mean difference {r[0]:.2f} (goal <= {MEAN_DIFF_GOAL}), "
              f"far-off pixels {100 * r[1]:.2f}% (goal <= {100 * FAR_PIXELS_GOAL}%)")
    wait_for(d, "return Module.wardmedicStoreIdle();", what="the progress to be saved")
    return web["store"]


def test_pattern_game_as_on_the_desktop(url, journey_program, desktop_program, folder):
    """The first visit and the pattern game to a pass, played through the harness; the
    same input in the page and in the desktop program ends in the same place."""
    run = subprocess.run([journey_program], capture_output=True, text=True, timeout=120)
    if not check("the harness plays the journey", run.returncode == 0, run.stderr.strip()):
        return
    script = os.path.join(folder, "pattern-journey.txt")
    with open(script, "w") as f:
        f.write(run.stdout)
    end = float(run.stdout.strip().splitlines()[-1].split()[-1])
    desk = subprocess.run([desktop_program, "--headless", "--seed", "1", "--seconds", f"{end:.4f}", "--script", script,
                           "--store", os.path.join(folder, "pattern-store.txt"), "--dump-state"],
                          capture_output=True, text=True, timeout=120)
    desk = json.loads(desk.stdout.strip().splitlines()[-1])
    commands = []
    for line in run.stdout.splitlines():
        w = line.split("#")[0].split()
        if len(w) == 4 and w[1] in ("down", "move", "up"):
            commands.append((round(float(w[0]) / STEP), w[1], float(w[2]), float(w[3])))
    d = start_browser(os.path.join(folder, "pattern-profile"))
    try:
        d.get(url + "index.html?seed=1&clock=manual")
        wait_for(d, "return typeof Module !== 'undefined' && !!Module.calledRun;", what="the game to start")
        p = Page(d)
        for step, kind, x, y in commands:
            p.advance_to(step)
            p.pointer(kind, x, y)
        p.advance_to(round(end / STEP))
        web = state(d)
    finally:
        d.quit()
    check("the pattern game passed by pointer opens the heart patient's dialogue, as on the desktop",
          web["scenes"] == desk["scenes"] == ["AnimationScene"], f"browser {web['scenes']}, desktop {desk['scenes']}")
    check("the pass is stored as on the desktop", web["store"] == desk["store"] and web["store"].get("minigame1") == 1,
          f"browser {web['store']}, desktop {desk['store']}")


def test_progress_survives_a_reload(d, stored):
    d.refresh()
    wait_for(d, "return typeof Module !== 'undefined' && !!Module.calledRun;",
             what="the reloaded game")
    s = state(d)
    check("progress written before a reload is there after it", s["store"] == stored and stored.get("level") == 1,
          f"{s['store']} after, {stored} before")


def test_damaged_progress_keeps_its_good_lines(d):
    """A damaged line in the progress file in the browser's storage costs that line only."""
    d.set_script_timeout(30)
    d.execute_async_script("var done = arguments[arguments.length - 1];"
                           "FS.writeFile('/progress/store.txt', 'level=2\\nminigame1=\\u0001 nonsense\\n');"
                           "FS.syncfs(false, function () { done(true); });")
    d.get_log("browser")
    d.refresh()
    wait_for(d, "return typeof Module !== 'undefined' && !!Module.calledRun;", what="the reloaded game")
    s = state(d)
    logs = console_lines(d)
    check("a damaged line in the progress file costs that line only", s["scenes"] == ["MainScene"] and
          s["store"].get("level") == 2 and s["store"].get("minigame1") == 0 and
          any("damaged line" in l for l in logs),
          f"{s['store']}; " + "; ".join(l for l in logs if "store" in l))


def test_fingers_back_and_links(d):
    """On the reloaded page (manual clock): play by touch, two fingers, Escape and the
    back gesture as Back, a store link in a new tab, the map's interstitial logged."""
    p = Page(d)
    p.advance_to(150)  # the title has landed
    d.execute_script("window.__opened = []; window.open = function (u, t, f) {"
                     " window.__opened.push([u, t, f]); return null; };")
    p.pointer("down", 161, 146)  # this game's store button
    p.advance_to(p.steps + 1)
    p.pointer("up", 161, 146)
    opened = d.execute_script("return window.__opened;")
    check("a store link opens its web page in a new tab", len(opened) == 1 and
          opened[0][0].startswith("https://play.google.com/store/apps/details?id=") and opened[0][1] == "_blank",
          str(opened))

    p.touch("touchStart", [(1, 216, 312)])  # play, by a finger
    p.advance_to(p.steps + 1)
    p.touch("touchEnd", [])
    p.advance_to(p.steps + 90)
    check("a finger on the play button opens the map", state(d)["scenes"] == ["SelectionScene"], str(state(d)["scenes"]))

    # Two fingers: the first on the dress-up room's entry, a second put down beside it
    # and moved while the first is held; the first lifts, then the second.
    p.touch("touchStart", [(1, 293, 161)])
    p.advance_to(p.steps + 1)
    p.touch("touchStart", [(1, 293, 161), (2, 500, 600)])
    p.advance_to(p.steps + 1)
    for k in range(1, 6):
        p.touch("touchMove", [(1, 293, 161), (2, 500 - 20 * k, 600 - 10 * k)])
        p.advance_to(p.steps + 1)
    p.touch("touchEnd", [(2, 400, 550)])
    p.advance_to(p.steps + 1)
    p.touch("touchEnd", [])
    p.advance_to(p.steps + 240)
    check("two fingers at once: the dress-up room opens, the second finger harms nothing",
          state(d)["scenes"] == ["DressUpScene"], str(state(d)["scenes"]))

    d.find_element("tag name", "body").send_keys("\ue00c")  # Escape
    p.advance_to(p.steps + 60)
    check("Escape is Back: the dress-up room returns to the map", state(d)["scenes"] == ["SelectionScene"],
          str(state(d)["scenes"]))
    p.advance_to(p.steps + 60)
    logs = console_lines(d)
    check("the map's interstitial on the second visit is logged",
          any("interstitial requested: main" in l for l in logs), "; ".join(l for l in logs if "interstitial" in l))

    d.back()  # the browser's back gesture
    p.advance_to(p.steps + 30)
    check("the browser's back gesture is Back: the map returns to the title",
          state(d)["scenes"] == ["MainScene"] and d.current_url.endswith("clock=manual"), str(state(d)["scenes"]))


def test_hidden_page_is_the_background(d):
    """With the real clock: while another tab covers the page, game time stands still."""
    main = d.current_window_handle
    before = state(d)["seconds"]
    d.switch_to.new_window("tab")
    time.sleep(1.5)
    d.close()
    d.switch_to.window(main)
    time.sleep(0.5)
    after = state(d)["seconds"]
    check("a hidden page is the background: game time stands still", after - before < 1.2,
          f"{after - before:.2f} game seconds passed in 2 s, 1.5 s of them hidden")


# ---------------------------------------------------------------- sizes and times

def test_letterbox_follows_the_window(d, shot=None):
    """A landscape window: the 2:3 design area as large as fits, centred, drawn at the
    screen's pixel density; back in portrait it fills the width again."""
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": 1200, "height": 800, "deviceScaleFactor": 2, "mobile": False})
    time.sleep(0.5)
    r = d.execute_script("var c = Module.canvas, r = c.getBoundingClientRect();"
                         "return [r.left, r.top, r.width, r.height, c.width, c.height];")
    if shot:
        d.save_screenshot(shot)
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": W, "height": H, "deviceScaleFactor": 1, "mobile": False})
    time.sleep(0.5)
    back = d.execute_script("var r = Module.canvas.getBoundingClientRect(); return [r.width, r.height];")
    check("the design area is letterboxed into a resized window", abs(r[2] - 533) <= 1 and r[3] == 800 and
          abs(r[0] - (1200 - r[2]) / 2) <= 1 and r[1] == 0 and r[4] == round(r[2]) * 2 and r[5] == 1600 and
          back == [W, H], f"{r} in 1200 x 800 at density 2, then {back}")


def bench(d, url, folder):
    files = ["index.html", "index.js", "index.wasm", "index.data"]
    raw = sum(os.path.getsize(os.path.join(folder, f)) for f in files)
    gz = 0
    for f in files:
        gz += len(subprocess.run(["gzip", "-9c", os.path.join(folder, f)], capture_output=True).stdout)
    print(f"web-download-mb: {raw / 1e6:.2f}  (gzip-compressed {gz / 1e6:.2f}; goal <= 15)")
    check("download size within its goal", raw <= 15e6, f"{raw / 1e6:.2f} MB")

    loads = []
    for _ in range(3):
        d.get(url + "index.html?fresh=" + str(time.time()))
        loads.append(wait_for(d, "return window.Module && Module.wardmedicFirstFrameMs;", what="the first frame"))
    first = sorted(loads)[1]
    bar = d.execute_script("return [document.getElementById('fill').style.width,"
                           " getComputedStyle(document.getElementById('loading')).display];")
    check("the loading bar fills while the assets arrive and goes with the first frame",
          bar[0] in ("100%", "100.0%") and bar[1] == "none", str(bar))
    print(f"web-load-to-title-first-frame-ms: {first:.0f}  (median of 3 loads; goal <= 2000)")
    check("the title's first frame within its goal", first <= 2000, f"{first:.0f} ms")

    time.sleep(2.5)
    test_letterbox_follows_the_window(d, os.environ.get("WARDMEDIC_WEB_SHOT"))
    test_hidden_page_is_the_background(d)
    d.execute_script("Module.wardmedicFrameStats();")
    time.sleep(2.0)
    title = d.execute_script("return Module.wardmedicFrameStats();")
    print(f"web-title-frame-ms: {title['meanMs']:.2f}  (p95 {title['p95Ms']:.2f}, {title['frames']} frames in 2 s; "
          f"goal: mean <= 16.7)")
    p = Page(d)
    for x, y, wait in [(216, 312, 2.2), (293, 161, 4.5)]:
        p.pointer("down", x, y)
        time.sleep(0.05)
        p.pointer("up", x, y)
        time.sleep(wait)
    busy = state(d)["scenes"]
    d.execute_script("Module.wardmedicFrameStats();")
    time.sleep(2.0)
    room = d.execute_script("return Module.wardmedicFrameStats();")
    print(f"web-dressup-frame-ms: {room['meanMs']:.2f}  (p95 {room['p95Ms']:.2f}, {room['frames']} frames in 2 s, "
          f"{'/'.join(busy)}; goal: mean <= 16.7)")
    check("frame times within their goal", title["meanMs"] <= 16.7 and room["meanMs"] <= 16.7 and busy == ["DressUpScene"])


def main():
    args = sys.argv[1:]
    bench_only = "--bench-only" in args
    shots_dir = None
    if "--shots" in args:
        shots_dir = args[args.index("--shots") + 1]
        del args[args.index("--shots"):args.index("--shots") + 2]
    args = [a for a in args if not a.startswith("--")]
    web_dir, desktop = os.path.abspath(args[0]), os.path.abspath(args[1])
    program = os.path.join(desktop, "wardmedic")
    server, url = serve(web_dir)
    with tempfile.TemporaryDirectory(prefix="wardmedic-web-") as tmp:
        d = start_browser(os.path.join(tmp, "profile"))
        try:
            if not bench_only:
                stored = test_same_frames_as_desktop(d, url, program, tmp)
                test_progress_survives_a_reload(d, stored)
                test_damaged_progress_keeps_its_good_lines(d)
                test_fingers_back_and_links(d)
                test_pattern_game_as_on_the_desktop(url, os.path.join(desktop, "wardmedic_journey"), program, tmp)
            bench(d, url, web_dir)
        except Exception:
            traceback.print_exc()
            check("the browser tests ran to their end", False)
        finally:
            if shots_dir:
                os.makedirs(shots_dir, exist_ok=True)
                for f in os.listdir(tmp):
                    if f.endswith(".png"):
                        subprocess.run(["cp", os.path.join(tmp, f), shots_dir])
            d.quit()
            server.shutdown()
    failed = results.count(False)
    print(f"{len(results) - failed} passed, {failed} failed")
    return 1 if failed or not results else 0


if __name__ == "__main__":
    sys.exit(main())
