// The strips a board may still add and the web address dialog.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <boost/make_shared.hpp>

#include "AvailableStrips.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "ShippedCatalogues.h"
#include "WebsiteLinkDialog.h"
#include "WidgetTest.h"

namespace available_strips_test {

CBoardIconStripList Strips(std::initializer_list<std::pair<ZB_BOARD_ICON_STRIP_TYPE, const wchar_t*>> strips)
{
    CBoardIconStripList list = boost::make_shared<CAtlArray<CBoardIconStripPtr>>();
    for (const auto& strip : strips) {
        CBoardIconStripPtr made = boost::make_shared<CBoardIconStrip>(strip.first, CAtlString(L"x"));
        made->setServiceTitle(strip.second);
        list->Add(made);
    }
    return list;
}

QStringList Offers(const AvailableStrips& dialog)
{
    QStringList offers;
    for (const CBoardIconStripPtr& strip : dialog.availableStrips())
        offers << QString::number(strip->getType()) + " " + QString(strip->getTitle()) + " " +
                      QString(strip->getServiceTitle());
    return offers;
}

QStringList Rows(const AvailableStrips& dialog)
{
    QStringList rows;
    for (int row = 0; row < dialog.form().listWidget->count(); ++row)
        rows << dialog.form().listWidget->item(row)->text();
    return rows;
}

class AvailableStripsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        if (!ServerRunning())
            GTEST_SKIP() << "no X server";
        shipped_catalogues::Install();
        InitSettingsResources();
    }
    // Runs the web-link dialog, typing `typed` and pressing `button` once it shows.
    static int Answer(WebsiteLinkDialog& dialog, const QString& typed, bool ok)
    {
        QTimer::singleShot(0, [&dialog, typed, ok] {
            QTest::keyClicks(dialog.form().websiteEdit, typed);
            (ok ? dialog.form().okButton : dialog.form().cancelButton)->click();
        });
        return dialog.exec();
    }
};


TEST_F(AvailableStripsTest, TheSlotsABoardDoesNotUse)
{
    const struct {
        bool customOnly;
        CBoardIconStripList board;
        QStringList offers;
    } cases[] = {
        {false, Strips({}), {"0 Tool Strip PenTrayStrip", "2 Custom Strip 1 DisplayStrip", "2 Custom Strip 2 CustomStrip"}},
        {false, Strips({{ZB_ICON_STRIP_PENTRAY, L"PenTrayStrip"}}),
         {"2 Custom Strip 1 DisplayStrip", "2 Custom Strip 2 CustomStrip"}},
        {false, CBoardIconStripList(),
         {"0 Tool Strip PenTrayStrip", "2 Custom Strip 1 DisplayStrip", "2 Custom Strip 2 CustomStrip"}},
        // Another type under the same service title keeps the slot.
        {false, Strips({{ZB_ICON_STRIP_CUSTOM, L"PenTrayStrip"}, {ZB_ICON_STRIP_DISPLAY, L"DisplayStrip"}}),
         {"0 Tool Strip PenTrayStrip", "2 Custom Strip 1 DisplayStrip", "2 Custom Strip 2 CustomStrip"}},
        {true, Strips({}),
         {"2 Custom Strip 1 PenTrayStrip", "2 Custom Strip 2 DisplayStrip", "2 Custom Strip 3 CustomStrip"}},
        {true, Strips({{ZB_ICON_STRIP_CUSTOM, L"PenTrayStrip"}}),
         {"2 Custom Strip 2 DisplayStrip", "2 Custom Strip 3 CustomStrip"}},
        {true, Strips({{ZB_ICON_STRIP_PENTRAY, L"PenTrayStrip"}}),
         {"2 Custom Strip 1 PenTrayStrip", "2 Custom Strip 2 DisplayStrip", "2 Custom Strip 3 CustomStrip"}},
    };
    for (const auto& c : cases) {
        AvailableStrips dialog(c.customOnly, nullptr);
        dialog.setAvailableIconStripList(c.board);
        EXPECT_EQ(Offers(dialog), c.offers);
        QStringList titles;
        for (const QString& offer : c.offers)
            titles << offer.section(' ', 1, -2);
        EXPECT_EQ(Rows(dialog), titles);
        EXPECT_EQ(dialog.form().listWidget->currentRow(), 0);
    }
}

TEST_F(AvailableStripsTest, TheChosenStripIsANewOneWithItsDefaults)
{
    AvailableStrips dialog(false, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("Available Strips"));
    EXPECT_EQ(dialog.size(), QSize(262, 156));
    dialog.setAvailableIconStripList(Strips({{ZB_ICON_STRIP_PENTRAY, L"PenTrayStrip"}}));
    dialog.form().listWidget->setCurrentRow(1);
    const CBoardIconStripPtr chosen = dialog.getSelectedObject();
    ASSERT_TRUE(chosen);
    EXPECT_NE(chosen, dialog.availableStrips()[1]);
    EXPECT_EQ(QString(chosen->getServiceTitle()), QString("CustomStrip"));
    EXPECT_EQ(QString(chosen->getTitle()), QString("Custom Strip 2"));
    ASSERT_EQ(chosen->getToolsList()->GetCount(), 5u);
    EXPECT_EQ(QString(chosen->getToolsList()->GetAt(0)->CommandID()), QString("WB_PEN"));

    // Custom strips only: the first free one, without tools, whatever the row.
    AvailableStrips direct(true, nullptr);
    direct.setAvailableIconStripList(Strips({{ZB_ICON_STRIP_CUSTOM, L"PenTrayStrip"}}));
    direct.form().listWidget->setCurrentRow(1);
    const CBoardIconStripPtr first = direct.getSelectedObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(QString(first->getServiceTitle()), QString("DisplayStrip"));
    EXPECT_EQ(first->getToolsList()->GetCount(), 0u);

    // All three slots in use.
    dialog.setAvailableIconStripList(Strips({{ZB_ICON_STRIP_PENTRAY, L"PenTrayStrip"},
                                             {ZB_ICON_STRIP_CUSTOM, L"DisplayStrip"},
                                             {ZB_ICON_STRIP_CUSTOM, L"CustomStrip"}}));
    EXPECT_EQ(dialog.form().listWidget->count(), 0);
    EXPECT_FALSE(dialog.getSelectedObject());
    dialog.clearAvailableStripList();
    EXPECT_TRUE(dialog.availableStrips().isEmpty());
}

TEST_F(AvailableStripsTest, OkAndCancelEndTheDialog)
{
    AvailableStrips dialog(false, nullptr);
    dialog.setAvailableIconStripList(Strips({}));
    QTimer::singleShot(0, [&dialog] { dialog.form().okButton->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    QTimer::singleShot(0, [&dialog] { dialog.form().cancelButton->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(AvailableStripsTest, AnAddressGetsTheSchemeUnlessItHasIt)
{
    const struct {
        const char* typed;
        const char* address;
    } cases[] = {
        {"http://example.com", "http://example.com"},
        {"example.com", "http://example.com"},
        {"HTTP://example.com", "http://HTTP://example.com"},
        {"https://example.com", "http://https://example.com"},
        {"http:/x", "http://http:/x"},
        {"", ""},
    };
    WebsiteLinkDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("Link to Website..."));
    for (const auto& c : cases) {
        EXPECT_EQ(Answer(dialog, c.typed, true), QDialog::Accepted) << c.typed;
        EXPECT_EQ(dialog.getURLString(), QString(c.address)) << c.typed;
    }
}

TEST_F(AvailableStripsTest, TheAddressDialogStartsEmptyAndCancelKeepsNothing)
{
    WebsiteLinkDialog dialog(nullptr);
    Answer(dialog, "example.com", true);
    EXPECT_EQ(dialog.form().websiteEdit->text(), QString("example.com"));
    QString shownAtStart = "unset";
    QTimer::singleShot(0, [&] {
        shownAtStart = dialog.form().websiteEdit->text();
        QTest::keyClicks(dialog.form().websiteEdit, "other.org");
        dialog.form().cancelButton->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(shownAtStart, QString());
    EXPECT_TRUE(dialog.getURLString().isEmpty());
    EXPECT_TRUE(dialog.form().websiteEdit->text().isEmpty());
}

}  // namespace available_strips_test
