#!/usr/bin/env python3
# The web service's stand-in for the desktop runs, on 127.0.0.1 only: answers POST
# /bvm/nettest.php and /bvm/betacommentupload.php with a fixed body and appends each request's
# path and body to a file. A TLS greeting gets no TLS answer, as from a host that offers plain
# HTTP only.
# usage: fake_web_service.py PORT_FILE BODY_FILE REPLY
import http.server
import sys

port_file, body_file, reply = sys.argv[1], sys.argv[2], sys.argv[3].encode()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with open(body_file, "ab") as f:
            f.write(self.path.encode() + b"\n" + body + b"\n")
        self.send_response(200 if self.path in ("/bvm/nettest.php", "/bvm/betacommentupload.php") else 404)
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(port_file, "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
