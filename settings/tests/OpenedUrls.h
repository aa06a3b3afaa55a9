#pragma once
// The web addresses the desktop services are asked to open, caught before the browser.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

namespace opened_urls {

class OpenedUrls : public QObject {
    Q_OBJECT
public:
    OpenedUrls()
    {
        QDesktopServices::setUrlHandler("https", this, "Open");
        QDesktopServices::setUrlHandler("http", this, "Open");
    }
    ~OpenedUrls() override
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
    std::vector<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened.push_back(url); }
};

}  // namespace opened_urls
