// The video output tab: which controls a record turns on, the rows and columns that every board
// shares through the main window, the factory values and the overlay wording.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <boost/make_shared.hpp>

#include <memory>

#include "CSettings.h"
#include "CSettingsOutput.h"
#include "CZentaBoard.h"
#include "QDesktopGrid.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace output_tab_test {

class OutputTabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        zbsettings::RegisterSignalTypes();
        m_tab.reset(new CSettingsOutput(m_board, "Arrange Video Output", nullptr));
        m_tab->SetDefaultSettings(tag_VIDEO_OUTPUT_SETTINGS{1, 1, false, true, false, true});
    }

    void Show(const tag_VIDEO_OUTPUT_SETTINGS& group)
    {
        m_board->getSettings()->setVideoOutputSettings(group);
        m_board->getSettings()->setVideoOutputChanged(false);
        m_tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_tab.get(), 10000));
    }

    tag_VIDEO_OUTPUT_SETTINGS Group() const { return m_board->getSettings()->getVideoOutputSettings(); }
    const Ui_OutputForm& Form() const { return m_tab->form(); }

    // The messages to the main window, as (type, board).
    static QList<QPair<UINT, int>> Messages(const QSignalSpy& spy)
    {
        QList<QPair<UINT, int>> messages;
        for (const QList<QVariant>& call : spy)
            messages << qMakePair(call.at(0).toUInt(), call.at(1).toInt());
        return messages;
    }

    boost::shared_ptr<CZentaBoard> m_board = boost::make_shared<CZentaBoard>(3);
    std::unique_ptr<CSettingsOutput> m_tab;
};

TEST_F(OutputTabTest, TheRecordChoosesWhichControlsAreOn)
{
    const struct {
        const char* name;
        tag_VIDEO_OUTPUT_SETTINGS group;
        bool overrideChecked, overrideEnabled, multipleChecked, multipleEnabled;
    } cases[] = {
        {"several displays", {1, 1, false, true, true, false}, false, false, true, true},
        {"override", {1, 1, true, true, false, false}, true, true, false, false},
        {"override not allowed", {1, 1, false, false, false, false}, false, false, false, true},
        {"detected", {1, 1, false, true, false, false}, false, true, false, true},
    };
    for (const auto& c : cases) {
        Show(c.group);
        EXPECT_EQ(Form().groupBox->isChecked(), c.overrideChecked) << c.name;
        EXPECT_EQ(Form().groupBox->isEnabled(), c.overrideEnabled) << c.name;
        EXPECT_EQ(Form().multipleDisplayCheckbox->isChecked(), c.multipleChecked) << c.name;
        EXPECT_EQ(Form().multipleDisplayCheckbox->isEnabled(), c.multipleEnabled) << c.name;
        EXPECT_FALSE(Group().Changed) << c.name;
    }
}

TEST_F(OutputTabTest, ColumnsAreShownAsWholeNumbers)
{
    Show({2.7f, 1.0f, true, true, false, false});
    EXPECT_EQ(Form().columnsSpinBox->value(), 2);
    EXPECT_EQ(Form().rowsSpinBox->value(), 1);
    EXPECT_EQ(Group().NumberColumns, 2.0f) << "filling stores the shown numbers";
    EXPECT_FALSE(Group().Changed);
}

TEST_F(OutputTabTest, NewRowsAreStoredDrawnAndSentToEveryBoard)
{
    Show({2, 1, true, true, false, false});
    EXPECT_NE(Pixel(*Form().desktopGrid, 100, 33), QColor(Qt::black));
    QSignalSpy messages(m_tab.get(), &CSettingsPage::MessageToMain);
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    Form().rowsSpinBox->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(Form().rowsSpinBox, "3");
    EXPECT_EQ(Group().NumberRows, 3.0f);
    EXPECT_EQ(Group().NumberColumns, 2.0f);
    EXPECT_FALSE(Group().Changed) << "the main window's answer marks it";
    EXPECT_EQ(Messages(messages), (QList<QPair<UINT, int>>{qMakePair(4u, 3)}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());

    // Three rows of about 31 pixels: black edges between them at y 33 and 64.
    EXPECT_EQ(Form().desktopGrid->size(), QSize(141, 101));
    EXPECT_EQ(Pixel(*Form().desktopGrid, 100, 33), QColor(Qt::black));
    EXPECT_EQ(Pixel(*Form().desktopGrid, 100, 34), QColor(Qt::white));
    EXPECT_EQ(Pixel(*Form().desktopGrid, 100, 64), QColor(Qt::black));
}

TEST_F(OutputTabTest, OverrideAndSeveralDisplaysExcludeEachOther)
{
    Show({1, 1, false, true, false, false});
    QSignalSpy messages(m_tab.get(), &CSettingsPage::MessageToMain);
    QTest::mouseClick(Form().groupBox, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_TRUE(Form().groupBox->isChecked());
    EXPECT_TRUE(Group().OverrideVideoOutput);
    EXPECT_TRUE(Group().Changed);
    EXPECT_TRUE(Form().rowsSpinBox->isEnabled());
    EXPECT_FALSE(Form().multipleDisplayCheckbox->isEnabled());
    QTest::mouseClick(Form().groupBox, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(Group().OverrideVideoOutput);
    ASSERT_TRUE(Form().multipleDisplayCheckbox->isEnabled());

    m_board->getSettings()->setVideoOutputChanged(false);
    QTest::mouseClick(Form().multipleDisplayCheckbox, Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_TRUE(Group().OrientMultipleDisplays);
    EXPECT_TRUE(Group().Changed);
    EXPECT_FALSE(Form().groupBox->isEnabled());
    EXPECT_EQ(messages.count(), 3);
}

TEST_F(OutputTabTest, DefaultsGiveOneDisplayAndTellTheMainWindowOnce)
{
    Show({2, 3, true, true, false, false});
    QSignalSpy messages(m_tab.get(), &CSettingsPage::MessageToMain);
    QSignalSpy changed(m_tab.get(), &CSettingsPage::SettingsChanged);
    QTest::mouseClick(Form().defaultsButton, Qt::LeftButton);
    EXPECT_EQ(Form().columnsSpinBox->value(), 1);
    EXPECT_EQ(Form().rowsSpinBox->value(), 1);
    EXPECT_FALSE(Form().groupBox->isChecked());
    EXPECT_TRUE(Form().groupBox->isEnabled());
    EXPECT_FALSE(Form().multipleDisplayCheckbox->isChecked());
    EXPECT_TRUE(Form().multipleDisplayCheckbox->isEnabled());
    EXPECT_TRUE(Group().Changed);
    EXPECT_EQ(Messages(messages), (QList<QPair<UINT, int>>{qMakePair(4u, 3)}));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(OutputTabTest, TheOverlayHasItsOwnWording)
{
    EXPECT_EQ(Form().multipleDisplayCheckbox->text(),
              "Veraze multiple displays onto this ZENTA Board interactive whiteboard");
    m_tab->AdjustControls(ZB_BOARD_TYPE_KAVIO);
    EXPECT_EQ(Form().multipleDisplayCheckbox->text(),
              "Veraze multiple displays onto this ZENTA Board interactive whiteboard");
    m_tab->AdjustControls(ZB_BOARD_TYPE_PEDAGON);
    EXPECT_EQ(Form().multipleDisplayCheckbox->text(), "Veraze multiple displays onto this Pedagon interactive overlay");
    EXPECT_EQ(Form().groupBox->title(), "Override video output arrangement");
    EXPECT_EQ(Form().columnsLabel->buddy(), Form().columnsSpinBox);
}

}  // namespace output_tab_test
