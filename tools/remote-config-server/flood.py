#!/usr/bin/env python3
"""A hostile stand-in for the remote database: its event stream floods the client.

On every stream it sends the node (with the two advertising orders), then one patch of
KEYS keys beside them, then KEYS small puts to other paths, then keeps the stream open with
keep-alives. The one read gets the node. Used to measure that a flood costs the game nothing:

    tools/remote-config-server/flood.py --keys 5000 &        # prints its address
    /usr/bin/time -v build/rivetrun --headless --scene Level1 --frames 6000 --remote-config URL

    --redirect URL   answer every request with a 302 to URL instead (redirect checks)
    --trickle        send the status line and headers one byte a second (deadline checks)
"""
import argparse
import http.server
import json
import sys
import time

NODE = {"step_show_ads_new": "1,0,3,2", "step_show_gift_new": "3,2,0"}


def event(kind, path, data):
    return f"event: {kind}\ndata: {json.dumps({'path': path, 'data': data})}\n\n".encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    keys = 5000
    redirect = None
    trickle = False

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.trickle:
            for b in b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n":
                self.wfile.write(bytes([b]))
                self.wfile.flush()
                time.sleep(1.0)
            return
        if self.redirect:
            self.send_response(302)
            self.send_header("Location", self.redirect)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if "text/event-stream" not in self.headers.get("Accept", ""):
            body = json.dumps(NODE).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/event-stream")
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            self.wfile.write(event("put", "/", NODE))
            self.wfile.write(event("patch", "/", {f"k{i}": i for i in range(self.keys)}))
            for i in range(self.keys):
                self.wfile.write(event("put", f"/k{i}", f"v{i}"))
            self.wfile.flush()
            while True:
                time.sleep(5)
                self.wfile.write(b"event: keep-alive\ndata: null\n\n")
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--keys", type=int, default=5000)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--redirect", default=None)
    parser.add_argument("--trickle", action="store_true")
    args = parser.parse_args()
    Handler.keys = args.keys
    Handler.redirect = args.redirect
    Handler.trickle = args.trickle
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    print(f"http://127.0.0.1:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
