#include "MimeType.h"

namespace {

struct ExtensionMimeType {
    const char* extension;
    const char* mimeType;
};

const ExtensionMimeType kStreamMimeTypes[] = {
    {"swf", "application/x-shockwave-flash"},
    {"flv", "video/x-flv"},
    {"bmp", "image/bmp"},
    {"gif", "image/gif"},
    {"html", "text/html"},
    {"htm", "text/html"},
    {"ico", "image/x-icon"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/jpeg"},
    {"js", "application/x-javascript"},
    {"mng", "video/x-mng"},
    {"pbm", "image/x-portable-bitmap"},
    {"pgm", "image/x-portable-graymap"},
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"ppm", "image/x-portable-pixmap"},
    {"rss", "application/rss+xml"},
    {"svg", "image/svg+xml"},
    {"text", "text/plain"},
    {"tif", "image/tiff"},
    {"tiff", "image/tiff"},
    {"txt", "text/plain"},
    {"xbm", "image/x-xbitmap"},
    {"xml", "application/xml"},
    {"xpm", "image/x-xpm"},
    {"xsl", "text/xsl"},
    {"xhtml", "application/xhtml+xml"},
};

}  // namespace

QString MimeType::getMimeTypeForExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    for (const ExtensionMimeType& row : kStreamMimeTypes) {
        if (lower == QLatin1String(row.extension))
            return QLatin1String(row.mimeType);
    }
    return QStringLiteral("application/octet-stream");
}
