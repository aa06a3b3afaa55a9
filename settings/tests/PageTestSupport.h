#pragma once
// Helpers of the page tests: board records for a stand-in service and screenshots kept with the
// test's output.

#include <QDir>
#include <QString>
#include <QWidget>

#include "ZBSDKTypes.h"

namespace page_test_support {

inline tagZBSDK_BOARD_SETTINGS Record(int board, int model, int status)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = board;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = ZB_BOARD_STATUS(status);
    return record;
}

// Into "screenshots" of the working folder, as name.png.
inline void SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = QDir::current().filePath("screenshots");
    QDir().mkpath(folder);
    widget.grab().save(folder + "/" + name + ".png");
}

}  // namespace page_test_support
