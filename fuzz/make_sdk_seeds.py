#!/usr/bin/env python3
"""Writes one seed per sample of messaging/tests/data/sdk_messages.hex into the folder given:
the fuzzer's class byte (the sample's line number, which is also the fuzzer's reader order),
then the sample's bytes after the message id and kind."""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
samples = os.path.join(here, "..", "messaging", "tests", "data", "sdk_messages.hex")


def write_seeds(folder):
    os.makedirs(folder, exist_ok=True)
    with open(samples) as lines:
        for index, line in enumerate(lines):
            name, hex_bytes = line.split()
            with open(os.path.join(folder, name), "wb") as seed:
                seed.write(bytes([index]) + bytes.fromhex(hex_bytes)[5:])


if __name__ == "__main__":
    write_seeds(sys.argv[1])
