#include "CXmlLanguageParser.h"

#include <QBuffer>
#include <QFile>
#include <QObject>

#include <tinyxml.h>

#include "ClientFile.h"
#include "LanguagesList.h"
#include "TextConversion.h"
#include "XmlTextParse.h"

bool CXmlLanguageParser::read(const QString& path)
{
    std::string bytes;
    if (!ReadClientFile(QString2AtlString(path), LanguagesList::kMaxLanguageFileBytes, &bytes, nullptr,
                        ClientFileOwners::kUserOrRoot)) {
        m_errorMessage = QObject::tr("Could not open %1.").arg(path);
        return false;
    }
    QByteArray content = QByteArray::fromStdString(bytes);
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    return read(&buffer);
}

bool CXmlLanguageParser::read(QIODevice* device)
{
    if (!device)
        return false;
    TiXmlBase::SetCondenseWhiteSpace(true);
    m_content = device->readAll();
    // Text refused before parsing (nested too deep, cut inside a character) leaves no root: a broken file.
    TiXmlDocument document;
    ParseXmlText(document, m_content.constData(), size_t(m_content.size()), TIXML_ENCODING_UTF8);
    return parse(document.RootElement());
}

bool CXmlLanguageParser::write(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorMessage = QObject::tr("Could not open %1.").arg(path);
        return false;
    }
    return write(&file);
}

bool CXmlLanguageParser::write(QIODevice* device)
{
    if (!device || device->write(m_content) < m_content.size()) {
        m_errorMessage = QObject::tr("Could not write the content.");
        return false;
    }
    return true;
}
