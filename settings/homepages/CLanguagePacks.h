#pragma once
// The language list ("languages.xml") of a folder: its version, address and entries in file order.

#include <QDir>
#include <QList>
#include <QString>

#include "CLanguageEntry.h"
#include "CVersion.h"
#include "CXmlLanguageParser.h"

class CLanguagePacks : public CXmlLanguageParser {
public:
    explicit CLanguagePacks(const QDir& folder);

    // Appends the root's entries; a failing entry stops the reading and keeps those before it.
    bool parse(TiXmlElement* root) override;

    QList<CLanguageEntry> languages() const { return m_entries; }
    CVersion getVersion() const { return m_version; }
    // Ends in "/".
    QString getURL() const { return m_url; }

private:
    QDir m_folder;
    CVersion m_version;
    QString m_url;
    QList<CLanguageEntry> m_entries;
};
