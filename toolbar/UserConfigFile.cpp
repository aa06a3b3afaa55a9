#include "UserConfigFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "TextConversion.h"
#include "ZmlDocumentModel.h"

CZentaFilePath UserConfigFilePath(const CAtlString& fileName)
{
    return CZentaFilePath(QString2AtlString(QDir::homePath() + "/.config/" + QCoreApplication::organizationName() +
                                            "/" + AtlString2QString(fileName)));
}

bool SaveDocumentMakingFolder(ZmlDocumentModel& document, const CZentaFilePath& path)
{
    QDir().mkpath(QFileInfo(AtlString2QString(path.GetFilePathString())).absolutePath());
    return document.SaveToFile(path);
}
