#!/usr/bin/env python3
"""Serves the built site (build/web/site) as a web server in production would.

    python3 scripts/serve-site.py [--bind ADDRESS] [--port PORT] SITE

- NAME.br or NAME.gz beside a file (scripts/web-site.py writes them) is sent in its place, with
  Content-Encoding, to a client whose Accept-Encoding takes it; Vary: Accept-Encoding always.
- The Content-Type of the file itself (application/wasm for .wasm, so compileStreaming works).
- Files named by their content (NAME.0123456789abcdef.EXT) may be kept a year unasked
  (Cache-Control: immutable); every other file is checked again on each use (no-cache).
- A packed copy older than its file is not sent: the file was changed after the build.
Only files inside SITE are served; standard library only.
"""

import argparse
import email.utils
import http.server
import re
import sys
import urllib.parse
from functools import partial
from pathlib import Path

HASHED = re.compile(r"\.[0-9a-f]{16}\.[A-Za-z0-9]+$")
TYPES = {
    ".wasm": "application/wasm", ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8", ".json": "application/json; charset=utf-8",
    ".webmanifest": "application/manifest+json; charset=utf-8", ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".txt": "text/plain; charset=utf-8",
    ".svg": "image/svg+xml", ".png": "image/png", ".jpg": "image/jpeg", ".jpeg": "image/jpeg",
    ".woff2": "font/woff2", ".ttf": "font/ttf", ".ico": "image/x-icon", ".zip": "application/zip",
}
ENCODINGS = ((".br", "br"), (".gz", "gzip"))


def accepted(header):
    """The content codings a client takes (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    if "*" in out:
        out.update(name for _, name in ENCODINGS)
    return out


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "exam-site"
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, root, **kwargs):
        self.root = root
        super().__init__(*args, **kwargs)

    def log_message(self, format, *args):
        pass

    def do_HEAD(self):
        self.serve(body=False)

    def do_GET(self):
        self.serve(body=True)

    def target(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            return None
        file = (self.root / path.lstrip("/")).resolve()
        if file != self.root and self.root not in file.parents:
            return None
        if file.is_dir():
            if not path.endswith("/"):
                return ("redirect", file)
            file = file / "index.html"
        return file if file.is_file() else None

    def serve(self, body):
        file = self.target()
        if isinstance(file, tuple):
            # To the folder's own path under the root, never to what the request spelled.
            rel = file[1].relative_to(self.root).as_posix()
            query = urllib.parse.urlsplit(self.path).query
            self.send_response(301)
            self.send_header("Location", "/" + urllib.parse.quote(rel + "/" if rel != "." else "")
                             + (f"?{query}" if query else ""))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if file is None:
            self.send_error(404, "Not found")
            return
        sent, coding = file, None
        takes = accepted(self.headers.get("Accept-Encoding"))
        for ext, name in ENCODINGS:
            packed = file.with_name(file.name + ext)
            # A packed copy older than its file is stale: the file was changed after the build.
            if name in takes and packed.is_file() and packed.stat().st_mtime_ns >= file.stat().st_mtime_ns:
                sent, coding = packed, name
                break
        stat = sent.stat()
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        tag = f'"{stat.st_size:x}-{int(stat.st_mtime_ns):x}-{coding or "identity"}"'
        fresh = self.headers.get("If-None-Match") == tag
        if not fresh and "If-None-Match" not in self.headers and self.headers.get("If-Modified-Since"):
            fresh = self.headers.get("If-Modified-Since") == modified
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", TYPES.get(file.suffix.lower(), "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable"
                         if HASHED.search(file.name) else "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        if fresh:
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)


def main():
    parser = argparse.ArgumentParser(description="Serves the built browser site.")
    parser.add_argument("--bind", default="0.0.0.0")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("site")
    args = parser.parse_args()
    root = Path(args.site).resolve()
    if not root.is_dir():
        print(f"serve-site: {args.site}: no such folder", file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer((args.bind, args.port), partial(SiteHandler, root=root))
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
