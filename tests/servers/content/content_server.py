"""A content server for the game's tests: GET serves the files under --root (only
plain names below it, nothing outside), "/bytes/N" answers N bytes, POST "/echo" answers
the request body as it arrived. Faults and control as in gwhttps.

Usage: content_server.py --cert FILE --key FILE [--root DIR]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import gwhttps  # noqa: E402


class ContentApp:
    def __init__(self, root):
        self.root = os.path.realpath(root) if root else None

    def reset(self):
        pass

    def command(self, cmd):
        raise ValueError("unknown command " + str(cmd.get("cmd")))

    def handle(self, method, path, body, faults):
        path = path.split("?", 1)[0]
        if method == "POST" and path == "/echo":
            return 200, body, "text/plain"
        if method == "GET" and path.startswith("/bytes/"):
            try:
                n = min(int(path[7:]), 64 * 1024 * 1024)
            except ValueError:
                return 400, b"bad size", "text/plain"
            return 200, bytes(i % 256 for i in range(n)), "application/octet-stream"
        if method == "GET" and self.root:
            full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
            if full.startswith(self.root + os.sep) and os.path.isfile(full):
                with open(full, "rb") as f:
                    return 200, f.read(), "application/octet-stream"
        return 404, b"not found", "text/plain"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--root", default="")
    a = p.parse_args()
    gwhttps.serve(ContentApp(a.root), a.cert, a.key)


if __name__ == "__main__":
    main()
