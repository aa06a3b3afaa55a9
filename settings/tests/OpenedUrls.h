#pragma once
// Takes the addresses of one scheme that the desktop services would open, in place of the
// desktop's browser, for as long as it lives.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

class OpenedUrls : public QObject {
    Q_OBJECT
public:
    explicit OpenedUrls(const char* scheme) : m_scheme(QString::fromLatin1(scheme))
    {
        QDesktopServices::setUrlHandler(m_scheme, this, "Open");
    }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QStringList opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened << url.toString(); }

private:
    QString m_scheme;
};
