#pragma once
// Helpers of the family button dialogs' tests: boards with the five stored button actions, the
// actions read back, the box titles and a dialog shown on the test's X server.

#include <QComboBox>
#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "CBoardList.h"
#include "CButtonCustomization.h"
#include "CPageManager.h"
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

// The dialog as the main window opens it: the board handed over, then the controls reset.
inline void Open(CButtonCustomization& dialog, const boost::shared_ptr<CZentaBoard>& board)
{
    dialog.SetBoard(board);
    dialog.ResetControls();
}

// The Base and Window roles white in every colour group, the background filled.
inline void ExpectWhiteForm(const QWidget& form)
{
    EXPECT_TRUE(form.autoFillBackground());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
            EXPECT_EQ(form.palette().color(group, role), QColor(Qt::white)) << group << " " << role;
}

// A white "Customize Buttons" page 14 fixed at 751 by 517, with its foot bar.
inline void ExpectFixedButtonPage(const CPage& dialog, const char* objectName, const QPushButton* help,
                                  const QPushButton* ok, const QPushButton* cancel, const QFrame* frame)
{
    ExpectWhiteForm(dialog);
    EXPECT_EQ(dialog.objectName(), objectName);
    EXPECT_EQ(dialog.windowTitle(), "Customize Buttons");
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(dialog.ResourceID(), 14);
    EXPECT_EQ(dialog.size(), QSize(751, 517));
    EXPECT_EQ(dialog.minimumSize(), QSize(751, 517));
    EXPECT_EQ(dialog.maximumSize(), QSize(751, 517));
    EXPECT_EQ(help->text(), "Help");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(frame->geometry(), QRect(0, 484, 750, 33));
}

// The one close the spy saw, saved or not.
inline void ExpectClosedOnce(const QSignalSpy& closed, bool saved)
{
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toBool(), saved);
}

inline void Show(QWidget& dialog)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 10000));
}

// OK with no board handed over still closes as saved.
inline void ExpectOkWithoutABoardCloses(CModalBoardPage& dialog, QPushButton* ok)
{
    Show(dialog);
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(ok, Qt::LeftButton);
    ExpectClosedOnce(closed, true);
}

// The pages of a main window over the boards.
class Pages {
public:
    explicit Pages(std::initializer_list<boost::shared_ptr<CZentaBoard>> boards)
        : m_boards(boost::make_shared<CBoardList>())
    {
        for (const boost::shared_ptr<CZentaBoard>& board : boards)
            m_boards->addObject(board);
        m_manager.SetPageParent(&m_window);
        m_manager.SetBoardList(m_boards);
    }
    // The page asked for the board, then reset as the main window shows it.
    boost::shared_ptr<CPage> Open(unsigned int page, int board)
    {
        const boost::shared_ptr<CPage> found = m_manager.RetrievePage(page, board, 0);
        if (found)
            found->ResetControls();
        return found;
    }
    boost::shared_ptr<CZentaBoard> Board(int number) const { return m_boards->objectWithIdentifier(number); }

private:
    QWidget m_window;
    CPageManager m_manager;
    boost::shared_ptr<CBoardList> m_boards;
};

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
