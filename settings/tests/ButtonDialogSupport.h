#pragma once
// Helpers of the family button dialogs' tests: boards with the five stored button actions, the
// actions read back, the box titles and a dialog shown on the test's X server.

#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <boost/make_shared.hpp>

#include <ostream>

#include "CSettings.h"
#include "CZentaBoard.h"
#include "SettingsGroups.h"

namespace button_dialog_support {

// The eleven titles in list order; the item at position p is action p + 1.
inline QStringList ActionTitles()
{
    return {"Print page",   "Next page",      "Previous page",  "Clear screen",           "Right-click",
            "Middle-click", "Floating mouse", "ZENTA Keyboard", "Hoverdeck", "ZENTA Quillon software",
            "Screen Capture toolbar"};
}

inline QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// The five button actions of the pen and button group.
struct Actions {
    int keyboard, rightButton, screenCapture, quillon, tool;
    bool operator==(const Actions& o) const
    {
        return keyboard == o.keyboard && rightButton == o.rightButton && screenCapture == o.screenCapture &&
               quillon == o.quillon && tool == o.tool;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Actions& a)
{
    return out << "{" << a.keyboard << ", " << a.rightButton << ", " << a.screenCapture << ", " << a.quillon << ", "
               << a.tool << "}";
}

inline boost::shared_ptr<CZentaBoard> Board(int number, ZB_BOARD_TYPE type, int model, const Actions& actions)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(number);
    board->setType(type);
    CSettings& settings = *board->getSettings();
    settings.setHardwareModelNumber(static_cast<unsigned char>(model));
    settings.setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(actions.keyboard));
    settings.setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(actions.rightButton));
    settings.setPenAndButtonScreenCaptureIconAction(ZBSDK_BUTTON_ACTION(actions.screenCapture));
    settings.setPenAndButtonQuillonIconAction(ZBSDK_BUTTON_ACTION(actions.quillon));
    settings.setPenAndButtonToolIconAction(ZBSDK_BUTTON_ACTION(actions.tool));
    settings.setPenAndButtonChanged(false);
    return board;
}

inline tag_PEN_AND_BUTTON_SETTINGS Group(const boost::shared_ptr<CZentaBoard>& board)
{
    return board->getSettings()->getPenAndButtonSettings();
}

inline Actions Stored(const boost::shared_ptr<CZentaBoard>& board)
{
    const tag_PEN_AND_BUTTON_SETTINGS group = Group(board);
    return {group.KeyboardIconAction, group.RightButtonIconAction, group.ScreenCaptureIconAction,
            group.QuillonIconAction, group.ToolIconAction};
}

inline void Show(QWidget& dialog)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 10000));
}

// The widgets that keyboard focus visits from `first`, `count` of them.
inline QList<QWidget*> FocusChain(QWidget* first, int count)
{
    QList<QWidget*> chain;
    for (QWidget* widget = first; widget && chain.size() < count; widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget;
    return chain;
}

}  // namespace button_dialog_support
