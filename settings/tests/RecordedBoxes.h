#pragma once
// The dialog door of the page tests that only show information boxes: each box is recorded as
// "title: text" and answered with OK, after an optional look at the world while it is shown.

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include "CDialogs.h"

namespace recorded_boxes {

class RecordedBoxes : public CDialogs {
public:
    RecordedBoxes() { CDialogs::SetCurrent(this); }
    ~RecordedBoxes() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Information(QWidget*, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons) override
    {
        EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        boxes << title + ": " + text;
        if (whileShown)
            whileShown();
        return QMessageBox::Ok;
    }

    QStringList boxes;
    std::function<void()> whileShown;
};

}  // namespace recorded_boxes
