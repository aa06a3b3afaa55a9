#include "QStringsTranslator.h"

#include "CResourceManagerFactory.h"
#include "LanguageSetup.h"
#include "TextConversion.h"

QString QStringsTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    if (!sourceText)
        return QString();
    return GetTranslatedString(sourceText);
}

bool QStringsTranslator::isEmpty() const
{
    return false;
}

bool QStringsTranslator::load(const QString& localeCode, const QString& catalogue, const QString& folder,
                              const QString&, const QString&)
{
    const unsigned int languageId = GetLangId(localeCode);
    QString languages = folder;
    if (!languages.contains(QLatin1String("Languages"), Qt::CaseInsensitive)) {
        if (!languages.isEmpty() && !languages.endsWith(QLatin1Char('/')))
            languages += QLatin1Char('/');
        languages += QStringLiteral("Languages/");
    }
    return CResourceManagerFactory::Initialize(languageId, languages, catalogue);
}
