#!/usr/bin/env python3
"""Independent loopback peer for the messaging tests.

Speaks the framing (4-byte big-endian length, then the message bytes) with nothing but the
Python standard library. Listens on 127.0.0.1, prints "PORT <n>" first, then one line per
result. Modes:
  record N               read N bytes from the first connection, print "HEX <hex>"
  check-frames SIZE K    read K frames, each SIZE bytes of pattern(k); print "FRAME k OK|BAD ..."
  send HEX [--byte-per-send] [--close]
                         send the bytes (one send per byte, a little apart, when asked), then
                         close at once (--close) or wait for the other side to close
  send-pattern SIZE      send one frame of SIZE pattern(0) bytes, then wait for the close
  primitives             send one frame of values encoded with struct, then wait for the close
  echo                   serve any number of connections, echoing every frame, until stdin ends
  reset-after N          read N bytes, then reset the connection (SO_LINGER 0)
  multicast-receive GROUP PORT
                         print "DATAGRAM <hex> FROM <address> TTL <ttl>" for the first datagram
  multicast-send GROUP PORT SOURCE HEX
                         send one datagram to the group from SOURCE through the loopback device
"""
import os
import selectors
import socket
import struct
import sys
import time


def say(line):
    try:
        print(line, flush=True)
    except BrokenPipeError:
        os._exit(0)  # the test has gone


def pattern(size, k):
    return bytes((i + 13 * k) % 256 for i in range(size))


def recv_exactly(conn, n):
    data = bytearray()
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            return bytes(data)
        data += chunk
    return bytes(data)


def wait_for_close(conn):
    while conn.recv(65536):
        pass


def listen():
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(128)
    say("PORT %d" % server.getsockname()[1])
    return server


def accept_one(server):
    conn, _ = server.accept()
    conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return conn


def mode_record(n):
    conn = accept_one(listen())
    say("HEX " + recv_exactly(conn, int(n)).hex())


def mode_check_frames(size, count):
    conn = accept_one(listen())
    size, count = int(size), int(count)
    for k in range(count):
        head = recv_exactly(conn, 4)
        if len(head) < 4:
            say("FRAME %d BAD closed" % k)
            return
        (length,) = struct.unpack(">I", head)
        body = recv_exactly(conn, length)
        ok = length == size and body == pattern(size, k)
        say("FRAME %d %s" % (k, "OK" if ok else "BAD length %d got %d" % (length, len(body))))


def mode_send(hex_bytes, *flags):
    conn = accept_one(listen())
    data = bytes.fromhex(hex_bytes)
    if "--byte-per-send" in flags:
        for i in range(len(data)):
            conn.send(data[i:i + 1])
            time.sleep(0.002)
    else:
        conn.sendall(data)
    if "--close" in flags:
        conn.close()
        say("CLOSED")
        return
    wait_for_close(conn)


def mode_send_pattern(size):
    conn = accept_one(listen())
    size = int(size)
    conn.sendall(struct.pack(">I", size) + pattern(size, 0))
    wait_for_close(conn)


def string_field(text):
    encoded = text.encode("utf-8")
    return struct.pack(">H", len(encoded)) + encoded


def mode_primitives():
    conn = accept_one(listen())
    body = b"".join([
        struct.pack(">b", -2),            # byte
        struct.pack(">B", 0xFE),          # unsigned byte
        struct.pack(">?", True),          # boolean
        struct.pack(">H", ord("A")),      # narrow character
        struct.pack(">H", 0x20AC),        # wide character
        struct.pack(">h", -12345),        # short
        struct.pack(">H", 0xBEEF),        # unsigned short
        struct.pack(">i", -123456789),    # int
        struct.pack(">I", 0xDEADBEEF),    # unsigned int
        struct.pack(">i", -7),            # long
        struct.pack(">I", 4000000000),    # unsigned long
        struct.pack(">f", -1.5),          # float
        struct.pack(">d", 3.141592653589793),  # double
        struct.pack(">I", 3) + b"\x00\x7f\xff",  # memory buffer
        string_field("a\u00e9\u20ac\U0001F600"),
    ])
    conn.sendall(struct.pack(">I", len(body)) + body)
    wait_for_close(conn)


def mode_echo():
    server = listen()
    server.setblocking(False)
    selector = selectors.DefaultSelector()
    selector.register(server, selectors.EVENT_READ, "accept")
    selector.register(sys.stdin, selectors.EVENT_READ, "stdin")
    pending = {}
    while True:
        for key, _ in selector.select():
            if key.data == "stdin":
                if not sys.stdin.readline():
                    return
            elif key.data == "accept":
                conn, _ = server.accept()
                conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                pending[conn] = bytearray()
                selector.register(conn, selectors.EVENT_READ, "conn")
            else:
                conn = key.fileobj
                chunk = conn.recv(65536)
                if not chunk:
                    selector.unregister(conn)
                    del pending[conn]
                    conn.close()
                    continue
                buffered = pending[conn]
                buffered += chunk
                while len(buffered) >= 4:
                    (length,) = struct.unpack(">I", buffered[:4])
                    if len(buffered) < 4 + length:
                        break
                    conn.setblocking(True)
                    conn.sendall(bytes(buffered[:4 + length]))
                    conn.setblocking(False)
                    del buffered[:4 + length]


def mode_reset_after(n):
    conn = accept_one(listen())
    recv_exactly(conn, int(n))
    conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    conn.close()
    say("RESET")


def group_receiver(group, port):
    """A socket joined to the multicast group on the loopback interface, reporting TTLs."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind((group, int(port)))
    membership = socket.inet_aton(group) + socket.inet_aton("127.0.0.1")
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, membership)
    sock.setsockopt(socket.IPPROTO_IP, getattr(socket, "IP_RECVTTL", 12), 1)
    return sock


def datagram_line(receiver):
    """Reads one datagram: "DATAGRAM <hex> FROM <address> TTL <ttl>"."""
    data, ancillary, _, sender = receiver.recvmsg(2048, socket.CMSG_SPACE(4))
    ttl = -1
    for level, kind, value in ancillary:
        if level == socket.IPPROTO_IP and kind == socket.IP_TTL:
            ttl = struct.unpack("i", value[:4])[0]
    return "DATAGRAM %s FROM %s TTL %d" % (data.hex(), sender[0], ttl)


def group_sender(source):
    """A socket that sends multicast from `source` through the loopback device with TTL 0."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((source, 0))
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(source))
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 0)
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 1)
    return sock


def mode_multicast_receive(group, port):
    receiver = group_receiver(group, port)
    say("READY")
    say(datagram_line(receiver))


def mode_multicast_send(group, port, source, hex_bytes):
    group_sender(source).sendto(bytes.fromhex(hex_bytes), (group, int(port)))
    say("SENT")


MODES = {
    "record": mode_record,
    "check-frames": mode_check_frames,
    "send": mode_send,
    "send-pattern": mode_send_pattern,
    "primitives": mode_primitives,
    "echo": mode_echo,
    "reset-after": mode_reset_after,
    "multicast-receive": mode_multicast_receive,
    "multicast-send": mode_multicast_send,
}

if __name__ == "__main__":
    try:
        MODES[sys.argv[1]](*sys.argv[2:])
    except (BrokenPipeError, ConnectionResetError) as failure:
        say("PEER-ERROR %s" % failure)
