#pragma once
// MIME types of the files a plug-in stream serves, by file extension.

#include <QString>

class MimeType {
public:
    // The type of an extension (any case); "application/octet-stream" for one not in the table.
    static QString getMimeTypeForExtension(const QString& extension);
};
