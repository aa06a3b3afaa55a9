#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target that has samples in the tree's test data, one folder
per target below the folder given (fuzz/make_seeds.py build/fuzz-corpus). A fuzzer adds the inputs
it finds to its folder, so the folders live in the build tree, never in the sources."""

import glob
import io
import os
import shutil
import sys
import zipfile

import make_sdk_seeds

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def data(*parts):
    return sorted(glob.glob(os.path.join(root, *parts)))


def annotation_documents():
    """The annotation documents the annotation tests read (text files, no pictures)."""
    for path in data("annotations", "tests", "data", "*"):
        with open(path, "rb") as file:
            content = file.read()
        if content.lstrip().startswith(b"<"):
            yield os.path.basename(path), content


def write(folder, name, content):
    with open(os.path.join(folder, name), "wb") as seed:
        seed.write(content)


def annotation_seeds(folder):
    for name, content in annotation_documents():
        write(folder, name, content)


def table_seeds(folder):
    """The table documents the table tests read."""
    for name, content in annotation_documents():
        if name.startswith("table-"):
            write(folder, name, content)


def language_seeds(folder):
    """The list, a NUL byte, then the pack the fuzzer stores as the entry of code "de_DE"."""
    for languages in data("settings", "data", "Languages") + data("platform", "tests", "data", "lang", "Languages"):
        with open(os.path.join(languages, "languages.xml"), "rb") as file:
            listed = file.read()
        write(folder, "list-only-" + os.path.basename(os.path.dirname(languages)), listed)
        for pack in data(os.path.relpath(languages, root), "*.xml"):
            if os.path.basename(pack) != "languages.xml":
                with open(pack, "rb") as file:
                    name = os.path.basename(os.path.dirname(languages)) + "-" + os.path.basename(pack)
                    write(folder, name, listed + b"\0" + file.read())


def gallery_seeds(folder):
    """Ink and text items whose page is one of the annotation documents."""
    base = "application/x-korvix-galleryitem"
    formats = {"ink": base + ";x-korvix-quillon-ink=yes", "text": base + ";x-korvix-quillon-text=yes",
               "template": base + ";x-original-type=image/xml+svg;x-korvix-quillon-page=template"}
    manifest = ('<?xml version="1.0" encoding="UTF-8"?><manifest identifier="id1" version="2006-01">'
                '<resources><resource identifier="pages" href="page0.svg" type="webcontent">'
                '<file href="page0.svg"/></resource></resources></manifest>')
    for name, content in annotation_documents():
        for kind, lom_format in formats.items():
            page = content if content.lstrip().startswith(b"<svg") else (
                b'<svg width="800" height="600">' + content + b"</svg>")
            metadata = ('<?xml version="1.0"?><lom:lom><lom:technical><lom:format>' + lom_format +
                        "</lom:format></lom:technical></lom:lom>")
            packed = io.BytesIO()
            with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED if kind == "template" else zipfile.ZIP_STORED) as z:
                z.writestr("imsmanifest.xml", manifest)
                z.writestr("metadata.xml", metadata)
                z.writestr("page0.svg", page)
            write(folder, kind + "-" + name, packed.getvalue())


def hex_seeds(folder):
    """A firmware image of two data records, an address record and the end."""
    write(folder, "two-records.hex", b":10000000000102030405060708090A0B0C0D0E0F78\n"
          b":0400100010111213A6\n:020000040001F9\n:00000001FF\n")


def layout_seeds(folder):
    """The layout documents the keyboard ships."""
    for path in data("keyboard", "resources", "layouts", "*.zml"):
        with open(path, "rb") as file:
            write(folder, os.path.basename(path), file.read())


def frame_pair_seeds(folder):
    """Frame pairs for each engine: one pen per camera that moves, five pens, a field of speckles."""
    def box(camera, phase, left, top, width, height, level):
        return bytes([camera | (phase << 1), left & 0xFF, left >> 8, top, width - 1, height - 1, level])

    one = box(0, 0, 300, 100, 8, 12, 230) + box(1, 0, 280, 96, 8, 12, 230) + \
        box(0, 1, 306, 102, 8, 12, 230) + box(1, 1, 286, 98, 8, 12, 230)
    five = b"".join(box(c, p, 80 + 100 * k + 4 * p, 90 + 10 * k, 6, 10, 240)
                    for k in range(5) for c in range(2) for p in range(2))
    speckles = b"".join(box(k % 2, (k // 2) % 2, (k * 37) % 640, 40 + (k * 11) % 130, 1, 1, 255) for k in range(600))
    for engine in range(3):
        write(folder, "one-pen-%d" % engine, bytes([engine, 20]) + one)
        write(folder, "five-pens-%d" % engine, bytes([engine, 20]) + five)
        write(folder, "speckles-%d" % engine, bytes([engine, 10]) + speckles)


seeds = {
    "annotation_xml_fuzzer": annotation_seeds,
    "table_document_fuzzer": table_seeds,
    "corvex_frame_pair_fuzzer": frame_pair_seeds,
    "sdk_message_fuzzer": make_sdk_seeds.write_seeds,
    "language_pack_fuzzer": language_seeds,
    "gallery_item_fuzzer": gallery_seeds,
    "hex_image_fuzzer": hex_seeds,
    "layout_document_fuzzer": layout_seeds,
}

if __name__ == "__main__":
    target_root = sys.argv[1]
    for target, make in seeds.items():
        folder = os.path.join(target_root, target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        make(folder)
