"""A test SMTP server that stops at one phase of the dialogue and holds the
connection open from there on: port, log file, phase, and optionally a
certificate and key file, which make it offer STARTTLS.

Phases: "greeting" (never greets), "login" (takes AUTH and never answers),
"data" (answers DATA, then stops reading the message), "reply" (reads the
whole message and never answers it). Every command's verb is appended to
the log file, one a line, as it arrives, and "." once a message's data
has been read."""
import socket
import ssl
import sys
import threading

port, log, phase = int(sys.argv[1]), sys.argv[2], sys.argv[3]
context = None
if len(sys.argv) > 5:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[4], sys.argv[5])
lock = threading.Lock()


def note(verb):
    with lock, open(log, "a") as out:
        out.write(verb + "\n")


def hold():
    threading.Event().wait()


def serve(connection):
    if phase == "greeting":
        hold()
    reader = connection.makefile("rb")
    secure = False

    def reply(text):
        connection.sendall(text.encode() + b"\r\n")

    reply("220 teszt ESMTP")
    while True:
        line = reader.readline()
        if not line:
            return
        verb = line.decode(errors="replace").strip().split(" ", 1)[0].upper()
        note(verb)
        if verb in ("EHLO", "HELO"):
            offers = ["250-127.0.0.1", "250-AUTH PLAIN LOGIN"]
            if context and not secure:
                offers.append("250-STARTTLS")
            offers.append("250 8BITMIME")
            reply("\r\n".join(offers))
        elif verb == "STARTTLS" and context:
            reply("220 kezdheti")
            connection = context.wrap_socket(connection, server_side=True)
            reader = connection.makefile("rb")
            secure = True
        elif verb == "AUTH":
            if phase == "login":
                hold()
            reply("235 rendben")
        elif verb in ("MAIL", "RCPT", "RSET", "NOOP"):
            reply("250 rendben")
        elif verb == "DATA":
            reply("354 johet")
            if phase == "data":
                hold()
            while reader.readline() not in (b".\r\n", b""):
                pass
            note(".")
            if phase == "reply":
                hold()
            reply("250 megkaptam")
        elif verb == "QUIT":
            reply("221 viszlat")
            return
        else:
            reply("502 ismeretlen")


server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
# A small receive window, so that a client stops writing soon after the
# server stops reading.
server.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
server.bind(("127.0.0.1", port))
server.listen()
while True:
    accepted, _ = server.accept()
    threading.Thread(target=serve, args=(accepted,), daemon=True).start()
