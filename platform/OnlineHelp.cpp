#include "OnlineHelp.h"

#include <cstdio>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "CAppLauncher.h"
#include "CLanguageTools.h"
#include "CZENTALanguageSettingsCache.h"
#include "TextConversion.h"

namespace {

QString Encoded(const CAtlString& part)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(AtlString2QString(part)));
}

QString HelpServer()
{
    return QStringLiteral("http://") + QString::fromLatin1(kOnlineHelpHost);
}

// Hands the address to the desktop's opener, detached, as its one argument; no shell. When it
// can't be started, one line on stderr names it and where it was looked for.
bool OpenUrl(const QString& url)
{
    if (CAppLauncher::OpenDocument(QString2AtlString(url)))
        return true;
    const QString program = QCoreApplication::applicationName();
    const QString line = (program.isEmpty() ? QStringLiteral("help") : program) +
                         QStringLiteral(": cannot open the help page ") + url +
                         QStringLiteral(": xdg-open is missing or not executable on PATH ") +
                         QString::fromLocal8Bit(qgetenv("PATH")) + QLatin1Char('\n');
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    return false;
}

// The locale of the user's interface language.
CAtlString UserLanguage()
{
    const int languageId = CZENTALanguageSettingsCache::GetInstance(CAtlString())->GetCurrentUserLanguageID();
    return CLanguageTools::GetLocaleName(static_cast<unsigned int>(languageId));
}

}  // namespace

HRESULT DisplayOnlineHelp()
{
    return DisplayOnlineHelp(CAtlString());
}

HRESULT DisplayOnlineHelp(const CAtlString& context)
{
    return DisplayOnlineHelp(context, L"quillon");
}

HRESULT DisplayOnlineHelp(const CAtlString& context, const CAtlString& project)
{
    return DisplayOnlineHelp(context, project, L"11_0_0");
}

HRESULT DisplayOnlineHelp(const CAtlString& context, const CAtlString& project, const CAtlString& version)
{
    return DisplayOnlineHelp(context, project, version, UserLanguage());
}

HRESULT DisplayOnlineHelp(const CAtlString& context, const CAtlString& project, const CAtlString& version,
                          const CAtlString& language)
{
    OpenUrl(OnlineHelpAddress(context, project, version, language));
    return E_FAIL;
}

QString OnlineHelpAddress(const CAtlString& context)
{
    return OnlineHelpAddress(context, L"quillon", L"11_0_0", UserLanguage());
}

QString OnlineHelpAddress(const CAtlString& context, const CAtlString& project, const CAtlString& version,
                          const CAtlString& language)
{
    QString url = HelpServer() + QStringLiteral("/redirect/") + QStringLiteral("?lang=") + Encoded(language) +
                  QStringLiteral("&project=") + Encoded(project) + QStringLiteral("&version=") +
                  Encoded(version) + QStringLiteral("&system=linux");
    if (!context.IsEmpty()) {
        CAtlString topic = context;
        const int page = topic.Find(L".htm");
        if (page > 0)
            topic = topic.Left(page);
        url += QStringLiteral("&context=") + Encoded(topic);
    }
    return url;
}

bool DisplayHelp(const CAtlString& context, unsigned int, int, const CAtlString&)
{
    QString url = HelpServer() + QLatin1Char('/') + Encoded(GetLanguage()) +
                  QStringLiteral("/linux/help/quillon/11_0_0/index.htm");
    if (!context.IsEmpty())
        url += QLatin1Char('#') + Encoded(context);
    return OpenUrl(url);
}

CAtlString GetLanguage()
{
    return CAtlString(L"english");
}

bool DisplayQuillonTutorial(unsigned long, unsigned int)
{
    return true;
}
