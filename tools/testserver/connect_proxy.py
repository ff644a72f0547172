#!/usr/bin/env python3
"""An HTTP CONNECT proxy with a user and password, for the transport tests.

    connect_proxy.py --user USER --password PASSWORD --record FILE

Listens on 127.0.0.1 on a free port and prints "PORT <n>" on its first line. Each CONNECT request is
written to --record as one JSON line: {"event": "connect", "target": "host:port", "authorized": bool,
"user": the user name given (empty when none)}. A request without the right user and password gets
"407 Proxy Authentication Required" with a Basic challenge; a right one gets a tunnel to the target,
which must be on the loopback address (anything else is refused with 403). Plain requests (not
CONNECT) get 405. The proxy runs until it is terminated.
"""

import argparse
import base64
import json
import select
import socket
import socketserver
import sys
import threading

LOCK = threading.Lock()


def record(path, event):
    with LOCK, open(path, "a", encoding="utf-8") as f:
        f.write(json.dumps(event) + "\n")


def read_head(sock):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(4096)
        if not chunk:
            return None, b""
        data += chunk
        if len(data) > 65536:
            return None, b""
    head, rest = data.split(b"\r\n\r\n", 1)
    return head.decode("latin-1"), rest


def pump(a, b):
    """Copies bytes both ways until either side closes."""
    sockets = [a, b]
    while True:
        readable, _, failed = select.select(sockets, [], sockets, 30)
        if failed or not readable:
            return
        for s in readable:
            try:
                data = s.recv(65536)
            except OSError:
                return
            if not data:
                return
            (b if s is a else a).sendall(data)


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        opts = self.server.opts
        sock = self.request
        head, rest = read_head(sock)
        if head is None:
            return
        lines = head.split("\r\n")
        parts = lines[0].split(" ")
        headers = {}
        for line in lines[1:]:
            if ":" in line:
                name, value = line.split(":", 1)
                headers[name.strip().lower()] = value.strip()
        if len(parts) < 3 or parts[0] != "CONNECT":
            sock.sendall(b"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        target = parts[1]
        user, authorized = "", False
        auth = headers.get("proxy-authorization", "")
        if auth.lower().startswith("basic "):
            try:
                given = base64.b64decode(auth[6:].strip()).decode("utf-8")
            except ValueError:
                given = ""
            user = given.split(":", 1)[0]
            authorized = given == "%s:%s" % (opts.user, opts.password)
        record(opts.record, {"event": "connect", "target": target, "authorized": authorized, "user": user})
        if not authorized:
            sock.sendall(b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                         b"Proxy-Authenticate: Basic realm=\"proxy de teste\"\r\n"
                         b"Content-Length: 0\r\nConnection: close\r\n\r\n")
            return
        host, _, port = target.rpartition(":")
        if host not in ("127.0.0.1", "localhost", "[::1]"):
            sock.sendall(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        try:
            upstream = socket.create_connection(("127.0.0.1", int(port)), timeout=10)
        except (OSError, ValueError):
            sock.sendall(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        with upstream:
            sock.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
            if rest:
                upstream.sendall(rest)
            pump(sock, upstream)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--record", required=True)
    opts = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.opts = opts
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
