"""A test server that takes connections and never answers: port."""
import socket
import sys

server = socket.create_server(("127.0.0.1", int(sys.argv[1])))
held = []
while True:
    connection, _ = server.accept()
    held.append(connection)
