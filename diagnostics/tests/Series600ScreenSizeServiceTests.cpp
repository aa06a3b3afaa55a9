// The 350-series panel's "Board Model" dialog against the real service and a simulated board:
// the controller's size selects its item, OK writes the chosen size and then its aspect ratio,
// an unknown size selects the first item and other board test messages change nothing.

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "CSeries600ScreenSizeDlg.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSeries600Widget.h"
#include "PanelDialogSupport.h"
#include "SimulatedDiagBoard.h"
#include "WidgetChecks.h"

namespace series600_screen_size_service_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

class Series600ScreenSizeServiceTest : public SimulatedDiagBoardTest {
protected:
    void StartBoard(uint8_t inches)
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(0x01);
        profile.boardSizeInches = inches;
        ASSERT_NO_FATAL_FAILURE(StartProtocol2(profile, 143));
        // The service's start-up tests ask the board's shape once, aspect ratio then size, with
        // the same size query as the dialog's: the dialogs' frames count from after it, and its
        // answer has reached the workbench before a dialog opens.
        auto* sink = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
        ASSERT_NE(sink, nullptr);
        bool told = false;
        const QMetaObject::Connection telling = QObject::connect(
            sink, &CZBSDK2AllHandlerImp::BoardTestMsgReceived, [&told](int type, int) { told = told || type == 11; });
        const bool asked = m_simulator->Log().WaitForCount(
            [](const LoggedFrame& f) { return f.IsFrom(0x0D) && f.payload.empty(); }, 1, kWaitMs);
        const bool answered = asked && Within([&] { return told; });
        QObject::disconnect(telling);
        ASSERT_TRUE(answered) << m_simulator->Log().Text();
        ASSERT_TRUE(m_simulator->Log().WaitForCount(IsDialogs, 1, kWaitMs)) << m_simulator->Log().Text();
        m_startFrames = m_simulator->Log().Count(IsDialogs);
        m_panel = m_workbench->series600Widget();
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The dialog never asks for the aspect ratio.
    static bool IsDialogs(const LoggedFrame& f)
    {
        return f.IsFrom(0x0C) || (f.IsFrom(0x0D) && !f.payload.empty());
    }
    // The size and aspect-ratio frames the dialogs sent so far, in order.
    std::vector<Bytes> SizeFrames() const
    {
        std::vector<Bytes> frames;
        size_t skipped = 0;
        for (const LoggedFrame& f : m_simulator->Log().Entries())
            if (IsDialogs(f) && ++skipped > m_startFrames) {
                Bytes bytes{uint8_t(f.command)};
                bytes.insert(bytes.end(), f.payload.begin(), f.payload.end());
                frames.push_back(bytes);
            }
        return frames;
    }
    bool SentFrames(size_t count) const
    {
        return m_simulator->Log().WaitFor(
            [&](const std::vector<LoggedFrame>& entries) {
                return size_t(std::count_if(entries.begin(), entries.end(), IsDialogs)) >= m_startFrames + count;
            },
            kWaitMs);
    }
    // Moves the box's selection with the arrow keys, as a user does.
    static void Choose(QComboBox* box, int index)
    {
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }

    CZBSeries600Widget* m_panel = nullptr;
    size_t m_startFrames = 0;  // the service's own size queries
};

TEST_F(Series600ScreenSizeServiceTest, TheBoardsSizeSelectsItsItemAndOkWritesTheChosenSizeThenItsAspectRatio)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(77));
    const struct {
        int shownIndex;  // the size the board reports when the dialog opens
        int chosenIndex;
        Bytes size;
        Bytes ratio;
    } cases[] = {
        {2, 4, {0x0C, 0x5E}, {0x0D, 0x00, 0x01}},
        {4, 3, {0x0C, 0x57}, {0x0D, 0x00, 0x02}},
        {3, 2, {0x0C, 0x4D}, {0x0D, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("choosing item " + std::to_string(c.chosenIndex));
        const size_t before = SizeFrames().size();
        QPointer<CSeries600ScreenSizeDlg> opened;
        panel_dialog_test::WhenModal<CSeries600ScreenSizeDlg>([&](CSeries600ScreenSizeDlg* dialog) {
            opened = dialog;
            EXPECT_EQ(dialog->windowTitle(), "ZENTA Board Model");
            ASSERT_TRUE(SentFrames(before + 1));
            EXPECT_EQ(SizeFrames().back(), Bytes{0x0C}) << "the size query, no data";
            ASSERT_TRUE(Within([&] { return dialog->sizeBox()->currentIndex() == c.shownIndex; }))
                << dialog->sizeBox()->currentIndex();
            if (c.shownIndex == 2)
                SaveScreenshot(*dialog, "board-model-dialog");
            EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");
            Choose(dialog->sizeBox(), c.chosenIndex);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(m_panel->boardModelBtn(), Qt::LeftButton);
        ASSERT_TRUE(SentFrames(before + 3)) << m_simulator->Log().Text();
        const std::vector<Bytes> frames = SizeFrames();
        EXPECT_EQ(std::vector<Bytes>(frames.begin() + before + 1, frames.end()), (std::vector<Bytes>{c.size, c.ratio}));
        ASSERT_TRUE(Within([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return opened.isNull();
        })) << "closed and deleted after OK";
    }
}

TEST_F(Series600ScreenSizeServiceTest, AnUnknownSizeSelectsTheFirstItemAndOtherMessagesChangeNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(77));
    // The board answers only when the test says so.
    m_simulator->Silence(0x0C);
    QPointer<CSeries600ScreenSizeDlg> dialog = new CSeries600ScreenSizeDlg(m_workbench.get(), m_window.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    ASSERT_TRUE(SentFrames(1));
    EXPECT_EQ(dialog->sizeBox()->currentIndex(), 0) << "the first item until an answer";
    QStringList items;
    for (int i = 0; i < dialog->sizeBox()->count(); ++i)
        items << dialog->sizeBox()->itemText(i);
    EXPECT_EQ(items, (QStringList{"Model 221 - 48\"", "Model 226 - 64\"", "Model 231 - 77\"", "Model 233 - 87\"",
                                  "Model 237 - 94\""}));

    Choose(dialog->sizeBox(), 3);
    m_simulator->Silence(0x0C, false);
    m_simulator->SendFrame(0x0C, {50});
    ASSERT_TRUE(Within([&] { return dialog->sizeBox()->currentIndex() == 0; })) << Log();
    m_simulator->SendFrame(0x0C, {64});
    ASSERT_TRUE(Within([&] { return dialog->sizeBox()->currentIndex() == 1; })) << Log();
    dialog->getScreenSize(10, 94);
    EXPECT_EQ(dialog->sizeBox()->currentIndex(), 1) << "only the size message counts";

    Choose(dialog->sizeBox(), 0);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(SentFrames(3)) << m_simulator->Log().Text();
    EXPECT_EQ(SizeFrames(), (std::vector<Bytes>{{0x0C}, {0x0C, 0x30}, {0x0D, 0x00, 0x00}}));
    EXPECT_EQ(dialog->lastSentSize(), 48);
}

TEST_F(Series600ScreenSizeServiceTest, CancelWritesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBoard(94));
    panel_dialog_test::WhenModal<CSeries600ScreenSizeDlg>([&](CSeries600ScreenSizeDlg* dialog) {
        ASSERT_TRUE(Within([&] { return dialog->sizeBox()->currentIndex() == 4; }));
        Choose(dialog->sizeBox(), 1);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(m_panel->boardModelBtn(), Qt::LeftButton);
    // A later query shows the nothing that came before it.
    m_simulator->Silence(0x0C);
    auto* probe = new CSeries600ScreenSizeDlg(m_workbench.get(), m_window.get());
    ASSERT_TRUE(SentFrames(2));
    EXPECT_EQ(SizeFrames(), (std::vector<Bytes>{{0x0C}, {0x0C}}));
    probe->close();
}

}  // namespace series600_screen_size_service_test
