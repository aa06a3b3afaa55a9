#!/usr/bin/env python3
"""Writes sdk_messages.hex: the bytes of one sample of every board SDK message class, built
with Python's struct module alone. Each line: the sample's name, a space, the message bytes in
hex (the frame's length field not included). Run it again after changing a sample."""

import os
import struct


def i32(*values):
    return b"".join(struct.pack(">i", v) for v in values)


def u32(*values):
    return b"".join(struct.pack(">I", v) for v in values)


def f32(*values):
    return b"".join(struct.pack(">f", v) for v in values)


def f64(*values):
    return b"".join(struct.pack(">d", v) for v in values)


def u8(*values):
    return bytes(values)


def boolean(value):
    return u8(1 if value else 0)


def string(text):
    data = text.encode("utf-8") if text is not None else b""
    return struct.pack(">H", len(data)) + data


def membuf(data):
    return u32(len(data)) + data


def async_header(message_id):
    return i32(message_id) + u8(1)


def request_header(message_id, blocking_id):
    return i32(message_id) + u8(2) + u32(blocking_id)


def response_header(message_id, blocking_id):
    return i32(message_id) + u8(3) + u32(blocking_id)


def argument(tag, value):
    return membuf(u8(tag) + value)


def variable_data(arguments):
    return i32(len(arguments)) + b"".join(argument(tag, value) for tag, value in arguments)


ALL_TAGS = [
    (1, u8(0xAB)),
    (2, u8(1)),
    (3, struct.pack(">H", ord("Z"))),
    (4, struct.pack(">H", 0xBEEF)),
    (5, u32(0xDEADBEEF)),
    (6, f32(1.5)),
    (7, f64(-2.25)),
    (8, string("abc")),
    (9, membuf(b"\x01\x02\x03")),
    (10, string("w\u00e9")),
    (11, struct.pack(">H", 0x20AC)),
]

SAMPLE_LIST = [(5, i32(7)), (8, string("abc")), (2, u8(1))]


def board_record_first(change, board, model, status, projected, vertical, horizontal, points, rect, name,
                       pen, display, custom, fullscale):
    used = vertical * horizontal
    used = 0 if used < 1 else min(used, 80)
    out = i32(change, board) + u8(model) + i32(status) + boolean(projected) + i32(vertical, horizontal)
    for point in points[:used]:
        out += i32(*point)
    return out + i32(*rect) + string(name) + i32(*pen) + i32(*display) + i32(*custom) + i32(*fullscale)


def board_record_second(assist, hover, zone, edge, swaps, precision, gestures):
    return boolean(assist) + i32(hover, zone, edge) + b"".join(boolean(s) for s in swaps) + i32(precision) + \
        boolean(gestures)


def board_settings():
    points_a = [(k, 10 * k, -k, 1000 + k) for k in range(9)]
    first_a = board_record_first(0x11, 1, 7, 0, True, 3, 3, points_a, (10, 20, 30, 40), "Display 10",
                                 (1, 2, 3, 4, 5), (6, 7, 8, 9, 10), (11, 12, 13, 14), (15, 16, 17, 18))
    first_b = board_record_first(0, 2, 9, 12, False, 0, 5, [], (-1, -2, -3, -4), None,
                                 (0, 0, 0, 0, 0), (0, 0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0))
    second_a = board_record_second(True, 1, 12, 3, (True, False, True, False), 2, True)
    second_b = board_record_second(False, 0, 0, 0, (False, True, False, True), 0, False)
    content = i32(2) + first_a + first_b + second_a + second_b
    declared = 4 + (1414 + len("Display 10")) + (1414 + 0)
    return content + bytes(declared - len(content))


def contacts():
    out = i32(2, 56)
    out += u32(0x00400001) + i32(1) + u32(123456) + i32(3 * 256 + 2) + f32(100.5, 50.25, 1, 2, 8, 9, 5, 6, 7, 8)
    out += u32(0) + i32(3) + u32(0xFFFFFFFF) + i32(1) + f32(-1, -2, 0, 0, 0.5, 0.25, 0, 0, 0, -8)
    return out


def edge_points():
    out = i32(3)
    out += i32(2, 2) + f32(1, 2, 3, 4)        # top
    out += i32(0, 5)                          # bottom: no floats
    out += i32(2, 1) + f32(-1, -2)            # left
    out += i32(1, 3) + f32(0.5, 0.25, 0.125)  # right
    return out + f32(9, 8, 7, 6)


def orient_data():
    points = [(k, k + 1, k + 2, k + 3) for k in range(6)]
    content = i32(1, 10, 20, 30, 40, 2) + string("Projector") + i32(2, 3)
    for point in points:
        content += i32(*point)
    declared = 32 + 1280 + 2 + len("Projector")
    return content + bytes(declared - len(content))


def camera_targets():
    out = i32(4, 3)
    out += i32(2) + i32(0) + f32(16384, 0.5) + i32(255) + i32(1) + f32(-1, 2) + i32(0)
    out += i32(0)
    out += i32(1) + i32(0) + f32(3, 4) + i32(17)
    return out


SAMPLES = [
    ("Empty", async_header(101)),
    ("Int", async_header(7) + i32(1)),
    ("Long", async_header(102) + i32(-2)),
    ("Boolean", async_header(103) + boolean(True)),
    ("2Int", async_header(104) + i32(-1, 0x12345678)),
    ("3Int", async_header(105) + i32(1, -2, 3)),
    ("3UC", async_header(106) + u8(0, 0x7F, 0xFF)),
    ("5D", async_header(107) + f64(1.0, 0.0, -2.5, 0.1, 1e-300)),
    ("1i1b", async_header(108) + i32(42) + boolean(True)),
    ("5i1ui", async_header(109) + i32(1, 2, 3, 4, 5) + u32(0xDEADBEEF)),
    ("String", async_header(110) + string("Tafel \u00e9\u20ac\U0001F600")),
    ("1i1String", async_header(111) + i32(9) + string("abc")),
    ("2i1String", async_header(112) + i32(-9, 10) + string("board")),
    ("2i1bString", async_header(113) + i32(1, 2, 3) + boolean(True) + string("pen")),
    ("FloatArray", async_header(114) + i32(3) + f32(1.5, -0.25, 3.0)),
    ("VariableInt", async_header(115) + i32(7, -8, 9)),
    ("2IBuf", async_header(116) + i32(1, 2) + membuf(b"\x00\x7f\xff") + i32(3)),
    ("Buf2UC", async_header(117) + membuf(b"abcd") + i32(4) + u8(5, 6)),
    ("EmptyRequest", request_header(118, 0x01020304)),
    ("StringRequest", request_header(120, 0x0A0B0C0D) + string("query")),
    ("VariableIntRequest", request_header(122, 0x11223344) + i32(1, 2)),
    ("EmptyResponse", response_header(124, 0xFEDCBA98)),
    ("StringResponse", response_header(125, 5) + string("reply \u00fc")),
    ("IntArrayResponse", response_header(126, 6) + i32(3) + i32(-1, 0, 65536)),
    ("VariableIntResponse", response_header(127, 7) + i32(100, 200, 300, 400)),
    ("VariableDataAsync", async_header(128) + variable_data(ALL_TAGS)),
    ("VariableDataRequest", request_header(129, 0x55) + variable_data(SAMPLE_LIST)),
    ("VariableDataResponse", response_header(131, 0x66) + variable_data([])),
    ("Tool", async_header(132) + i32(2, 3) + u32(0x00112233) + f32(0.5) + u32(0x00445566) + f32(1.0) + i32(7)),
    ("BoardSettings", async_header(133) + board_settings()),
    ("BoardSettingsResponse", response_header(134, 9) + i32(0)),
    ("MulitPointContact", async_header(135) + contacts()),
    ("EdgeOrientPts", async_header(136) + edge_points()),
    ("OrientData", async_header(137) + orient_data()),
    ("CameraTargetLists", async_header(138) + camera_targets()),
]

if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sdk_messages.hex")
    with open(path, "w") as out:
        for name, data in SAMPLES:
            out.write(f"{name} {data.hex()}\n")
