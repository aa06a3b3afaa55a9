// A walk through the main window as a user meets it, on the real service with a protocol-2 board
// with the newer pen tray and a legacy board (and once without the service): every page of the
// page manager's table, every tab the page factories give each board and every modal page for
// each board, shown through the window, and the dialogs those pages open. The test main fails it
// on any Qt warning; each page and dialog is saved as a screenshot into the case's output folder
// (TestOutput.h), and a label or button whose text does not fit the room its parents leave it
// showing fails it, as does a picture the pages asked for that is missing or of one colour. At
// twice the scale the home page, a pen tab and the eraser page are shot again, the window and its
// OK, Cancel and Apply lie on the screen, and each modal page keeps its own buttons in view.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "Artwork.h"
#include "AskedPictureChecks.h"
#include "CBoardList.h"
#include "CBoardSettingsPage.h"
#include "CDialogs.h"
#include "CNavigationControl.h"
#include "CPage.h"
#include "CSettingsPage.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "MainWindowWithService.h"
#include "NetNamespace.h"
#include "PictureChecks.h"
#include "QClickableUrl.h"
#include "QtEventually.h"
#include "ShippedCatalogues.h"
#include "TestOutput.h"
#include "Tunewell.h"
#include "WidgetChecks.h"

namespace walk_through_test {

constexpr int kNamespaceMs = 110000;
constexpr int kCeilingMs = 30000;
// Ids below this one are the page table's own pages; from it on come the boards' pages.
constexpr unsigned int kBoardPages = 100;
// A board's eraser sizes, a modal page of the table.
constexpr unsigned int kEraserPage = 13;
// The About page, whose entries open below its own in the navigation column.
constexpr unsigned int kAboutPage = 8;

// Every message box the walk meets is answered at once and named in the log.
class LoggedDialogs : public CDialogs {
public:
    LoggedDialogs() { CDialogs::SetCurrent(this); }
    ~LoggedDialogs() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Question(QWidget*, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        Log("question", title, text);
        return QMessageBox::No;
    }
    QMessageBox::StandardButton Information(QWidget*, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons) override
    {
        Log("information", title, text);
        return QMessageBox::Ok;
    }
    void Warning(QWidget*, const QString& title, const QString& text) override { Log("warning", title, text); }

private:
    static void Log(const char* kind, const QString& title, const QString& text)
    {
        std::printf("walk: %s box \"%s\": %s\n", kind, qPrintable(title), qPrintable(text));
    }
};

using zbtest::CutOffTexts;

class WalkThrough : public MainWindowWithService {
protected:
    // The window shown and exposed over the shipped catalogues, so that the home page and the
    // navigation hold what an installed program shows; the folder of its screenshots made.
    Tunewell& ExposedWindow()
    {
        shipped_catalogues::Install();
        ShownWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_folder = zbtest::TestOutputFolder();
        return *m_window;
    }

    // Lets the widget (the window unless given) settle, then saves it as the next screenshot and
    // expects every text to fit.
    void Shoot(const QString& name, QWidget* widget = nullptr)
    {
        QWidget& shown = widget ? *widget : *m_window;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QPixmap shot = shown.grab();
        const QString file =
            QStringLiteral("%1/%2-%3.png").arg(QString::fromStdString(m_folder)).arg(++m_shots, 2, 10, QChar('0')).arg(name);
        EXPECT_FALSE(shot.isNull()) << name.toStdString();
        EXPECT_TRUE(shot.save(file)) << file.toStdString();
        const QStringList cut = CutOffTexts(shown);
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ": text cut off:\n  " << cut.join("\n  ").toStdString();
    }

    // Clicks the shown page's button of that name when it has one; the modal dialog it opens is
    // shot once it shows and then rejected. Whether a dialog came.
    bool ShootDialogOf(const char* buttonName, const QString& name)
    {
        QAbstractButton* button = m_window->findChild<QAbstractButton*>(buttonName);
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        bool came = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            came = true;
            Shoot(name + "-" + dialog->metaObject()->className(), dialog);
            if (auto* asked = qobject_cast<QDialog*>(dialog))
                asked->reject();
            else
                dialog->close();
        });
        poll.start(20);
        button->click();  // returns when the dialog is closed
        poll.stop();
        return came;
    }

    // The dialogs the shown page opens itself: a pen's properties and a web site's address.
    void ShootDialogsOfShownPage(const QString& page)
    {
        for (const char* button : {"blackPenButton", "websiteLinkButton"})
            m_dialogs += ShootDialogOf(button, page);
    }

    // The part of the widget its parents up to the window leave in view, in the window's
    // coordinates.
    QRect ShownPart(const QWidget& widget) const
    {
        QRect shown(widget.mapTo(m_window.get(), QPoint(0, 0)), widget.size());
        for (const QWidget* up = widget.parentWidget(); up && up != m_window.get(); up = up->parentWidget())
            shown &= QRect(up->mapTo(m_window.get(), QPoint(0, 0)), up->size());
        return shown & m_window->rect();
    }

    // A modal page's own buttons (its OK, Cancel, Help ...) lie whole in the window, unscrolled.
    void ExpectOwnButtonsInView(const QWidget& page)
    {
        int buttons = 0;
        for (const QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
            const QString name = button->objectName();
            if (!button->isVisible() || !(name == "okButton" || name == "cancelButton" || name == "helpButton"))
                continue;
            ++buttons;
            EXPECT_EQ(button->size(), ShownPart(*button).size())
                << name.toStdString() << " of " << page.metaObject()->className() << " is not whole in view";
        }
        EXPECT_GT(buttons, 0) << page.metaObject()->className() << " shows no button row of its own";
    }

    // The window lies in the screen's available area, and its own OK, Cancel and Apply whole in
    // the window.
    void ExpectWindowAndItsButtonsOnTheScreen()
    {
        EXPECT_TRUE(m_window->screen()->availableGeometry().contains(m_window->frameGeometry()))
            << "the window stands off the screen";
        const auto* row = m_window->findChild<QWidget*>(QStringLiteral("buttonsFrame"));
        ASSERT_NE(nullptr, row);
        for (const char* name : {"okButton", "cancelButton", "applyButton"}) {
            const auto* button = row->findChild<QAbstractButton*>(QString::fromLatin1(name));
            ASSERT_NE(nullptr, button) << name;
            EXPECT_TRUE(button->isVisible()) << name;
            EXPECT_EQ(button->size(), ShownPart(*button).size()) << name << " is not whole in view";
        }
    }

    // Shows the page of the table through the window as the board's page asks for it; back to the
    // page before when it is modal.
    void ShowTablePage(unsigned int id, int board, const boost::shared_ptr<CPage>& page)
    {
        m_window->onCustomizeBoardPageSelected(id, board < 0 ? 0u : UINT(board), 0);
        EXPECT_TRUE(page->isVisible()) << "page " << id;
        const QString name = QStringLiteral("%1page%2-%3")
                                 .arg(board < 0 ? QString() : QStringLiteral("board%1-").arg(board))
                                 .arg(id)
                                 .arg(page->metaObject()->className());
        Shoot(name);
        if (page->IsModal())
            ExpectOwnButtonsInView(*page);
        ShootDialogsOfShownPage(name);
        if (page->IsModal())
            m_window->on_previousNavButton_clicked();
    }

    // Every page of the table: the ones of no board when board is -1, else the board's modal pages.
    void WalkTablePages(int board)
    {
        for (unsigned int id = 1; id < kBoardPages; ++id) {
            SCOPED_TRACE("page " + std::to_string(id) + " of board " + std::to_string(board));
            const boost::shared_ptr<CPage> page = m_window->PageManager().RetrievePage(id, board, 0);
            if (page && page->IsModal() == (board >= 0))
                ShowTablePage(id, board, page);
        }
    }

    // The board's page with each tab its factory gave it.
    void WalkBoardTabs(int board)
    {
        m_window->onBoardSelected(UINT(board), 0);
        const auto* page = dynamic_cast<const CBoardSettingsPage*>(
            m_window->PageHistory()[m_window->HistoryIndex()].page.get());
        ASSERT_NE(nullptr, page);
        const CSettingsPageList tabs = page->pages();
        ASSERT_TRUE(tabs && tabs->GetCount() > 0) << "board " << board;
        for (unsigned int tab = 0; tab < tabs->GetCount(); ++tab) {
            SCOPED_TRACE("tab " + std::to_string(tab) + " of board " + std::to_string(board));
            m_window->onBoardSelected(UINT(board), int(tab));
            EXPECT_TRUE(tabs->GetAt(tab)->isVisible());
            const QString name =
                QStringLiteral("board%1-tab%2-%3").arg(board).arg(tab).arg(tabs->GetAt(tab)->metaObject()->className());
            Shoot(name);
            ShootDialogsOfShownPage(name);
        }
    }

    // The whole walk: the pages of no board, then each board's tabs and modal pages.
    void Walk()
    {
        LoggedDialogs dialogs;
        Shoot(QStringLiteral("start"));
        ASSERT_NO_FATAL_FAILURE(WalkTablePages(-1));
        m_window->onPageControlClicked(kBoardPages);
        Shoot(QStringLiteral("page100"));
        const boost::shared_ptr<CBoardList> boards = m_window->BoardList();
        for (int i = 0; i < boards->count(); ++i) {
            const int board = boards->objectAtIndex(i)->getBoardNumber();
            const int before = m_dialogs;
            ASSERT_NO_FATAL_FAILURE(WalkBoardTabs(board));
            ASSERT_NO_FATAL_FAILURE(WalkTablePages(board));
            EXPECT_GT(m_dialogs, before) << "no dialog opened from the pages of board " << board;
        }
    }

    // The pages a reviewer compares at each scale: the home page, the first board's pen tab and its
    // eraser page.
    void ShootTheComparedPages()
    {
        Shoot(QStringLiteral("start"));
        const boost::shared_ptr<CBoardList> boards = m_window->BoardList();
        ASSERT_GT(boards->count(), 0);
        const int board = boards->objectAtIndex(0)->getBoardNumber();
        m_window->onBoardSelected(UINT(board), 0);
        const auto* page = dynamic_cast<const CBoardSettingsPage*>(
            m_window->PageHistory()[m_window->HistoryIndex()].page.get());
        ASSERT_NE(nullptr, page);
        const CSettingsPageList tabs = page->pages();
        int penTab = -1;
        for (unsigned int tab = 0; tabs && tab < tabs->GetCount() && penTab < 0; ++tab)
            if (QString::fromLatin1(tabs->GetAt(tab)->metaObject()->className()).contains(QLatin1String("PenTray")))
                penTab = int(tab);
        ASSERT_GE(penTab, 0) << "board " << board << " has no pen tab";
        m_window->onBoardSelected(UINT(board), penTab);
        Shoot(QStringLiteral("board%1-pens").arg(board));
        const boost::shared_ptr<CPage> eraser = m_window->PageManager().RetrievePage(kEraserPage, board, 0);
        ASSERT_TRUE(eraser);
        ShowTablePage(kEraserPage, board, eraser);
    }

    // Every modal page of the board, with its own button row in view.
    void WalkModalPages(int board)
    {
        for (unsigned int id = 1; id < kBoardPages; ++id) {
            SCOPED_TRACE("page " + std::to_string(id) + " of board " + std::to_string(board));
            const boost::shared_ptr<CPage> page = m_window->PageManager().RetrievePage(id, board, 0);
            if (page && page->IsModal() && id != kEraserPage)
                ShowTablePage(id, board, page);
        }
    }

    // With the About entries open, each entry of the navigation column scrolls into the window's
    // view, beside the column's scroll bar.
    void ExpectEveryNavigationEntryReachable()
    {
        m_window->onPageControlClicked(kAboutPage);
        const auto* navigation = m_window->findChild<CNavigationControl*>();
        ASSERT_NE(nullptr, navigation);
        auto* column = qobject_cast<QScrollArea*>(navigation->parentWidget()->parentWidget());
        ASSERT_NE(nullptr, column);
        const QRect view(column->viewport()->mapTo(m_window.get(), QPoint(0, 0)), column->viewport()->size());
        EXPECT_TRUE(m_window->rect().contains(view));
        EXPECT_LE(navigation->width(), view.width()) << "the scroll bar covers the column";
        int entries = 0;
        for (QClickableUrl* entry : navigation->findChildren<QClickableUrl*>()) {
            if (!entry->isVisible() || entry->text().isEmpty())
                continue;
            ++entries;
            column->ensureWidgetVisible(entry, 0, 0);
            const QRect shown(entry->mapTo(m_window.get(), QPoint(0, 0)), entry->size());
            EXPECT_GE(shown.top(), view.top()) << entry->text().toStdString();
            EXPECT_LE(shown.bottom(), view.bottom()) << entry->text().toStdString();
        }
        EXPECT_GE(entries, 10);
    }

    // Every picture the pages asked the picture lookup for is a drawing of more than one colour, as
    // the window shows it.
    static void ExpectEveryAskedPictureDrawn()
    {
        const QStringList asked = artwork::AskedPictures();
        EXPECT_GE(asked.size(), 40) << asked.join(" ").toStdString();
        const QStringList faults = zbtest::UndrawnAskedPictures();
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }

    std::string m_folder;
    int m_shots = 0;
    int m_dialogs = 0;
};

}  // namespace walk_through_test

using namespace walk_through_test;

TEST_F(WalkThrough, EveryPageTabAndModalPageOfTwoBoardFamiliesShowsWithoutAWarning)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // A protocol-2 board with the newer pen tray as board 1, a legacy board as board 2.
    ASSERT_NO_FATAL_FAILURE(StartWithTwo(zbtest::QuickNewerPenTrayProfile(), zbtest::LegacyProfile{}));
    Tunewell& window = ExposedWindow();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return window.BoardList()->count() == 2; },
        kCeilingMs));
    ASSERT_NE(window.BoardList()->objectAtIndex(0)->getType(), window.BoardList()->objectAtIndex(1)->getType());
    ExpectWindowAndItsButtonsOnTheScreen();
    Walk();
    ExpectEveryAskedPictureDrawn();
}

TEST_F(WalkThrough, EveryPageShowsWithoutAWarningWhenThereIsNoService)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ExposedWindow();
    ASSERT_EQ(0, m_window->BoardList()->count());
    Walk();
}

// The pages a reviewer compares, at twice the scale on the same 1280 x 1024 screen: the window
// takes the screen and every text still fits.
TEST_F(WalkThrough, AtTwiceTheScaleTheHomePageAPenTabAndTheEraserPageShowWithoutAWarning)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwo(zbtest::QuickNewerPenTrayProfile(), zbtest::LegacyProfile{}));
    setenv("QT_SCALE_FACTOR", "2", 1);
    Tunewell& window = ExposedWindow();
    unsetenv("QT_SCALE_FACTOR");
    ASSERT_EQ(2.0, m_application->devicePixelRatio());
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return window.BoardList()->count() == 2; },
        kCeilingMs));
    LoggedDialogs dialogs;
    ExpectWindowAndItsButtonsOnTheScreen();
    ShootTheComparedPages();
    WalkModalPages(window.BoardList()->objectAtIndex(0)->getBoardNumber());
    ExpectEveryNavigationEntryReachable();
    ExpectEveryAskedPictureDrawn();
}
