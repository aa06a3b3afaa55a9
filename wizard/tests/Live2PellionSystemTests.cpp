// The camera-board system test against the real service and a simulated ZBX520 or ZBID
// controller: the error query to the master, the service walking and clearing the cameras, the
// listed errors with their units and texts, the verdict by precedence and the page it leads to,
// the cameras' ASIC capability, a silent camera, a second query, and the reset with its polls.

#include <QPushButton>
#include <QTextEdit>

#include "Live2SystemTestSupport.h"
#include "WidgetChecks.h"
#include "PellionSystemTest.h"

namespace live2_pellion_system_test {

using live2_system_test_support::Bytes;
using live2_system_test_support::Live2SystemTestBase;

constexpr uint8_t kMaster = 0x60;  // models 153 and 156
constexpr uint8_t kCamera = 0x37;
const uint8_t kCameraIds[] = {1, 2, 4, 8};

const char kNoErrors[] = "No errors found.";
const char kCalibrate[] = "Solution: Press Next to go to the calibration page.";
const char kPressReset[] = "Solution: Press Reset.";
const char kContactSupport[] = "Solution: Contact technical support and provide the error information above.";
const char kNotResponding[] = "Master or one of the cameras isn't responding.";

class Live2PellionSystemTest : public Live2SystemTestBase {
protected:
    // Model 153 (ASIC cameras when `asic`), or another model of the family with its master and
    // camera types; every unit without errors; the page shown.
    void Start(bool asic = false, unsigned char model = 153, uint8_t master = kMaster, uint8_t camera = kCamera)
    {
        for (uint8_t id : kCameraIds)
            m_tables->SetErrorLog({camera, id}, {});
        m_tables->SetErrorLog({master, 0}, {});
        ASSERT_NO_FATAL_FAILURE(StartBoard(Controller(master, {static_cast<uint8_t>(asic ? 0x80 : 0x00), 0x00}), model));
        m_page = PageAt<PellionSystemTest>(21);
        ASSERT_NE(m_page, nullptr);
        m_page->m_nErrorsTimeoutMs = 8000;
        m_page->m_nResetPollMs = 300;
        ASSERT_NO_FATAL_FAILURE(Show(21));
        // The page asks for the capability on each entry; until the service has read it from the
        // controller it answers 0, so enter again until the answer tells the cameras' kind.
        if (asic)
            ASSERT_TRUE(Within([&] {
                if (m_page->asicCameras())
                    return true;
                m_page->ExecutePage();
                QTest::qWait(100);
                return false;
            })) << Log();
    }

    // Presses Test and waits for the verdict; the lines after "Testing...".
    QStringList Test()
    {
        m_heardFrom = LogSize();
        QTest::mouseClick(m_page->testButton(), Qt::LeftButton);
        EXPECT_TRUE(Within([&] { return m_page->testButton()->isEnabled(); })) << Log();
        QStringList lines = Lines(m_page->resultView());
        EXPECT_FALSE(lines.isEmpty());
        if (!lines.isEmpty() && lines.first() == "Testing...")
            lines.removeFirst();
        return lines;
    }

    // The commands with this id the controller heard since the last Test, with their payloads.
    std::vector<Bytes> HeardSinceTest(uint8_t command) const
    {
        const std::vector<Bytes> all = Heard(command, m_heardFrom);
        return all;
    }

    PellionSystemTest* m_page = nullptr;
    size_t m_heardFrom = 0;
};

TEST_F(Live2PellionSystemTest, MasterCalibrationRanksAboveTheCamerasViewAndLeadsToCalibration)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start());
    m_tables->SetErrorLog({kMaster, 0}, {{2, 1}});
    m_tables->SetErrorLog({kCamera, 1}, {{9, 3}});
    EXPECT_EQ(m_page->title(), QString("ZENTA Board 520 Series Interactive Whiteboard"));
    EXPECT_FALSE(m_page->resetButton()->isEnabled());

    EXPECT_EQ(Test(), (QStringList{"Error ID: 0x2  Location: Master",
                                   "Error description: Unable to determine camera positions. ",
                                   "Error ID: 0x9  Location: Camera 0",
                                   "Error description: Unable to obtain proper exposure setting because of bad "
                                   "lighting on the camera. ",
                                   kCalibrate}));
    EXPECT_TRUE(m_page->resetButton()->isEnabled());
    EXPECT_EQ((std::vector<Bytes>{{kMaster, 0x00, 0xFF}, {kCamera, 1, 0xFF}, {kCamera, 2, 0xFF}, {kCamera, 4, 0xFF},
                                  {kCamera, 8, 0xFF}}),
              HeardSinceTest(0x81))
        << "the page asks the master; the service walks the cameras";
    EXPECT_TRUE(zbtest::CutOffTexts(Wizard()).isEmpty()) << zbtest::CutOffTexts(Wizard()).join("\n").toStdString();
    Screenshot("system-test-calibration");
    EXPECT_EQ(17, m_page->nextId());
    EXPECT_EQ(17, Next());
}

TEST_F(Live2PellionSystemTest, TwoByteAnswersFromEveryUnitFindNoErrors)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Test(), QStringList{kNoErrors});
    EXPECT_FALSE(m_page->resetButton()->isEnabled());
    EXPECT_EQ(7, m_page->nextId());
    EXPECT_TRUE(zbtest::CutOffTexts(Wizard()).isEmpty()) << zbtest::CutOffTexts(Wizard()).join("\n").toStdString();
    Screenshot("system-test-no-errors");

    // A board of a model without a master type (one the service does not know): nothing is
    // sent, and the time-out ends the query.
    Helper().m_selectedBoardNumber = 2;
    m_page->m_nErrorsTimeoutMs = 500;
    EXPECT_EQ(Test(), (QStringList{kNotResponding, kPressReset}));
    EXPECT_TRUE(HeardSinceTest(0x81).empty());
}

TEST_F(Live2PellionSystemTest, DisplayOfThe4200SeriesUsesItsOwnTexts)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start(false, 168, 0x6B, 0x3B));
    EXPECT_EQ(m_page->title(), QString("ZENTA Board 4200 Series Interactive Display"));
    m_tables->SetErrorLog({0x6B, 0}, {{5, 1}});
    m_tables->SetErrorLog({0x3B, 2}, {{12, 1}, {4, 2}, {0x20, 1}});
    EXPECT_EQ(Test(), (QStringList{"Error ID: 0x5  Location: Master",
                                   "Error description: Missing termination board at the last connected camera. ",
                                   "Error ID: 0xc  Location: Camera 1",
                                   "Error description: Internal Firmware Unexpected Operation. ",
                                   "Error ID: 0x4  Location: Camera 1",
                                   "Error description: Unable to initialize SPORT or set SPORT channel. ",
                                   "Error ID: 0x20  Location: Camera 1", "Error description:  ", kContactSupport}));
    EXPECT_EQ(7, m_page->nextId());
}

TEST_F(Live2PellionSystemTest, EveryModelOfTheFamilyAddressesItsOwnMaster)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    // A controller the service takes no model from keeps each model given to it; no unit
    // answers, so every query ends by its time-out with the reset line.
    ASSERT_NO_FATAL_FAILURE(StartBoard(Controller(0x62), 156, true));
    m_page = PageAt<PellionSystemTest>(21);
    ASSERT_NE(m_page, nullptr);
    m_page->m_nErrorsTimeoutMs = 300;
    m_page->m_nResetPollMs = 300;
    ASSERT_NO_FATAL_FAILURE(Show(21));
    struct Case {
        unsigned char model;
        uint8_t master;
        const char* title;
    };
    const Case cases[] = {
        {156, 0x60, "ZENTA Board 520 Series Interactive Whiteboard"},
        {157, 0x63, "ZENTA Board 4200 Series Interactive Display"},
        {165, 0x64, "ZENTA Board 4200 Series Interactive Display"},
        {168, 0x6B, "ZENTA Board 4200 Series Interactive Display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.model));
        ASSERT_EQ(0, Helper().m_pSDKDiag->ZBSDKSetBoardModelNumber(1, c.model));
        ASSERT_TRUE(Within([&] { return Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1) == c.model; }));
        m_page->ExecutePage();
        EXPECT_EQ(m_page->title().toStdString(), std::string(c.title));
        EXPECT_EQ(Test(), (QStringList{kNotResponding, kPressReset}));
        EXPECT_TRUE(Within([&] { return HeardSinceTest(0x81) == std::vector<Bytes>{{c.master, 0x00, 0xFF}}; }))
            << m_simulators.front()->Log().Text();

        const size_t before = LogSize();
        QTest::mouseClick(m_page->resetButton(), Qt::LeftButton);
        EXPECT_TRUE(Within([&] { return m_page->testButton()->isEnabled(); }));
        EXPECT_TRUE(Within([&] { return Heard(0x83, before) == std::vector<Bytes>{{c.master, 0x00, 0x01}}; }))
            << m_simulators.front()->Log().Text();
    }
}

TEST_F(Live2PellionSystemTest, FilmTypeOnAsicCamerasCallsForSupport)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    m_tables->SetErrorLog({kCamera, 4}, {{7, 1}});
    EXPECT_EQ(Test(), (QStringList{"Error ID: 0x7  Location: Camera 2",
                                   "Error description: The programmed camera film type is different from the other "
                                   "cameras in the system. ",
                                   kContactSupport}));
}

TEST_F(Live2PellionSystemTest, PotentiometerWithoutAsicCallsForReset)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start(false));
    m_tables->SetErrorLog({kCamera, 4}, {{7, 1}});
    EXPECT_EQ(Test(), (QStringList{"Error ID: 0x7  Location: Camera 2",
                                   "Error description: Unable to set potentiometer for camera IR LEDs. ", kPressReset}));
    EXPECT_FALSE(m_page->asicCameras());
}

TEST_F(Live2PellionSystemTest, SilentCameraEndsByTheTimeOutAndASecondTestListsOnlyNewErrors)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start());
    m_page->m_nErrorsTimeoutMs = 1500;
    m_tables->SetErrorLog({kMaster, 0}, {{6, 2}});
    m_tables->SetSilent({kCamera, 2});
    EXPECT_EQ(Test(), (QStringList{"Error ID: 0x6  Location: Master",
                                   "Error description: One or more cameras is out of sync. ", kNotResponding,
                                   kPressReset}));
    EXPECT_EQ(3u, HeardSinceTest(0x81).size()) << "no camera past the silent one is asked";

    // The service cleared what it read: the second run lists only the camera's new error.
    m_tables->SetSilent({kCamera, 2}, false);
    m_page->m_nErrorsTimeoutMs = 8000;
    m_tables->SetErrorLog({kCamera, 8}, {{14, 1}});
    EXPECT_EQ(Test(), (QStringList{"Error ID: 0xe  Location: Camera 3", "Error description: The frame lighting is poor. ",
                                   "Solution: Remove any objects that can block the camera views, such as adhesive "
                                   "notes or decorations, and then press Reset."}));
}

TEST_F(Live2PellionSystemTest, ResetCountsLimitedFunctionAsBackAndGivesUpOnABoardThatIsGone)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(Start());
    m_tables->SetErrorLog({kMaster, 0}, {{1, 1}});
    EXPECT_EQ(Test().last(), QString(kPressReset));

    // From now on the controller reports its warning flag: limited function.
    m_simulators.front()->SetHandler(0x00, [](const zbtest::LoggedFrame&) {
        return std::vector<zbtest::SimulatorReply>{{0x00, {kMaster, 0x40}}};
    });
    m_simulators.front()->SendFrame(0x00, {kMaster, 0x40});
    ASSERT_TRUE(Within([&] { return Helper().m_pSDKAdvanced->ZBSDKGetBoardStatus(1) == 13; })) << Log();
    QTest::mouseClick(m_page->resetButton(), Qt::LeftButton);
    EXPECT_FALSE(m_page->testButton()->isEnabled());
    EXPECT_TRUE(Within([&] { return Lines(m_page->resultView()).contains("Reset successful."); }));
    EXPECT_EQ((QStringList{"Resetting...", "Reset successful."}), Lines(m_page->resultView()));
    EXPECT_TRUE(m_page->testButton()->isEnabled());
    EXPECT_TRUE(m_page->resetButton()->isEnabled());
    EXPECT_TRUE(Within([&] { return Heard(0x83) == std::vector<Bytes>{{kMaster, 0x00, 0x01}}; }))
        << m_simulators.front()->Log().Text();

    // The controller goes away: four polls find it absent.
    m_simulators.front().reset();
    ASSERT_TRUE(Within([&] {
        const int status = Helper().m_pSDKAdvanced->ZBSDKGetBoardStatus(1);
        return status != 0 && status != 11 && status != 13;
    })) << Log();
    QTest::mouseClick(m_page->resetButton(), Qt::LeftButton);
    EXPECT_TRUE(Within([&] { return m_page->testButton()->isEnabled(); }));
    EXPECT_EQ((QStringList{"Resetting...", "Unable to reset."}), Lines(m_page->resultView()));
}

}  // namespace live2_pellion_system_test
