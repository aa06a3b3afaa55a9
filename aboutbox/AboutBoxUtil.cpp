#include "AboutBoxUtil.h"

#include "BuildStrings.h"

QString CAboutBoxUtil::getBuildDate()
{
    return QString::fromLocal8Bit(buildDate());
}

QString CAboutBoxUtil::getBuildVersionNumber()
{
    return QString::fromLocal8Bit(buildVersionNumber());
}
