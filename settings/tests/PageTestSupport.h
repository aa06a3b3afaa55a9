#pragma once
// Helpers of the page tests: board records for a stand-in service and screenshots kept with the
// test's output.

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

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

// Whether a tab's value controls are off: the tab is off as a whole, or each of its check boxes,
// spin boxes, lists and sliders is (push buttons aside).
inline bool ControlsOff(const QWidget& tab)
{
    if (!tab.isEnabled())
        return true;
    int controls = 0;
    for (const QWidget* child : tab.findChildren<QWidget*>()) {
        const bool value = (qobject_cast<const QAbstractButton*>(child) && !qobject_cast<const QPushButton*>(child)) ||
                           qobject_cast<const QAbstractSpinBox*>(child) || qobject_cast<const QComboBox*>(child) ||
                           qobject_cast<const QAbstractSlider*>(child);
        if (!value)
            continue;
        if (child->isEnabled())
            return false;
        ++controls;
    }
    return controls > 0;
}

// Shows `page` and its window, gives the focus to the page's first tab stop and walks Tab round
// the window's chain; the stops in the order met. Each stop must look different with the focus,
// and a button without text must have a tooltip.
inline std::vector<QWidget*> TabChainShowingFocus(QWidget& page)
{
    std::vector<QWidget*> stops;
    page.show();
    page.window()->show();
    page.window()->activateWindow();
    if (!QTest::qWaitForWindowActive(page.window(), 10000)) {
        ADD_FAILURE() << "the page never became active";
        return stops;
    }
    page.setFocus();
    QTest::keyClick(&page, Qt::Key_Tab);
    for (QWidget* focused = QApplication::focusWidget(); focused && stops.size() < 100;
         focused = QApplication::focusWidget()) {
        if (!stops.empty() && focused == stops.front())
            break;
        stops.push_back(focused);
        if (const auto* button = qobject_cast<const QPushButton*>(focused))
            if (button->text().isEmpty())
                EXPECT_FALSE(button->toolTip().isEmpty())
                    << button->objectName().toStdString() << " shows a picture alone and names it nowhere";
        const QImage shown = focused->grab().toImage();
        QTest::keyClick(focused, Qt::Key_Tab);
        EXPECT_NE(shown, focused->grab().toImage())
            << focused->metaObject()->className() << " " << focused->objectName().toStdString()
            << " looks the same with and without the focus";
    }
    return stops;
}

}  // namespace page_test_support
