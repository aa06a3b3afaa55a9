#pragma once
// The catalogue files the settings program ships, in a sandboxed drivers' folder.

#include <QDir>
#include <QFile>

#include "SettingsStore.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"

namespace shipped_catalogues {

inline void Install()
{
    const QString drivers = QString::fromStdString(zbtest::SandboxPath("drivers"));
    WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                          L"Drivers Directory", CAtlString(drivers), L"");
    const QString target = drivers + "/Default Profiles and Layouts/";
    QDir().mkpath(target);
    const QDir shipped(QString::fromLatin1(zbtest::TestSourceDir()) + "/../data");
    for (const QString& name : shipped.entryList({"*.xml"}, QDir::Files)) {
        QFile::remove(target + name);
        QFile::copy(shipped.filePath(name), target + name);
    }
}

}  // namespace shipped_catalogues
