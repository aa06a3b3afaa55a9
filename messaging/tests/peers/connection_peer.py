#!/usr/bin/env python3
"""Independent peer of the connection and discovery tests, with nothing but the standard library.

Modes:
  server HANDSHAKE_HEX|- [--answer]
      Listens on 127.0.0.1 and prints "PORT <n>". For every connection k (from 1): prints
      "ACCEPTED k", sends the handshake bytes at once ("-": nothing), then prints "FRAME k <hex>"
      for every frame (4-byte big-endian length, then the message) and "CLOSED k" at its end.
      --answer: every blocking request (kind 2) is answered at once with id + 1, kind 3, the
      request's blocking id and its content.
      Commands on stdin: "SEND k HEX" writes the bytes to connection k; "CLOSE k" closes it.
      Ends when stdin ends.
  multicast-collect GROUP PORT
      Joins the group on the loopback interface and prints "READY". Prints
      "DATAGRAM <hex> FROM <address> TTL <ttl>" for every datagram. Commands on stdin:
      "SEND HEX" sends one datagram to the group through 127.0.0.1 with TTL 0; "STOP" (or the end
      of stdin) prints "END" and ends.
"""
import os
import selectors
import socket
import struct
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
from frame_peer import datagram_line, group_receiver, group_sender, say  # noqa: E402


class Commands:
    """Lines of stdin, read straight from the descriptor: a buffered reader would keep lines
    that the selector then never reports."""

    def __init__(self):
        self.pending = b""
        self.ended = False

    def read(self):
        """The complete lines that have come; sets `ended` at the end of the input."""
        chunk = os.read(sys.stdin.fileno(), 4096)
        if not chunk:
            self.ended = True
        self.pending += chunk
        *lines, self.pending = self.pending.split(b"\n")
        return [line.decode().split() for line in lines]


def answer_for(message):
    """The blocking response to a request, or None when the message is no request."""
    if len(message) < 9 or message[4] != 2:
        return None
    (message_id,) = struct.unpack(">i", message[:4])
    body = struct.pack(">iB", message_id + 1, 3) + message[5:9] + message[9:]
    return struct.pack(">I", len(body)) + body


class Connection:
    def __init__(self, number, conn):
        self.number = number
        self.conn = conn
        self.pending = bytearray()

    def take_frames(self, chunk):
        self.pending += chunk
        frames = []
        while len(self.pending) >= 4:
            (length,) = struct.unpack(">I", self.pending[:4])
            if len(self.pending) < 4 + length:
                break
            frames.append(bytes(self.pending[4:4 + length]))
            del self.pending[:4 + length]
        return frames


def mode_server(handshake_hex, *flags):
    handshake = b"" if handshake_hex == "-" else bytes.fromhex(handshake_hex)
    answer = "--answer" in flags
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(128)
    say("PORT %d" % server.getsockname()[1])
    selector = selectors.DefaultSelector()
    selector.register(server, selectors.EVENT_READ, "accept")
    selector.register(sys.stdin, selectors.EVENT_READ, "stdin")
    connections = {}
    accepted = 0
    commands = Commands()

    def close(connection):
        selector.unregister(connection.conn)
        connection.conn.close()
        del connections[connection.number]
        say("CLOSED %d" % connection.number)

    while True:
        for key, _ in selector.select():
            if key.data == "stdin":
                for words in commands.read():
                    if len(words) < 2 or int(words[1]) not in connections:
                        continue
                    connection = connections[int(words[1])]
                    if words[0] == "SEND":
                        connection.conn.sendall(bytes.fromhex(words[2]))
                    elif words[0] == "CLOSE":
                        close(connection)
                if commands.ended:
                    return
            elif key.data == "accept":
                conn, _ = server.accept()
                conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                accepted += 1
                connection = Connection(accepted, conn)
                connections[accepted] = connection
                selector.register(conn, selectors.EVENT_READ, connection)
                say("ACCEPTED %d" % connection.number)
                if handshake:
                    conn.sendall(handshake)
            else:
                connection = key.data
                try:
                    chunk = connection.conn.recv(65536)
                except ConnectionResetError:
                    chunk = b""
                if not chunk:
                    close(connection)
                    continue
                for frame in connection.take_frames(chunk):
                    say("FRAME %d %s" % (connection.number, frame.hex()))
                    reply = answer_for(frame) if answer else None
                    if reply:
                        connection.conn.sendall(reply)


def mode_multicast_collect(group, port):
    receiver = group_receiver(group, port)
    sender = group_sender("127.0.0.1")
    selector = selectors.DefaultSelector()
    selector.register(receiver, selectors.EVENT_READ, "datagram")
    selector.register(sys.stdin, selectors.EVENT_READ, "stdin")
    commands = Commands()
    say("READY")
    while True:
        for key, _ in selector.select():
            if key.data == "stdin":
                for words in commands.read():
                    if words and words[0] == "STOP":
                        commands.ended = True
                        break
                    if words and words[0] == "SEND":
                        sender.sendto(bytes.fromhex(words[1]), (group, int(port)))
                if commands.ended:
                    say("END")
                    return
            else:
                say(datagram_line(receiver))


MODES = {
    "server": mode_server,
    "multicast-collect": mode_multicast_collect,
}

if __name__ == "__main__":
    try:
        MODES[sys.argv[1]](*sys.argv[2:])
    except (BrokenPipeError, ConnectionResetError) as failure:
        say("PEER-ERROR %s" % failure)
