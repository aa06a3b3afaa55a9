#pragma once
// One firmware image file. `parse` reads only the file name (device type, version, kind);
// `loadResource` reads the content (raw binary for device type 0x58, Intel HEX otherwise) into
// segments, which `getData` hands out block by block in device address units.
//
// Name: <device type in hex>-<version>-<kind>[.<extension>], case-insensitive; the kind starts
// with APP, BOOT, MAN, KERNEL or FILESYS and may end in RAW (not a normal image).
//
// Used from the GUI thread only: the HEX load processes the thread's pending events every few
// hundred lines so that a window stays responsive. The members are read directly by the engine.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

class CFirmwareObject {
public:
    enum FirmwareType {
        BOOTLOADER = 0,
        APPLICATION = 1,
        MANUFACTURING = 2,
        KERNEL = 3,
        FILESYSTEM = 4,
        NONE = 5,  // not parsed, or rejected
    };
    // (byte address of the first byte, bytes)
    typedef QPair<qint32, QByteArray> Segment;

    CFirmwareObject();
    CFirmwareObject(const CFirmwareObject&) = delete;
    CFirmwareObject& operator=(const CFirmwareObject&) = delete;

    // The name prefix of a kind ("BOOT", "APP", "MAN", "KERNEL", "FILESYS"); empty for NONE.
    static QString kindPrefix(FirmwareType kind);
    // The bit that stands for a kind in the upgrade request and checksum query (1, 2, 4, 8, 16);
    // 0 for NONE.
    static int kindBit(FirmwareType kind);

    // Points the file at `path` and reads its name. False, object reset, when the name is rejected.
    bool parse(const QString& path);
    // Reads the content once; true at once when segments are already loaded. Any failure
    // (file cannot be opened, raw size mismatch, bad HEX line or checksum, no end record) resets
    // the object and returns false. On success the file stays open.
    bool loadResource();
    // Copies up to `count` address units from `address` into `out` and returns the address where
    // the next block starts: within the segment, else the next segment's start, else the end of
    // the last one. -1, `out` untouched, when no segment holds `address`.
    int getData(int address, int count, QByteArray& out) const;
    // The first segment's start in address units; -1 without segments.
    int getInitialOffset() const;
    // Reads `length` hex digits of `line` from `position` into `out`; false when they are not all
    // hex digits or lie outside the line.
    static bool fromHex(const QByteArray& line, int position, int length, unsigned int& out);
    // Device type 0, kind NONE, version empty, segments removed; the data byte count, address unit
    // and normal-image flag keep their values.
    void cleanup();

    // Same device type, kind and version.
    bool operator==(const CFirmwareObject& other) const;
    bool operator==(const CFirmwareObject* other) const;  // false for null
    bool operator!=(const CFirmwareObject& other) const { return !(*this == other); }

    unsigned short m_usDeviceType;
    FirmwareType m_eFirmwareType;
    QString m_sVersion;
    QList<Segment> m_segments;
    qint32 m_nDataByteCount;
    qint32 m_nAddressUnit;
    bool m_bNormalImage;
    QFile m_file;

private:
    bool loadRaw();
    bool loadHex();
    // Appends a segment, giving back the room reserved for it.
    void closeSegment(Segment& segment, int used);
};
