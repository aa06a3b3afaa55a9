#include "CLanguageEntry.h"

#include <QObject>

#include <tinyxml.h>

#include "CComPtr.h"
#include "IZENTAXMLWriter.h"

namespace {

const char kPackRoot[] = "Language";

// A pack is named by its code: a plain file name in the languages folder.
bool IsPlainFileName(const QString& code)
{
    return !code.contains(QLatin1Char('/')) && !code.contains(QChar(0)) && code != QLatin1String(".") &&
           code != QLatin1String("..");
}

// The attribute as UTF-8 text; empty when absent.
QString Attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? QString::fromUtf8(value) : QString();
}

void WritePair(IZENTAXMLWriter* writer, const char* key, const QString& value)
{
    writer->startElement("add");
    writer->WriteTextAttribute("key", key);
    writer->WriteTextAttribute("value", value.toUtf8().constData());
    writer->endElement("add");
}

}  // namespace

CLanguageEntry::CLanguageEntry(const QDir& folder) : m_folder(folder)
{
}

bool CLanguageEntry::parse(TiXmlElement* element)
{
    if (element && !m_code.isEmpty() && element->ValueStr() == kPackRoot)
        return parsePack(element);
    return parseListElement(element);
}

bool CLanguageEntry::parseListElement(TiXmlElement* element)
{
    if (!element) {
        m_errorMessage = QObject::tr("Could not parse the language entry.");
        return false;
    }
    m_name = QString::fromUtf8(element->Value());
    // An absent or unreadable ID reads as 0 and is taken; only -1 counts as missing.
    m_id = Attribute(element, "ID").toInt(nullptr, 16);
    m_code = Attribute(element, "Code");
    if (!m_code.isEmpty()) {
        m_fileName = Attribute(element, "FileName");
        m_englishName = Attribute(element, "EnglishName");
        m_nativeName = Attribute(element, "NativeName");
        m_rightToLeft = Attribute(element, "RightToLeft") == QLatin1String("1");
        if (m_id == -1) {
            m_errorMessage = QObject::tr("Could not find the required ID, Version, or Code attributes.");
            return false;
        }
        // A missing or broken pack leaves the entry not installed; the list reads on. A pack that
        // names a pack again (itself, or one naming it) is not followed: it would never end. A
        // code that is no plain file name names no pack.
        if (!m_readingPack && IsPlainFileName(m_code)) {
            m_readingPack = true;
            read(m_folder.filePath(m_code + QStringLiteral(".xml")));
            m_readingPack = false;
        }
        return true;
    }
    m_englishMessage = Attribute(element, "EnglishMessage");
    m_nativeMessage = Attribute(element, "NativeMessage");
    m_version.parse(Attribute(element, "Version"));
    if (m_id == -1 || m_version.isEmpty()) {
        m_errorMessage = QObject::tr("Could not find the required ID or Version attributes.");
        return false;
    }
    return true;
}

bool CLanguageEntry::parsePack(TiXmlElement* root)
{
    for (TiXmlElement* pair = root->FirstChildElement("add"); pair; pair = pair->NextSiblingElement("add")) {
        const QString key = Attribute(pair, "key");
        const QString value = Attribute(pair, "value");
        if (key == QLatin1String("Language") && value != m_name) {
            m_installed = false;
            m_version.clear();
            break;
        }
        if (key == QLatin1String("Installed"))
            m_installed = value == QLatin1String("true");
        else if (key == QLatin1String("Version"))
            m_version.parse(value);
    }
    return true;
}

bool CLanguageEntry::write(const QString& path)
{
    CComPtr<IZENTAXMLWriter> writer;
    IZENTAXMLWriter::CreateZENTAXMLWriter(&writer, CZentaFilePath(CAtlString(path.toLocal8Bit().constData())));
    if (!writer) {
        m_errorMessage = QObject::tr("Could not write the XML file %1.").arg(path);
        return false;
    }
    writer->OutputXMLHeader();
    writer->startElement(kPackRoot);
    WritePair(writer, "Language", m_name);
    WritePair(writer, "ID", QStringLiteral("%1").arg(static_cast<uint32_t>(m_id), 4, 16, QLatin1Char('0')).toUpper());
    WritePair(writer, "Installed", m_installed ? QStringLiteral("true") : QStringLiteral("false"));
    WritePair(writer, "Version", m_version.toString());
    writer->endElement(kPackRoot);
    return true;
}

bool CLanguageEntry::write(QIODevice*)
{
    return false;
}
