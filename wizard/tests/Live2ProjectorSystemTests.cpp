// The projector system test against the real service and a simulated projector (device type
// 0x68): one query, one reply, its errors listed by code, the verdict by precedence and the page
// it leads to; a reply without errors; and the reset command.

#include <QPushButton>
#include <QTextEdit>

#include "Beamora60SystemTest.h"
#include "Live2SystemTestSupport.h"
#include "WidgetChecks.h"

namespace live2_projector_system_test {

using live2_system_test_support::Bytes;
using live2_system_test_support::Live2SystemTestBase;

using CSimulatedLog = zbtest::CSimulatedTables::ErrorLog;

constexpr uint8_t kProjector = 0x68;

class Live2ProjectorSystemTest : public Live2SystemTestBase {
protected:
    void Start()
    {
        m_tables->SetErrorLog({kProjector, 0}, {});
        ASSERT_NO_FATAL_FAILURE(StartBoard(Controller(kProjector), 167));
        m_page = PageAt<Beamora60SystemTest>(29);
        ASSERT_NE(m_page, nullptr);
        m_page->m_nErrorsTimeoutMs = 8000;
        m_page->m_nResetPollMs = 300;
        ASSERT_NO_FATAL_FAILURE(Show(29));
    }

    // The log's codes; Test pressed; the lines after "Testing...".
    QStringList Test(const CSimulatedLog& log)
    {
        m_tables->SetErrorLog({kProjector, 0}, log);
        QTest::mouseClick(m_page->testButton(), Qt::LeftButton);
        EXPECT_TRUE(Within([&] { return m_page->testButton()->isEnabled(); })) << Log();
        QStringList lines = Lines(m_page->resultView());
        if (!lines.isEmpty() && lines.first() == "Testing...")
            lines.removeFirst();
        return lines;
    }

    Beamora60SystemTest* m_page = nullptr;
};

TEST_F(Live2ProjectorSystemTest, ErrorsListedByCodeAndTheVerdictChoosesTheNextPage)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(m_page->title(), QString("Beamora 70xe interactive projector"));
    struct Case {
        CSimulatedLog log;
        QStringList lines;
        int next;
        bool reset;
    };
    const Case cases[] = {
        {{{13, 1}, {15, 2}},
         {"Error ID: 0xd", "Error description: The light curtain appears incorrectly aligned. ", "Error ID: 0xf",
          "Error description: The room light is too bright for correct operation. ",
          "Solution: Press Next to go to the calibration page."},
         31, true},
        {{{16, 1}, {13, 1}},
         {"Error ID: 0x10", "Error description: The touch camera is not pointing at the display. ", "Error ID: 0xd",
          "Error description: The light curtain appears incorrectly aligned. ",
          "Solution: Press Next to go to the orientation page."},
         26, true},
        {{{0, 1}},
         {"Error ID: 0x0", "Error description: The touch camera did not respond. ",
          "Solution: Turn the system off and then on. If the issue persists, contact Technical Support."},
         7, true},
        {{{15, 1}},
         {"Error ID: 0xf", "Error description: The room light is too bright for correct operation. ",
          "Solution: Close any open blinds or curtains and turn off any incandescent lights."},
         7, true},
        {{{0x2A, 1}},
         {"Error ID: 0x2a", "Error description:  ",
          "Solution: Contact technical support and provide the error information above."},
         7, true},
        {{}, {"No errors found."}, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        EXPECT_EQ(Test(c.log), c.lines);
        EXPECT_EQ(c.next, m_page->nextId());
        EXPECT_EQ(c.reset, m_page->resetButton()->isEnabled());
    }
    EXPECT_TRUE(zbtest::CutOffTexts(Wizard()).isEmpty()) << zbtest::CutOffTexts(Wizard()).join("\n").toStdString();
    Screenshot("projector-system-test");
    EXPECT_EQ((std::vector<Bytes>(6, Bytes{kProjector, 0x00, 0xFF})), Heard(0x81));
    EXPECT_TRUE(Heard(0x82).empty()) << "the service walks no further units of a projector";
}

TEST_F(Live2ProjectorSystemTest, ResetSendsTheProjectorsCommandAndSeesTheBoardBack)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Test({{2, 1}}).last(), QString("Solution: Press Reset."));
    QTest::mouseClick(m_page->resetButton(), Qt::LeftButton);
    EXPECT_TRUE(Within([&] { return m_page->testButton()->isEnabled(); }));
    EXPECT_EQ((QStringList{"Resetting...", "Reset successful."}), Lines(m_page->resultView()));
    EXPECT_TRUE(Within([&] { return Heard(0x83) == std::vector<Bytes>{{kProjector, 0x00, 0x01}}; }))
        << m_simulators.front()->Log().Text();
}

}  // namespace live2_projector_system_test
