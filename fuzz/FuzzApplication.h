#pragma once
// An offscreen Qt application for fuzz targets whose readers lay texts out with Qt's widgets.
// Made once, from LLVMFuzzerInitialize, and kept for the process.
#include <QApplication>
#include <QByteArray>

inline void MakeOffscreenFuzzApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}
