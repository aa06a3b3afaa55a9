#pragma once
// A four-part version number, as the language list and its packs give it.

#include <QString>

#include <cstdint>

class CVersion {
public:
    CVersion() = default;
    explicit CVersion(const QString& text);
    CVersion(unsigned int first, unsigned int second, unsigned int third, unsigned int fourth);
    virtual ~CVersion() = default;
    CVersion(const CVersion&) = default;
    CVersion& operator=(const CVersion&) = default;
    CVersion& operator=(const QString& text);

    void setVersion(unsigned int first, unsigned int second, unsigned int third, unsigned int fourth);
    void clear();
    bool isEmpty() const;

    // A part is read only when a dot follows it, except the fourth, which is all the text after the
    // third dot; a part that is no integer reads as 0. Nothing is read when the first dot leads.
    void parse(const QString& text);
    // "1.2.3.4".
    QString toString() const;

    bool operator==(const CVersion& other) const;
    bool operator!=(const CVersion& other) const;
    // The fourth part is compared before the third.
    bool operator<(const CVersion& other) const;
    bool operator>(const CVersion& other) const;
    bool operator<=(const CVersion& other) const;
    bool operator>=(const CVersion& other) const;

private:
    // Negative, zero or positive as this orders before, with or after the other.
    int compare(const CVersion& other) const;

    uint32_t m_first = 0;
    uint32_t m_second = 0;
    uint32_t m_third = 0;
    uint32_t m_fourth = 0;
};
