"""A small HTTPS server on 127.0.0.1 for the game's tests, driven over stdin/stdout.

The test program starts it with a certificate and key, reads one JSON line with the
port, and then sends one JSON command a line on stdin; each gets one JSON line back:

  {"cmd": "fault", "kind": K, ...}  the next request(s) misbehave (see Faults)
  {"cmd": "release", "name": N}     held requests of that name go on (see Faults)
  {"cmd": "held"}                   how many requests are held now
  {"cmd": "requests"}               every request seen so far: method, path, body
  {"cmd": "reset"}                  forgets faults, recorded requests and app state
  {"cmd": "quit"}                   stops the server

The server also stops when stdin closes, so a test program that dies leaves nothing
running. Only the standard library is used.
"""

import json
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 2 * 1024 * 1024


class Faults:
    """Scripted misbehaviour, applied in order to the next requests.

    kinds: "slow" (seconds: wait before answering), "cut" (close without a reply),
    "status" (code, body: an HTTP error), "redirect" (location: a 302), "reply" (body:
    this text in place of the real reply), "hold" (name: wait until the test releases
    that name, then answer as usual). Any other kind is left to the app, which asks
    faults.take_app(kind). "count" repeats a fault (default 1); "path" limits it to
    requests for that path (without the query).
    """

    def __init__(self):
        self.lock = threading.Lock()
        self.queue = []

    def add(self, fault):
        with self.lock:
            for _ in range(int(fault.get("count", 1))):
                self.queue.append(dict(fault))

    GENERIC = ("slow", "cut", "status", "redirect", "reply", "hold")

    @staticmethod
    def matches(fault, path):
        return "path" not in fault or path is None or fault["path"] == path.split("?", 1)[0]

    def take(self, path=None):
        """The next fault of a generic kind for the path, or None."""
        with self.lock:
            for i, f in enumerate(self.queue):
                if f["kind"] in self.GENERIC and self.matches(f, path):
                    return self.queue.pop(i)
            return None

    def take_app(self, kind):
        with self.lock:
            for i, f in enumerate(self.queue):
                if f["kind"] == kind:
                    return self.queue.pop(i)
            return None

    def clear(self):
        with self.lock:
            self.queue.clear()


class TestServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, app, context):
        self.app = app
        self.context = context
        self.faults = Faults()
        self.log_lock = threading.Lock()
        self.requests = []
        self.hold_lock = threading.Lock()
        self.holds = {}  # name -> threading.Event
        self.held = 0
        super().__init__(("127.0.0.1", 0), Handler)

    def finish_request(self, request, client_address):
        # The TLS handshake runs in the connection's own thread, so a client that
        # refuses the certificate never holds up the others.
        try:
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        except (ssl.SSLError, OSError):
            pass  # the client went away mid-reply (a body over its limit, an abort)
        finally:
            try:
                tls.close()
            except OSError:
                pass

    def hold_event(self, name):
        with self.hold_lock:
            return self.holds.setdefault(name, threading.Event())

    def record(self, method, path, body):
        with self.log_lock:
            self.requests.append({"method": method, "path": path,
                                  "body": body.decode("utf-8", "replace")})


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        self.handle_any("GET", b"")

    def do_POST(self):
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY:
            self.answer(413, b"too large")
            return
        body = self.rfile.read(length) if length else b""
        self.handle_any("POST", body)

    def handle_any(self, method, body):
        server = self.server
        server.record(method, self.path, body)
        fault = server.faults.take(self.path)
        if fault:
            kind = fault["kind"]
            if kind == "hold":
                event = server.hold_event(fault.get("name", ""))
                with server.hold_lock:
                    server.held += 1
                event.wait(60)
                with server.hold_lock:
                    server.held -= 1
            elif kind == "slow":
                time.sleep(float(fault.get("seconds", 1)))
            elif kind == "cut":
                self.close_connection = True
                try:
                    self.connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                return
            elif kind == "status":
                self.answer(int(fault.get("code", 500)), fault.get("body", "").encode())
                return
            elif kind == "redirect":
                self.send_response(302)
                self.send_header("Location", fault["location"])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            elif kind == "reply":
                self.answer(200, fault.get("body", "").encode())
                return
        status, reply, ctype = server.app.handle(method, self.path, body, server.faults)
        self.answer(status, reply, ctype)

    def answer(self, status, body, ctype="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def serve(app, cert, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = TestServer(app, context)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    out = sys.stdout

    def say(obj):
        out.write(json.dumps(obj) + "\n")
        out.flush()

    say({"port": server.server_address[1]})
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            cmd = json.loads(line)
            name = cmd.get("cmd")
            if name == "fault":
                server.faults.add(cmd)
                say({"ok": True})
            elif name == "release":
                server.hold_event(cmd.get("name", "")).set()
                say({"ok": True})
            elif name == "held":
                with server.hold_lock:
                    say({"ok": True, "held": server.held})
            elif name == "requests":
                with server.log_lock:
                    say({"ok": True, "requests": list(server.requests)})
            elif name == "reset":
                server.faults.clear()
                with server.hold_lock:
                    for event in server.holds.values():
                        event.set()
                    server.holds.clear()
                with server.log_lock:
                    server.requests.clear()
                server.app.reset()
                say({"ok": True})
            elif name == "quit":
                say({"ok": True})
                break
            else:
                say({"ok": True, **server.app.command(cmd)})
        except Exception as e:  # a bad command must not stop the server
            say({"ok": False, "error": str(e)})
    server.shutdown()
