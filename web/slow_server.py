#!/usr/bin/python3
"""A local web server that behaves like a slow link, for measuring the page as a phone
on a mobile network would meet it: each response waits a latency before its first byte
and all responses share one link of a given rate. The code and the page (html, js, wasm,
json, manifest) go gzip-compressed when the browser asks, as a web host sends them.

    slow_server.py FOLDER MBIT_PER_S LATENCY_MS [PORT]

Used by web/test_web.py's benchmark (Chromium's own network throttling does not reach a
page served from 127.0.0.1).
"""
import functools
import gzip
import http.server
import os
import sys
import threading
import time

COMPRESSED = (".html", ".js", ".wasm", ".json", ".webmanifest")
TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".webmanifest": "application/manifest+json"}
CHUNK = 8192


class Link:
    """One link shared by every response: each chunk takes its turn at `rate` bytes a second."""

    def __init__(self, bits_per_second, latency):
        self.rate = bits_per_second / 8
        self.latency = latency
        self.lock = threading.Lock()
        self.free_at = 0.0

    def send(self, out, data):
        for at in range(0, len(data), CHUNK):
            piece = data[at:at + CHUNK]
            with self.lock:
                self.free_at = max(time.monotonic(), self.free_at) + len(piece) / self.rate
                done = self.free_at
            wait = done - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            out.write(piece)


class SlowHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    link = None  # set per server
    packed = {}

    def log_message(self, *args):
        pass

    def do_GET(self):
        rel = self.path.split("?")[0].lstrip("/") or "index.html"
        path = os.path.join(self.directory, rel)
        if not os.path.isfile(path):
            self.send_error(404)
            return
        ext = os.path.splitext(rel)[1]
        with open(path, "rb") as f:
            data = f.read()
        gz = ext in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        if gz:
            key = (path, os.path.getmtime(path))
            if key not in self.packed:
                self.packed[key] = gzip.compress(data, 6)
            data = self.packed[key]
        time.sleep(self.link.latency)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext) or self.guess_type(path))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        try:
            self.link.send(self.wfile, data)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True


def serve(folder, mbit, latency_ms, port=0):
    """A started server on 127.0.0.1: (server, its address)."""
    handler = type("Handler", (SlowHandler,), {"link": Link(mbit * 1e6, latency_ms / 1000), "packed": {}})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=folder))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    srv, url = serve(os.path.abspath(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]),
                     int(sys.argv[4]) if len(sys.argv) == 5 else 8000)
    print(f"{url} at {sys.argv[2]} Mbit/s, {sys.argv[3]} ms (Ctrl-C stops)")
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        srv.shutdown()
