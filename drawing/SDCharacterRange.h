#pragma once
// One measurable range of a text: first character and length.

#include <memory>

class SDCharacterRange {
public:
    struct Record {
        int first = 0;
        int length = 0;
    };

    SDCharacterRange() = default;
    SDCharacterRange(int first, int length);
    SDCharacterRange(const SDCharacterRange& other);
    SDCharacterRange& operator=(const SDCharacterRange& other);
    ~SDCharacterRange() = default;

    // Null for a range made without values.
    Record* GetRawCR() const { return m_record.get(); }

private:
    std::unique_ptr<Record> m_record;
};
