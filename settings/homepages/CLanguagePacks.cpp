#include "CLanguagePacks.h"

#include <QObject>

#include <tinyxml.h>

CLanguagePacks::CLanguagePacks(const QDir& folder) : m_folder(folder)
{
}

bool CLanguagePacks::parse(TiXmlElement* root)
{
    if (!root) {
        m_errorMessage = QObject::tr("Failed to parse XML content.");
        return false;
    }
    const char* version = root->Attribute("Version");
    m_version.parse(version ? QString::fromUtf8(version) : QString());
    const char* url = root->Attribute("URL");
    m_url = url ? QString::fromUtf8(url) : QString();
    if (m_url.isEmpty()) {
        m_errorMessage = QObject::tr("The required URL attribute is missing.");
        return false;
    }
    if (!m_url.endsWith(QLatin1Char('/')))
        m_url += QLatin1Char('/');
    for (TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        CLanguageEntry entry(m_folder);
        if (!entry.parse(element)) {
            m_errorMessage = entry.getErrorMessage();
            return false;
        }
        m_entries.append(entry);
    }
    return true;
}
