#!/usr/bin/env python3
"""HTTPS test server for the transport, export and web-service tests (127.0.0.1 only).

It asks for a client certificate, writes down every request it receives and answers from a script.

    testserver.py --cert server.pem --key server.key [--ca ca.pem] [--client-cert required|optional|none]
                  [--tls 1.2|1.0] [--record FILE] [--script FILE] [--port N]

On start it prints one line "PORT <number>" on standard output (the port is chosen free unless --port is given)
and serves until it receives SIGTERM or SIGINT.

--tls 1.0 offers TLS 1.0 only (with every cipher allowed), to prove that a client refuses it; the default accepts
TLS 1.2 and above.

Record file: one JSON object per line, appended as things happen.
    {"event": "request", "method": "POST", "path": "/ws", "version": "HTTP/1.1",
     "headers": [["Host", "127.0.0.1"], ...], "body": "<text>", "bodyBase64": "...",
     "clientSerial": "0A1B2C..." or "", "clientSubject": "...", "tls": "TLSv1.3",
     "sessionReused": true when the client resumed an earlier TLS session, "answer": <index or "default">}
    {"event": "tls-error", "error": "<text>"}
A request is written before it is answered, so a client that got its answer finds its request in the file.

Script file (JSON):
    {"answers": [ANSWER, ...], "default": ANSWER}
    ANSWER = {"soapAction": "x",          # optional: only for requests whose SOAPAction (without quotes) is x
              "path": "/p",               # optional: only for requests to this path
              "times": 1,                 # uses before it is spent; 0 = never spent (default 1)
              "status": 200, "body": "<text>", "bodyFile": "file", "contentType": "text/xml; charset=utf-8",
              "headers": {"Name": "value"},
              "delay": 0.0,               # seconds to wait before answering
              "drop": false,              # close the connection without any answer
              "echo": false}              # answer with the request body
A request takes the first answer that matches and is not spent; when none is left it takes "default"
(status 200, empty body, when the script gives none).
"""

import argparse
import base64
import json
import signal
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler
from socketserver import TCPServer, ThreadingMixIn


class Script:
    def __init__(self, path):
        data = {}
        if path:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        self.answers = data.get("answers", [])
        self.remaining = [a.get("times", 1) for a in self.answers]
        self.default = data.get("default", {"status": 200, "body": ""})
        self.lock = threading.Lock()

    def pick(self, soap_action, path):
        with self.lock:
            for i, answer in enumerate(self.answers):
                if "soapAction" in answer and answer["soapAction"] != soap_action:
                    continue
                if "path" in answer and answer["path"] != path:
                    continue
                if answer.get("times", 1) == 0:
                    return i, answer
                if self.remaining[i] > 0:
                    self.remaining[i] -= 1
                    return i, answer
            return "default", self.default


class Recorder:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()

    def write(self, entry):
        if not self.path:
            return
        with self.lock, open(self.path, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, ensure_ascii=False) + "\n")
            f.flush()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "QzTestServer/1.0"

    def log_message(self, *args):  # quiet
        pass

    def do_POST(self):
        self.handle_any()

    def do_GET(self):
        self.handle_any()

    def handle_any(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length > 0 else b""
        soap_action = (self.headers.get("SOAPAction") or "").strip()
        if len(soap_action) >= 2 and soap_action.startswith('"') and soap_action.endswith('"'):
            soap_action = soap_action[1:-1]
        index, answer = self.server.script.pick(soap_action, self.path)
        peer = self.connection.getpeercert() if isinstance(self.connection, ssl.SSLSocket) else None
        serial = (peer or {}).get("serialNumber", "")
        subject = ", ".join("=".join(p) for rdn in (peer or {}).get("subject", ()) for p in rdn)
        self.server.recorder.write({
            "event": "request",
            "method": self.command,
            "path": self.path,
            "version": self.request_version,
            "headers": [[k, v] for k, v in self.headers.items()],
            "body": body.decode("utf-8", errors="replace"),
            "bodyBase64": base64.b64encode(body).decode("ascii"),
            "clientSerial": serial,
            "clientSubject": subject,
            "tls": self.connection.version() if isinstance(self.connection, ssl.SSLSocket) else "",
            "sessionReused": self.connection.session_reused if isinstance(self.connection, ssl.SSLSocket) else False,
            "answer": index,
            "clientPort": self.client_address[1] if self.client_address else 0,
        })
        delay = float(answer.get("delay", 0))
        if delay > 0:
            time.sleep(delay)
        if answer.get("drop"):
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            return
        if answer.get("echo"):
            out = body
        elif "bodyFile" in answer:
            with open(answer["bodyFile"], "rb") as f:
                out = f.read()
        else:
            out = answer.get("body", "").encode("utf-8")
        self.send_response(int(answer.get("status", 200)))
        self.send_header("Content-Type", answer.get("contentType", "text/xml; charset=utf-8"))
        for name, value in answer.get("headers", {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(out)))
        self.end_headers()
        self.wfile.write(out)
        self.wfile.flush()


def handshake(context, request):
    """The server side of the TLS handshake. When it fails, what the client still sends is read before the
    connection is closed (with TLS 1.3 the client sends its request before it learns that its certificate was
    refused), so that the client sees the alert and a close, not a reset that would hide the alert."""
    tls = context.wrap_socket(request, server_side=True, do_handshake_on_connect=False)
    try:
        tls.do_handshake()
        return tls
    except (ssl.SSLError, OSError):
        raw = socket.socket(fileno=tls.detach())
        try:
            raw.settimeout(0.5)
            while raw.recv(65536):
                pass
        except OSError:
            pass
        finally:
            raw.close()
        raise


class Server(ThreadingMixIn, TCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, context, script, recorder):
        super().__init__(address, Handler)
        self.context = context
        self.script = script
        self.recorder = recorder

    def finish_request(self, request, client_address):
        # The handshake runs on the request's own thread, so a slow or failing client does not block others.
        try:
            request.settimeout(30)
            tls = handshake(self.context, request)
        except (ssl.SSLError, OSError) as e:
            self.recorder.write({"event": "tls-error", "error": str(e)})
            return
        try:
            Handler(tls, client_address, self)
        except (ssl.SSLError, OSError) as e:
            self.recorder.write({"event": "tls-error", "error": str(e)})
        finally:
            try:
                tls.close()
            except OSError:
                pass


def make_context(args):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    if args.tls == "1.0":
        context.set_ciphers("ALL:@SECLEVEL=0")
        context.minimum_version = ssl.TLSVersion.TLSv1
        context.maximum_version = ssl.TLSVersion.TLSv1
    else:
        context.minimum_version = ssl.TLSVersion.TLSv1_2
    if args.client_cert != "none":
        if args.ca:
            context.load_verify_locations(args.ca)
        context.verify_mode = ssl.CERT_REQUIRED if args.client_cert == "required" else ssl.CERT_OPTIONAL
    return context


def main():
    parser = argparse.ArgumentParser(description="HTTPS test server")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--ca", default="")
    parser.add_argument("--client-cert", choices=["required", "optional", "none"], default="required")
    parser.add_argument("--tls", choices=["1.2", "1.0"], default="1.2")
    parser.add_argument("--record", default="")
    parser.add_argument("--script", default="")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    server = Server(("127.0.0.1", args.port), make_context(args), Script(args.script), Recorder(args.record))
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
