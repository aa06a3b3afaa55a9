#pragma once
// The dialog door of the main window's tests: every question is answered with the set button and
// its text kept; it stands in the door while it lives.

#include <gtest/gtest.h>

#include <QStringList>

#include "CDialogs.h"

namespace main_window_dialogs {

class Answering : public CDialogs {
public:
    Answering() { CDialogs::SetCurrent(this); }
    ~Answering() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Question(QWidget*, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton first) override
    {
        EXPECT_EQ(QStringLiteral("ZENTA Settings"), title);
        EXPECT_EQ(QMessageBox::Yes | QMessageBox::No, buttons);
        EXPECT_EQ(QMessageBox::Yes, first);
        questions << text;
        return answer;
    }
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QStringList questions;
};

}  // namespace main_window_dialogs
