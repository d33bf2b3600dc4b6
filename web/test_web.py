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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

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
# The game runs with every asset package arrived (the manual clock's tests play any scene).
STARTED = "return typeof Module !== 'undefined' && !!Module.calledRun && Module.wardmedicLoad.all;"


def check(name, ok, detail=""):
    results.append(ok)
    print(("ok   " if ok else "FAIL ") + name + (f": {detail}" if detail else ""), flush=True)
    return ok


# Times depend on the machine and its load: `make web-bench` holds them to their goals,
# while the browser tests only report them (a busy two-core machine must not fail CI).
TIMES_ARE_GOALS = False


def time_goal(name, ok, detail=""):
    if TIMES_ARE_GOALS or ok:
        return check(name, ok, detail)
    print("note " + name + " (not met here; measured by make web-bench)" + (f": {detail}" if detail else ""),
          flush=True)
    return ok


# ---------------------------------------------------------------- the page and the browser

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


SERVED = {}


def folder_served(url):
    return SERVED[url]


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    SERVED[url] = folder
    return server, url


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


# The sound's context's state; "none" before the page has made it.
SOUND_STATE = "return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';"


def play_journey(d, url, folder, taps, shots, end):
    d.get(url + "index.html?seed=1&clock=manual")
    wait_for(d, STARTED,
             what="the game to start")
    p = Page(d)
    audio_before = d.execute_script(SOUND_STATE)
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
            audio_after = d.execute_script(SOUND_STATE)
            check("sound waits for the first touch, then plays", audio_before in ("none", "suspended") and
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
        wait_for(d, STARTED, what="the game to start")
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
    wait_for(d, STARTED,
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
    wait_for(d, STARTED, what="the reloaded game")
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


# ---------------------------------------------------------------- a phone, by touch only

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}


def start_phone(profile):
    """A browser with a phone's screen and a touch screen, no mouse."""
    d = start_browser(profile)
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return d


def sound_level(d):
    """The loudest sample the game sent to the speakers in the last moment, 0 before any."""
    return d.execute_script("""
        var s = Module.SDL2, an = window.__soundMeter;
        if (!an && s && s.audio && s.audio.scriptProcessorNode) {
          an = window.__soundMeter = s.audioContext.createAnalyser();
          s.audio.scriptProcessorNode.connect(an);
        }
        if (!an) return 0;
        var v = new Float32Array(an.fftSize); an.getFloatTimeDomainData(v);
        var m = 0; for (var i = 0; i < v.length; ++i) m = Math.max(m, Math.abs(v[i]));
        return m;""")


def test_sound_from_the_first_touch(url, folder):
    """A cold visit on a phone, played by touch only: the sound is held until the first
    tap (its context is made then) and runs from it on, and the title's music reaches the
    speakers."""
    d = start_phone(os.path.join(folder, "phone-profile"))
    try:
        d.get(url + "index.html")
        wait_for(d, "return window.Module && Module.wardmedicFirstFrameMs;", what="the title's first frame")
        time.sleep(1.0)
        before = d.execute_script(SOUND_STATE)
        quiet = sound_level(d)
        p = Page(d)
        p.touch("touchStart", [(1, 320, 700)])  # an empty spot of the title
        p.touch("touchEnd", [])
        end, after, loud = time.time() + 3, None, 0
        while time.time() < end and loud < 0.01:
            time.sleep(0.1)
            after = d.execute_script(SOUND_STATE)
            loud = max(loud, sound_level(d))
        check("on a touch screen the sound starts at the first tap", before in ("none", "suspended") and quiet == 0 and
              after == "running" and loud >= 0.01,
              f"{before} before, {after} after; loudest sample {loud:.3f}")
    finally:
        d.quit()


# ---------------------------------------------------------------- progress in two tabs

def open_game_tab(d, url, new=True):
    if new:
        d.switch_to.new_window("tab")
    d.get(url + "index.html?seed=1&clock=manual")
    wait_for(d, STARTED, what="the game to start")
    return d.current_window_handle


def to_tab(d, handle):
    d.switch_to.window(handle)
    d.execute_cdp_cmd("Page.bringToFront", {})


def saved(d):
    wait_for(d, "return Module.wardmedicStoreIdle();", what="the progress to be saved")
    return state(d)["store"]


def play_first_visit(d):
    p = Page(d)
    for t, x, y in read_first_visit(1.8):
        p.advance_to(round(t / STEP))
        p.pointer("down", x, y)
        p.advance_to(p.steps + 1)
        p.pointer("up", x, y)
    p.advance_to(p.steps + 120)
    return p


def test_two_tabs_keep_the_newest_progress(url, folder):
    """Tab A starts from nothing and misses the news of tab B's writes (it stops
    listening): B stores level 3 and a best score, then A finishes the dress-up room
    (level 1); B gains coins, then A gains its own. The stored copy keeps the newest of
    each: the level and the best score, and both tabs' coins. A tab told of a write shows it at its
    next scene; after the site's storage is cleared the next write stores it all again."""
    d = start_browser(os.path.join(folder, "tabs-profile"))
    try:
        a = open_game_tab(d, url, new=False)
        d.execute_script("Module.wardmedicStoreChannel.onmessage = null;")
        b = open_game_tab(d, url)
        for key, value in [("level", 3), ("scoreforFindDifference", 140)]:
            d.execute_script(f"Module.wardmedicSetProgress({key!r}, {value});")
        saved(d)
        to_tab(d, a)
        play_first_visit(d)
        got = saved(d)
        check("an older tab's unlock keeps the other tab's higher level and best score",
              got.get("level") == 3 and got.get("scoreforFindDifference") == 140, f"{got}")
        to_tab(d, b)
        d.execute_script("Module.wardmedicSetProgress('totalcoins', 140);")
        saved(d)
        to_tab(d, a)
        d.execute_script("Module.wardmedicSetProgress('totalcoins', 25);")  # 25 coins gained, from 0 as it last read
        newest = {"level": 3, "scoreforFindDifference": 140, "totalcoins": 165}
        got = saved(d)
        check("coins gained in two tabs are both kept", got.get("totalcoins") == 165, f"{got}")
        to_tab(d, b)
        heard = wait_for(d, "var s = Module.wardmedicState().store; return s.totalcoins === 165 && s;", 5,
                         "the other tab's write to arrive")
        c = open_game_tab(d, url)
        fresh = state(d)["store"]
        check("the other tab takes in the write, and a new tab reads the merged progress",
              heard["level"] == 3 and all(fresh.get(k) == v for k, v in newest.items()), f"{heard}; new tab {fresh}")

        # An unlock in one tab shows on the other tab's map at its next scene.
        d.execute_script("Module.wardmedicSetProgress('level', 4);")
        saved(d)
        to_tab(d, b)
        p = Page(d)
        p.advance_to(150)
        p.pointer("down", 216, 312)
        p.advance_to(p.steps + 1)
        p.pointer("up", 216, 312)
        p.advance_to(p.steps + 120)
        s = state(d)
        check("a map opened after another tab's unlock shows it", s["scenes"] == ["SelectionScene"] and
              s["statics"].get("CurrentLevel") == 4, f"{s['scenes']} {s['statics']}")

        # The site's storage cleared while the game runs: the next write stores it all again.
        for h in (a, b):
            d.switch_to.window(h)
            d.close()
        to_tab(d, c)
        d.get_log("browser")
        d.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": url.rstrip("/"), "storageTypes": "indexeddb"})
        time.sleep(0.3)
        d.execute_script("Module.wardmedicSetProgress('minigame1', 1);")
        saved(d)
        d.execute_script("Module.wardmedicSetProgress('minigame2', 1);")
        saved(d)
        d.refresh()
        wait_for(d, STARTED, what="the reloaded game")
        after = state(d)["store"]
        said = [l for l in console_lines(d) if "opened again" in l]
        check("after the site's storage is cleared the progress is written again, and that is said once",
              after.get("level") == 4 and after.get("minigame1") == 1 and after.get("minigame2") == 1 and
              after.get("totalcoins") == 165 and len(said) == 1, f"{after}; {said}")
    finally:
        d.quit()


# ---------------------------------------------------------------- offline, installable, held sideways

def test_offline_and_installable(url, folder):
    """After a first visit the page is installable and plays offline: reloaded with the
    network off, the title shows and play reaches the map with the saved progress. The
    game's lines reach the console as information, not warnings."""
    d = start_phone(os.path.join(folder, "offline-profile"))
    try:
        open_game_tab(d, url, new=False)
        d.execute_script("Module.wardmedicAdvance(0.02);")  # the first frame: the page then keeps its copy
        d.execute_async_script("var done = arguments[arguments.length - 1];"
                               "navigator.serviceWorker.ready.then(function () { done(true); });")
        wait_for(d, "return !!navigator.serviceWorker.controller || (location.reload(), false);", 20,
                 "the service worker to take the page")
        wait_for(d, STARTED, what="the game to start")
        errors = d.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors", [])
        check("the browser finds the page installable", errors == [], str(errors))
        # Saved progress with a damaged line, which the game's store reports when it reads it.
        d.execute_async_script("var done = arguments[arguments.length - 1];"
                               "FS.writeFile('/progress/store.txt', 'level=2\\nminigame1=x\\n');"
                               "FS.syncfs(false, function () { done(true); });")
        d.get_log("browser")
        d.refresh()
        wait_for(d, STARTED, what="the reloaded game")
        game = [(e["level"], e["message"]) for e in d.get_log("browser") if "wardmedic:" in e["message"]]
        check("the game's lines are information in the console",
              any("damaged line" in m for _, m in game) and all(l == "INFO" for l, _ in game),
              str([(l, m[-50:]) for l, m in game]))

        network(d, offline=True)
        d.refresh()
        wait_for(d, STARTED, what="the game offline")
        p = Page(d)
        p.advance_to(150)
        title = state(d)["scenes"]
        p.touch("touchStart", [(1, 216, 312)])
        p.advance_to(p.steps + 1)
        p.touch("touchEnd", [])
        p.advance_to(p.steps + 120)
        s = state(d)
        check("offline, the title shows and play reaches the map with the saved progress",
              title == ["MainScene"] and s["scenes"] == ["SelectionScene"] and s["statics"].get("CurrentLevel") == 2,
              f"{title}, then {s['scenes']} {s['statics'].get('CurrentLevel')}")
    finally:
        d.quit()


def test_turn_the_phone(url, folder):
    """A phone held sideways shows the hint to turn it over the running game; upright, or
    a desktop window of the same shape, shows none."""
    d = start_phone(os.path.join(folder, "turn-profile"))
    shown = "return getComputedStyle(document.getElementById('turn')).display !== 'none';"
    try:
        d.get(url + "index.html")
        wait_for(d, "return window.Module && Module.wardmedicFirstFrameMs;", what="the title's first frame")
        upright = d.execute_script(shown)
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {**PHONE, "width": 844, "height": 390})
        time.sleep(0.3)
        before = state(d)["seconds"]
        sideways = d.execute_script(shown)
        time.sleep(0.5)
        running = state(d)["seconds"] > before
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": 1280, "height": 600, "deviceScaleFactor": 1, "mobile": False})
        time.sleep(0.3)
        desktop = d.execute_script(shown)
        check("a phone held sideways shows the hint to turn it, and the game keeps running",
              not upright and sideways and running and not desktop,
              f"upright {upright}, sideways {sideways} (running {running}), desktop window {desktop}")
    finally:
        d.quit()


def network(d, offline):
    """Chromium's network emulation: the network off, or back."""
    d.set_network_conditions(offline=offline, latency=0, download_throughput=1e9, upload_throughput=1e9)


class CuttingHandler(QuietHandler):
    """Serves the page, but the first request for the first asset package breaks off halfway."""
    cut = True

    def copyfile(self, source, outputfile):
        if CuttingHandler.cut and self.path.split("?")[0].endswith("assets-0.data"):
            CuttingHandler.cut = False
            data = source.read()
            outputfile.write(data[:len(data) // 2])
            outputfile.flush()
            self.close_connection = True
            return
        super().copyfile(source, outputfile)


def test_retry_after_a_cut(url, folder):
    """The connection drops while the files arrive: a message for grown-ups and a button
    that starts the game."""
    web_dir = folder_served(url)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(CuttingHandler, directory=web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    d = start_phone(os.path.join(folder, "cut-profile"))
    try:
        d.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
        wait_for(d, "return getComputedStyle(document.getElementById('retry')).display !== 'none';", 20,
                 "the retry button")
        said = d.execute_script("return document.getElementById('status').textContent;")
        r = d.execute_script("var r = document.getElementById('retry').getBoundingClientRect();"
                             "return [r.left + r.width / 2, r.top + r.height / 2];")
        d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": r[0], "y": r[1]}]})
        d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        wait_for(d, "return window.Module && Module.wardmedicFirstFrameMs;", 30, "the title after the retry")
        check("a connection lost while loading is said, and the retry starts the game", "connection was lost" in said,
              said)
    finally:
        d.quit()
        server.shutdown()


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


def game_files(folder):
    """Every file a first visit fetches: the page, the code and the asset packages."""
    with open(os.path.join(folder, "assets.json")) as f:
        return ["index.html", "index.js", "index.wasm"] + [p["file"] for p in json.load(f)["packages"]]


FIRST_FRAME = "return window.Module && Module.wardmedicFirstFrameMs;"


def cold_visit(folder, url, profile, wait_all=False):
    """A first visit in a new browser (nothing cached, no service worker) on a phone:
    (ms to the title's first frame, packages arrived then, ms until every package was
    here or None)."""
    d = start_phone(profile)
    try:
        d.get(url + "index.html")
        first = wait_for(d, FIRST_FRAME, 120, "the title's first frame")
        arrived = d.execute_script("return Module.wardmedicLoad.arrived.filter(Boolean).length;")
        whole = None
        if wait_all:
            wait_for(d, "return Module.wardmedicLoad.all;", 120, "every package")
            whole = d.execute_script("return performance.now();")
        return first, arrived, whole
    finally:
        d.quit()


def first_visits(folder, tmp, visits=3):
    """Ms to the title's first frame on genuinely first visits: each in a browser started
    for it with a new profile (nothing cached, no compiled code, no stored progress, no
    service worker), local. The browser's own start-up (its first page drawn) comes
    before the visit and is not counted. In the 640 x 960 window: the software drawing the
    tests use costs by the pixel, which a phone's graphics chip does not."""
    times = []
    for i in range(visits):
        server, url = serve(folder)
        d = start_browser(os.path.join(tmp, f"first-visit-{i}"))
        try:
            d.get("about:blank")
            time.sleep(1.0)
            d.get(url + "index.html")
            times.append(wait_for(d, FIRST_FRAME, 30, "the title's first frame"))
        finally:
            d.quit()
            server.shutdown()
    return times


def test_title_first_on_a_slow_link(folder, tmp):
    """Through a link of 1.5 and of 10 Mbit/s with 40 ms latency: the title shows once
    the code and the first package are here, before the other packages, which follow."""
    import slow_server
    packages = len(game_files(folder)) - 3
    times = {}
    for mbit, goal in [(1.5, 8000), (10, 2000)]:
        server, url = slow_server.serve(folder, mbit, 40)
        try:
            first, arrived, whole = cold_visit(folder, url, os.path.join(tmp, f"slow-{mbit}"), wait_all=True)
        finally:
            server.shutdown()
        times[mbit] = first
        print(f"web-title-at-{mbit:g}-mbit-ms: {first:.0f}  (cold first visit, 40 ms latency; goal <= {goal}; "
              f"every package by {whole / 1000:.1f} s)")
        detail = f"{first:.0f} ms with {arrived} of {packages} packages here; all by {whole:.0f} ms"
        check(f"at {mbit:g} Mbit/s the title shows first and the rest follows", arrived == 1 and whole > first, detail)
        time_goal(f"at {mbit:g} Mbit/s the title within its goal", first <= goal, detail)
    return times


class HeldHandler(QuietHandler):
    """Serves the page, but holds the dress-up room's package until `release` is set."""
    release = threading.Event()

    def do_GET(self):
        if self.path.split("?")[0].endswith("assets-1.data"):
            HeldHandler.release.wait(60)
        super().do_GET()


def test_scene_waits_for_its_files(web_dir, folder):
    """The dress-up room opened before its package is here: a short wait with a ring in
    its place, never an error; when the package arrives the room comes, and its Back
    returns to the map as always. By touch only."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(HeldHandler, directory=web_dir))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    d = start_phone(os.path.join(folder, "held-profile"))
    HeldHandler.release.clear()
    try:
        d.get(f"http://127.0.0.1:{server.server_address[1]}/index.html?seed=1&clock=manual")
        wait_for(d, "return typeof Module !== 'undefined' && !!Module.calledRun;", what="the game to start")
        p = Page(d)
        p.advance_to(150)
        for x, y, steps in [(216, 312, 150), (293, 161, 240)]:  # play, then the dress-up room's entry
            p.touch("touchStart", [(1, x, y)])
            p.advance_to(p.steps + 1)
            p.touch("touchEnd", [])
            p.advance_to(p.steps + steps)
        waiting = state(d)["scenes"]
        d.save_screenshot(os.path.join(folder, "browser-wait.png"))
        errors = [l for l in console_lines(d) if "missing" in l or "cannot" in l]
        HeldHandler.release.set()
        wait_for(d, "return Module.wardmedicSceneArrived('DressUpScene') >= 1;", 20, "the dress-up package")
        p.advance_to(p.steps + 60)
        room = state(d)["scenes"]
        d.execute_script("Module._wardmedic_back();")
        p.advance_to(p.steps + 60)
        back = state(d)["scenes"]
        check("a scene whose files are on their way waits with a ring, then opens; Back returns to the map",
              waiting == ["platform::ArrivalWait"] and not errors and room == ["DressUpScene"] and
              back == ["SelectionScene"], f"{waiting}, then {room}, then {back}; {errors}")
    finally:
        HeldHandler.release.set()
        d.quit()
        server.shutdown()


def bench(d, url, folder, tmp):
    files = game_files(folder)
    raw = sum(os.path.getsize(os.path.join(folder, f)) for f in files)
    gz = 0
    for f in files:
        gz += len(subprocess.run(["gzip", "-9c", os.path.join(folder, f)], capture_output=True).stdout)
    print(f"web-download-mb: {gz / 1e6:.2f}  (gzip-compressed, {len(files) - 3} asset packages; {raw / 1e6:.2f} "
          f"as files; goal <= 5)")
    check("the whole download within its goal", gz <= 5e6, f"{gz / 1e6:.2f} MB compressed")

    test_title_first_on_a_slow_link(folder, tmp)
    firsts = first_visits(folder, tmp)
    print(f"web-first-visit-first-frame-ms: {sorted(firsts)[1]:.0f}  (median of {', '.join(f'{c:.0f}' for c in firsts)}, "
          f"each a browser's first visit to the site with a new profile, local; goal <= 600)")
    time_goal("a first visit's first frame within its goal", sorted(firsts)[1] <= 600, f"{firsts} ms")

    loads = []
    for _ in range(3):
        d.get(url + "index.html?fresh=" + str(time.time()))
        loads.append(wait_for(d, FIRST_FRAME, what="the first frame"))
    first = sorted(loads)[1]
    bar = d.execute_script("return [document.getElementById('fill').style.width,"
                           " getComputedStyle(document.getElementById('loading')).display];")
    check("the loading bar fills while the code and the first assets arrive and goes with the first frame",
          bar[0] in ("100%", "100.0%") and bar[1] == "none", str(bar))
    print(f"web-load-to-title-first-frame-ms: {first:.0f}  (warm reload, median of 3; goal <= 2000)")
    time_goal("the title's first frame on a reload within its goal", first <= 2000, f"{first:.0f} ms")

    wait_for(d, "return Module.wardmedicLoad.all;", what="every package")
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
    check("the frame times were taken in the dress-up room", busy == ["DressUpScene"], "/".join(busy))
    time_goal("frame times within their goal", title["meanMs"] <= 16.7 and room["meanMs"] <= 16.7)


def main():
    args = sys.argv[1:]
    bench_only = "--bench-only" in args
    global TIMES_ARE_GOALS
    TIMES_ARE_GOALS = bench_only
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
                test_sound_from_the_first_touch(url, tmp)
                test_two_tabs_keep_the_newest_progress(url, tmp)
                test_offline_and_installable(url, tmp)
                test_turn_the_phone(url, tmp)
                test_retry_after_a_cut(url, tmp)
                test_scene_waits_for_its_files(web_dir, tmp)
            bench(d, url, web_dir, tmp)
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
