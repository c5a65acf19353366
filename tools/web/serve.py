#!/usr/bin/python3
"""Serves the browser build (build-web/site/) on 127.0.0.1 and prints the address to open.

    tools/web/serve.py [--site DIR] [--port N]     (port 0, the default: any free one)

Files go out gzip-compressed to browsers that accept it, as a web server in front of the site
would send them, so the transfer sizes seen here are the ones players download. Every
response may be stored but must be checked again (ETag), so a rebuilt site is picked up at
the next reload while an unchanged one costs a "not modified" only.
"""
import argparse
import gzip
import http.server
import os
import socketserver
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
# PNG pictures are compressed already.
COMPRESS = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}


class Site:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.cache = {}  # path -> (stamp, raw, gzipped)

    def resolve(self, url_path):
        """The file under the site for an address path, or None; nothing outside the site."""
        path = url_path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        return full if os.path.isfile(full) else None

    def load(self, full):
        st = os.stat(full)
        stamp = (st.st_mtime_ns, st.st_size)
        with self.lock:
            hit = self.cache.get(full)
            if hit and hit[0] == stamp:
                return hit
        with open(full, "rb") as f:
            raw = f.read()
        ext = os.path.splitext(full)[1]
        packed = gzip.compress(raw, 6, mtime=0) if ext in COMPRESS else None
        entry = (stamp, raw, packed)
        with self.lock:
            self.cache[full] = entry
        return entry


def make_handler(site, quiet):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write("serve: " + fmt % args + "\n")

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            full = site.resolve(self.path)
            if full is None:
                self.send_error(404, "not part of the site")
                return
            stamp, raw, packed = site.load(full)
            etag = '"%x-%x"' % stamp
            if self.headers.get("If-None-Match") == etag:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            gz = packed is not None and "gzip" in self.headers.get("Accept-Encoding", "")
            data = packed if gz else raw
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(full)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            if gz:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if body:
                self.wfile.write(data)

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(here, "..", "..", "build-web", "site"))
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: no site in {args.site}; build it with tools/web/build.sh")
    server = Server(("127.0.0.1", args.port), make_handler(Site(args.site), args.quiet))
    print(f"Rivet Run is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
