#pragma once
// The base of the language list and pack readers: reads a file or device, keeps its bytes and
// hands the parsed root element to the reader. A failure is a false result with its message kept.

#include <QByteArray>
#include <QString>

class QIODevice;
class TiXmlElement;

class CXmlLanguageParser {
public:
    virtual ~CXmlLanguageParser() = default;

    // "Could not open %1." when the file does not open or is not a regular file of this user or
    // root no larger than kMaxLanguageFileBytes (a FIFO does not block, a link is not followed).
    virtual bool read(const QString& path);
    // False without a message for a null device.
    virtual bool read(QIODevice* device);
    // Writes the bytes last read; "Could not open %1." when the file does not open.
    virtual bool write(const QString& path);
    // "Could not write the content." for a null device or a short write.
    virtual bool write(QIODevice* device);
    // The root element, null when the content is no XML.
    virtual bool parse(TiXmlElement* root) = 0;

    QString getErrorMessage() const { return m_errorMessage; }

protected:
    QString m_errorMessage;
    QByteArray m_content;
};
