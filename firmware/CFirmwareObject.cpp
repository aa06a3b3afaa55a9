#include "CFirmwareObject.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstring>

#include "FirmwareFiles.h"

namespace {

// Lines between two rounds of the GUI thread's pending events while a HEX image is read.
constexpr int kLinesBetweenEvents = 2048;

const char* const kKindPrefixes[] = {"BOOT", "APP", "MAN", "KERNEL", "FILESYS"};

// Kinds in the order in which a name's kind part is tested.
const CFirmwareObject::FirmwareType kPrefixOrder[] = {
    CFirmwareObject::APPLICATION, CFirmwareObject::BOOTLOADER, CFirmwareObject::MANUFACTURING,
    CFirmwareObject::KERNEL, CFirmwareObject::FILESYSTEM,
};

// Value of each character as a hex digit; -1 for other characters.
struct HexDigits {
    signed char value[256];
    HexDigits()
    {
        for (int c = 0; c < 256; ++c)
            value[c] = -1;
        for (int d = 0; d < 10; ++d)
            value['0' + d] = static_cast<signed char>(d);
        for (int d = 0; d < 6; ++d) {
            value['A' + d] = static_cast<signed char>(10 + d);
            value['a' + d] = static_cast<signed char>(10 + d);
        }
    }
};
const HexDigits kHexDigits;

int hexDigit(char c) { return kHexDigits.value[static_cast<unsigned char>(c)]; }

// `length` (1 to 8) hex digits at `text`; false when one is not a hex digit.
bool readHex(const char* text, int length, unsigned int& out)
{
    unsigned int value = 0;
    for (int i = 0; i < length; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | unsigned(digit);
    }
    out = value;
    return true;
}

// Value of each pair of characters as two hex digits; -1 for other pairs.
struct HexPairs {
    short value[256 * 256];
    HexPairs()
    {
        for (int pair = 0; pair < 256 * 256; ++pair) {
            const int high = kHexDigits.value[pair >> 8];
            const int low = kHexDigits.value[pair & 0xFF];
            value[pair] = static_cast<short>((high | low) < 0 ? -1 : (high << 4) | low);
        }
    }
};
const HexPairs kHexPairs;

// The byte of two hex digits at `text`; -1 when one is not a hex digit.
inline int readHexByte(const char* text)
{
    return kHexPairs.value[(static_cast<unsigned char>(text[0]) << 8) | static_cast<unsigned char>(text[1])];
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

}  // namespace

CFirmwareObject::CFirmwareObject()
    : m_usDeviceType(0), m_eFirmwareType(NONE), m_nDataByteCount(0), m_nAddressUnit(1), m_bNormalImage(true)
{
}

QString CFirmwareObject::kindPrefix(FirmwareType kind)
{
    if (kind < BOOTLOADER || kind >= NONE)
        return QString();
    return QString::fromLatin1(kKindPrefixes[kind]);
}

int CFirmwareObject::kindBit(FirmwareType kind)
{
    if (kind < BOOTLOADER || kind >= NONE)
        return 0;
    return 1 << kind;
}

bool CFirmwareObject::parse(const QString& path)
{
    cleanup();
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);

    FirmwareFiles::NameParts parts;
    if (!FirmwareFiles::ParseName(QFileInfo(path).fileName(), parts))
        return false;
    const unsigned short deviceType = parts.deviceType;
    const QString& kind = parts.kind;
    m_nAddressUnit = (deviceType == 0x02 || deviceType == 0x52) ? 2 : 1;
    m_bNormalImage = !kind.endsWith(QLatin1String("RAW"));
    for (const FirmwareType candidate : kPrefixOrder) {
        if (kind.startsWith(QLatin1String(kKindPrefixes[candidate]))) {
            m_usDeviceType = deviceType;
            m_sVersion = parts.version;
            m_eFirmwareType = candidate;
            return true;
        }
    }
    return false;
}

bool CFirmwareObject::loadResource()
{
    if (!m_segments.isEmpty())
        return true;
    if (m_file.isOpen())
        m_file.close();
    if (m_file.fileName().isEmpty() || !m_file.open(QIODevice::ReadOnly)) {
        cleanup();
        return false;
    }
    const bool loaded = m_usDeviceType == 0x58 ? loadRaw() : loadHex();
    if (!loaded) {
        m_file.close();
        cleanup();
    }
    return loaded;
}

bool CFirmwareObject::loadRaw()
{
    const qint64 size = m_file.size();
    const QByteArray bytes = m_file.readAll();
    if (bytes.size() != size)
        return false;
    m_segments.append(Segment(0, bytes));
    m_nDataByteCount = qint32(size);
    return true;
}

void CFirmwareObject::closeSegment(Segment& segment, int used)
{
    segment.second.resize(used);
    segment.second.squeeze();
    m_segments.append(segment);
}

bool CFirmwareObject::loadHex()
{
    const QByteArray content = m_file.readAll();
    const char* const text = content.constData();
    const int size = content.size();

    m_nDataByteCount = 0;
    Segment current(-1, QByteArray());
    int used = 0;  // bytes of the current segment written so far; its array is sized ahead
    bool segmentOpen = false;
    quint32 base = 0;
    int lines = 0;

    for (int next = 0; next < size;) {
        int begin = next;
        const void* const newline = std::memchr(text + begin, '\n', size_t(size - begin));
        int end = newline ? int(static_cast<const char*>(newline) - text) : size;
        next = end + 1;
        if (++lines % kLinesBetweenEvents == 0)
            processPendingEvents();

        while (begin < end && isBlank(text[begin]))
            ++begin;
        while (end > begin && isBlank(text[end - 1]))
            --end;
        const char* const line = text + begin;
        const int length = end - begin;
        if (length <= 10 || line[0] != ':')
            continue;

        unsigned int count = 0, address = 0, type = 0;
        if (!readHex(line + 1, 2, count) || !readHex(line + 3, 4, address) || !readHex(line + 7, 2, type))
            return false;
        if (length != 11 + 2 * int(count))
            return false;

        switch (type) {
        case 0: {
            const qint32 full = qint32(base + address);
            if (count > 0 && (!segmentOpen || full != current.first + used)) {
                if (segmentOpen)
                    closeSegment(current, used);
                // Room for every data byte the rest of the text can hold: no copies while it grows.
                current = Segment(full, QByteArray((size - begin) / 2, Qt::Uninitialized));
                used = 0;
                segmentOpen = true;
            }
            // The bytes go straight into the segment; a bad record fails the whole load anyway.
            char* const out = current.second.data() + used;
            unsigned int sum = count + (address & 0xFF) + (address >> 8);
            int invalid = 0;
            for (unsigned int i = 0; i < count; ++i) {
                const int value = readHexByte(line + 9 + 2 * i);
                invalid |= value;
                out[i] = char(value);
                sum += unsigned(value);
            }
            const int checksum = readHexByte(line + 9 + 2 * count);
            if ((invalid | checksum) < 0 || unsigned(checksum) != ((0x100 - (sum & 0xFF)) & 0xFF))
                return false;
            used += int(count);
            m_nDataByteCount += qint32(count);
            break;
        }
        case 1:
            closeSegment(current, used);
            return true;
        case 2:
        case 4: {
            unsigned int value = 0;
            if (length < 13 || !readHex(line + 9, 4, value))
                return false;
            base = type == 2 ? value * 16u : value * 65536u;
            break;
        }
        default:
            break;
        }
    }
    return false;
}

int CFirmwareObject::getData(int address, int count, QByteArray& out) const
{
    const qint64 unit = m_nAddressUnit > 0 ? m_nAddressUnit : 1;
    const qint64 position = qint64(address) * unit;
    for (int i = 0; i < m_segments.size(); ++i) {
        const Segment& segment = m_segments.at(i);
        const qint64 segmentEnd = qint64(segment.first) + segment.second.size();
        if (position < segment.first || position >= segmentEnd)
            continue;
        const qint64 wanted = count > 0 ? qint64(count) * unit : 0;
        const qint64 taken = qMin(wanted, segmentEnd - position);
        out = segment.second.mid(int(position - segment.first), int(taken));
        const qint64 end = position + taken;
        if (end < segmentEnd)
            return int(end / unit);
        if (i + 1 < m_segments.size())
            return int(m_segments.at(i + 1).first / unit);
        return int(end / unit);
    }
    return -1;
}

int CFirmwareObject::getInitialOffset() const
{
    if (m_segments.isEmpty())
        return -1;
    const int unit = m_nAddressUnit > 0 ? m_nAddressUnit : 1;
    return m_segments.first().first / unit;
}

bool CFirmwareObject::fromHex(const QByteArray& line, int position, int length, unsigned int& out)
{
    if (position < 0 || length <= 0 || length > 8 || position > line.size() - length)
        return false;
    return readHex(line.constData() + position, length, out);
}

void CFirmwareObject::cleanup()
{
    m_usDeviceType = 0;
    m_eFirmwareType = NONE;
    m_sVersion.clear();
    m_segments.clear();
}

bool CFirmwareObject::operator==(const CFirmwareObject& other) const
{
    return m_usDeviceType == other.m_usDeviceType && m_eFirmwareType == other.m_eFirmwareType
        && m_sVersion == other.m_sVersion;
}

bool CFirmwareObject::operator==(const CFirmwareObject* other) const
{
    return other && *this == *other;
}
