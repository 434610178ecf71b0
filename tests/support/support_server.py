#!/usr/bin/env python3
"""A stand-in for the developer's support server, on 127.0.0.1, for tests.

It speaks the game's protocol: a form POST to /app-grox/suporte_insert.php with PERGUNTA is a
question (answered with a new id), one with ID is a poll (answered from the table of answers).
Every request is appended to the log as one JSON line, with each form field's exact bytes in hex.

The test steers it through a JSON file read afresh at every request:
  {"answers": {"12": "text"}, "first_id": 100, "mode": "ok", "slow_seconds": 3,
   "fat_bytes": 1000000}
where mode is one of ok, 500, short, not_json, array, wrong_types, repeated_ids, slow, huge,
closed, stored_then_500 (a question gets its id, then the reply fails), fat (a poll's first
id is answered with fat_bytes of text) and held (each reply waits until the mode is no longer
held, then answers as ok does, so a test decides when a request is still on its way). The port it listens on is written to --port-file once it is ready.
"""

import argparse
import json
import os
import signal
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PATH = "/app-grox/suporte_insert.php"
HUGE_BYTES = 3 * 1024 * 1024
HELD_SECONDS = 60


def form_fields(body):
    """Each field of a urlencoded body as its exact bytes."""
    fields = {}
    for pair in body.split(b"&"):
        if not pair:
            continue
        name, _, value = pair.partition(b"=")
        fields[urllib.parse.unquote_to_bytes(name.replace(b"+", b" ")).decode("latin-1")] = (
            urllib.parse.unquote_to_bytes(value.replace(b"+", b" ")))
    return fields


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, config_path, log_path):
        super().__init__(("127.0.0.1", 0), Handler)
        self.config_path = config_path
        self.log_path = log_path
        self.lock = threading.Lock()
        self.next_id = None

    def config(self):
        try:
            with open(self.config_path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def record(self, entry):
        with self.lock, open(self.log_path, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, sort_keys=True) + "\n")

    def new_id(self, config):
        with self.lock:
            if self.next_id is None:
                self.next_id = int(config.get("first_id", 100))
            self.next_id += 1
            return self.next_id - 1


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def reply(self, code, text):
        data = text.encode("utf-8") if isinstance(text, str) else text
        self.send_response(code)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        fields = form_fields(body)
        config = self.server.config()
        mode = config.get("mode", "ok")
        kind = "post" if "PERGUNTA" in fields else "poll"
        self.server.record({
            "path": self.path,
            "kind": kind,
            "mode": mode,
            "body": body.decode("latin-1"),
            "fields_hex": {name: value.hex() for name, value in fields.items()},
        })
        if self.path != PATH:
            self.reply(404, "not here")
            return

        if mode == "500":
            self.reply(500, "server error")
        elif mode == "short":
            self.reply(200, "{  }     ")
        elif mode == "not_json":
            self.reply(200, "this is not json, not at all")
        elif mode == "array":
            self.reply(200, '[{"ID": 5}, {"12": {"RESPOSTA": "no"}}]')
        elif mode == "wrong_types":
            self.reply(200, '{"ID": "77", "PERGUNTA": 5, "RESPOSTA": [], '
                            '"12": "RESPOSTA", "13": {"RESPOSTA": 7}, "14": [1, 2]}')
        elif mode == "repeated_ids":
            if kind == "post":
                self.reply(200, '{"ID": 0, "ID": "x", "PERGUNTA": "?"}')
            else:
                self.reply(200, '{"999": {"RESPOSTA": "nobody"}, "0999": {"RESPOSTA": "no"}}')
        elif mode == "huge":
            self.reply(200, '{"12": {"RESPOSTA": "' + "x" * HUGE_BYTES + '"}, '
                            '"ID": 55, "PERGUNTA": "big"}')
        elif mode == "stored_then_500":
            if kind == "post":
                self.server.new_id(config)
            self.reply(500, "stored, then failed")
        elif mode == "fat" and kind == "poll":
            first = fields.get("ID", b"").decode("latin-1").split(";")[0]
            self.reply(200, json.dumps({first: {"RESPOSTA": "y" * int(config.get("fat_bytes"))}}))
        elif mode == "closed":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b'{"ID": 56, "PERG')
            self.wfile.flush()
            self.close_connection = True
        else:
            if mode == "slow":
                time.sleep(float(config.get("slow_seconds", 3)))
            elif mode == "held":
                deadline = time.monotonic() + HELD_SECONDS
                while config.get("mode") == "held" and time.monotonic() < deadline:
                    time.sleep(0.01)
                    config = self.server.config()
            if kind == "post":
                question = fields["PERGUNTA"].decode("utf-8", "replace")
                self.reply(200, json.dumps({"ID": self.server.new_id(config),
                                            "PERGUNTA": question, "RESPOSTA": ""}))
            else:
                answers = config.get("answers", {})
                ids = fields.get("ID", b"").decode("latin-1").split(";")
                self.reply(200, json.dumps({i: {"RESPOSTA": answers[i]}
                                            for i in ids if i in answers}))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--config", required=True)
    args = parser.parse_args()

    server = Server(args.config, args.log)
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
    temporary = args.port_file + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(str(server.server_address[1]))
    os.replace(temporary, args.port_file)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
