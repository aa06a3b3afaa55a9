#include "QClickableUrlImpl.h"

#include <QDesktopServices>
#include <QFont>
#include <QPalette>
#include <QUrl>

namespace aboutbox {

QClickableUrl::QClickableUrl(QWidget* parent) : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        blue.setBrush(group, QPalette::WindowText, QBrush(Qt::blue, Qt::SolidPattern));
    setPalette(blue);
}

void QClickableUrl::weblinkclicked()
{
    // A secure address names its scheme as well: "http://" before it would spoil it.
    if (text().contains(QLatin1String("https:"), Qt::CaseInsensitive))
        openWithScheme(QStringLiteral("https:"), QStringLiteral("https://%1"));
    else
        openWithScheme(QStringLiteral("http:"), QStringLiteral("http://%1"));
}

void QClickableUrl::emailLinkClicked()
{
    openWithScheme(QStringLiteral("mailto:"), QStringLiteral("mailto:%1"));
}

void QClickableUrl::enterEvent(QEvent* event)
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void QClickableUrl::leaveEvent(QEvent* event)
{
    if (isEnabled())
        setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

void QClickableUrl::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    Q_EMIT clicked();
}

void QClickableUrl::openWithScheme(const QString& scheme, const QString& pattern)
{
    const QString shown = text();
    if (shown.isEmpty())
        return;
    const QString address = shown.contains(scheme, Qt::CaseInsensitive) ? shown : pattern.arg(shown);
    QDesktopServices::openUrl(QUrl(address));
}

}  // namespace aboutbox
