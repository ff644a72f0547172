#!/usr/bin/env python3
"""HTTPS test server whose answer never fits: for the answer-limit tests (127.0.0.1 only).

Takes the options of testserver.py (certificate, client certificate, TLS, record) and one of its own:

    flood_server.py ... --megabytes N     answers 200 with a Content-Length of N MB, sent in full
    flood_server.py ... --endless         answers 200 chunked, with chunks that never end

The body is XML-like filler made while it is sent: the server holds one chunk at a time. A client that
closes the connection ends the answer. Prints "PORT <number>" once listening, like testserver.py.
"""

import argparse
import os
import signal
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import testserver  # noqa: E402
from http.server import BaseHTTPRequestHandler  # noqa: E402
from socketserver import TCPServer  # noqa: E402

CHUNK = b"<evento>" + b"x" * (65536 - 17) + b"</evento>"


class FloodHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        self.flood()

    def do_GET(self):
        self.flood()

    def flood(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        if length > 0:
            self.rfile.read(length)
        self.server.recorder.write({"event": "request", "method": self.command, "path": self.path})
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        megabytes = self.server.megabytes
        try:
            if megabytes is None:
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                frame = b"%x\r\n" % len(CHUNK) + CHUNK + b"\r\n"
                while True:
                    self.wfile.write(frame)
            else:
                total = megabytes * 1024 * 1024
                self.send_header("Content-Length", str(total))
                self.end_headers()
                while total > 0:
                    piece = CHUNK[: min(total, len(CHUNK))]
                    self.wfile.write(piece)
                    total -= len(piece)
            self.wfile.flush()
        except OSError:
            pass  # the client stopped reading and closed
        self.close_connection = True


class FloodServer(testserver.Server):
    """testserver.py's server (TLS handshake on the request's thread, client certificate), answering floods."""

    def __init__(self, address, context, recorder, megabytes):
        TCPServer.__init__(self, address, FloodHandler)
        self.context = context
        self.recorder = recorder
        self.megabytes = megabytes


def main():
    parser = argparse.ArgumentParser(description="HTTPS test server with an answer that never fits")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--ca", default="")
    parser.add_argument("--client-cert", choices=["required", "optional", "none"], default="required")
    parser.add_argument("--tls", choices=["1.2", "1.0"], default="1.2")
    parser.add_argument("--record", default="")
    parser.add_argument("--script", default="")
    parser.add_argument("--port", type=int, default=0)
    size = parser.add_mutually_exclusive_group(required=True)
    size.add_argument("--megabytes", type=int)
    size.add_argument("--endless", action="store_true")
    args = parser.parse_args()

    testserver.Handler = FloodHandler  # the handler testserver's server runs after the handshake
    server = FloodServer(("127.0.0.1", args.port), testserver.make_context(args), testserver.Recorder(args.record),
                         None if args.endless else args.megabytes)
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown, daemon=True).start())
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
