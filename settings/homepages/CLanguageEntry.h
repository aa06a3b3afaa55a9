#pragma once
// One entry of the language list: a language, installed when its pack file in the list's folder
// says so, or a message. Entries are named by their element in the list and compare by that name.

#include <QDir>
#include <QString>

#include "CVersion.h"
#include "CXmlLanguageParser.h"

class CLanguageEntry : public CXmlLanguageParser {
public:
    explicit CLanguageEntry(const QDir& folder);

    // The entry's element in the list, or, once the code is known, the root "Language" of its pack.
    bool parse(TiXmlElement* element) override;
    // Writes the entry's pack file; "Could not write the XML file %1." when it cannot be made.
    bool write(const QString& path) override;
    // Writes nothing.
    bool write(QIODevice* device) override;

    QString getName() const { return m_name; }
    QString getFileName() const { return m_fileName; }
    int getID() const { return m_id; }
    QString getCode() const { return m_code; }
    QString getEnglishName() const { return m_englishName; }
    QString getNativeName() const { return m_nativeName; }
    bool getRightToLeft() const { return m_rightToLeft; }
    QString getEnglishMessage() const { return m_englishMessage; }
    QString getNativeMessage() const { return m_nativeMessage; }
    CVersion getVersion() const { return m_version; }
    bool getInstalled() const { return m_installed; }

    bool operator<(const CLanguageEntry& other) const { return m_name < other.m_name; }
    bool operator>(const CLanguageEntry& other) const { return m_name > other.m_name; }
    bool operator<=(const CLanguageEntry& other) const { return m_name <= other.m_name; }
    bool operator>=(const CLanguageEntry& other) const { return m_name >= other.m_name; }
    bool operator==(const CLanguageEntry& other) const { return m_name == other.m_name; }

private:
    bool parseListElement(TiXmlElement* element);
    bool parsePack(TiXmlElement* root);

    QDir m_folder;
    QString m_name;
    QString m_fileName;
    int m_id = -1;
    QString m_code;
    QString m_englishName;
    QString m_nativeName;
    bool m_rightToLeft = false;
    QString m_englishMessage;
    QString m_nativeMessage;
    CVersion m_version;
    bool m_installed = false;
    // While the entry reads its pack: a pack read as a list element names no further pack.
    bool m_readingPack = false;
};
