#pragma once
// A firmware image in Intel HEX text, read and checked whole before any of it is used: the one
// reader of every image the service writes into a device.
//
// A valid image has, line by line (an empty line, or a final carriage return, is allowed):
// ':', then hexadecimal digits only: count, 16-bit address, type, `count` data bytes, checksum,
// and nothing more; every record's bytes sum to 0 (mod 256); types 0 (data), 1 (end of file,
// no data) and 4 (extended linear address, two data bytes) only; an end-of-file record, after
// which the text is not read. Each data record's address (the last extended linear address,
// shifted left by 16, OR its own address) plus its count lies within the unsigned 32-bit range,
// and no two data records share a byte. Data records of no bytes are dropped.
//
// A value type; not shared between threads while it is read.

#include <cstdint>
#include <string>
#include <vector>

#include "CAtlString.h"

class HexImage {
public:
    // One data record: its linear address and its bytes.
    struct Record {
        uint32_t address = 0;
        std::vector<unsigned char> data;
    };
    enum class Result {
        kOk,
        kCannotOpen,  // the file cannot be read
        kInvalid,     // a line breaks a rule above
    };

    // Reads the file at `path` (UTF-8), as LoadClientFile does; on anything but kOk the image is
    // empty.
    Result Load(const std::string& path);
    // Reads a file named by a client or by the settings, only as client paths are taken
    // (ReadClientFile): a regular file of the service's user or root, not a symbolic link, of at
    // most 1 MiB. A refused path is kCannotOpen, with the reason in Problem().
    Result LoadClientFile(const CAtlString& path);
    // Reads HEX text; on kInvalid the image is empty.
    Result Parse(const std::string& text);

    // The data records in file order.
    const std::vector<Record>& Records() const { return m_records; }
    // Why the last read failed ("line 3: bad checksum"); empty after kOk.
    const std::string& Problem() const { return m_problem; }
    // The 1-based line of the last read's fault; 0 after kOk.
    int ProblemLine() const { return m_problemLine; }

private:
    Result Fail(int line, const char* why);

    std::vector<Record> m_records;
    std::string m_problem;
    int m_problemLine = 0;
};
