// The pencil and eraser pages against the real service and a simulated camera-bar controller:
// the raw pen report mode commands the controller hears on entry, Next, Back and close, and the
// sentence and picture each pencil report shows.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <string>
#include <vector>

#include "BellagonEraser.h"
#include "BellagonPen.h"
#include "CZBSDK2BoardSettings.h"
#include "CameraControllerAnswers.h"
#include "LinkmedicTestSupport.h"
#include "Live1TestSupport.h"
#include "TestPageSupport.h"
#include "WidgetChecks.h"

namespace live1_pencil_test {

using Bytes = std::vector<uint8_t>;
using linkmedictest::Within;
using zbtest::LoggedFrame;

constexpr uint8_t kRawPen = 0xAB;

QImage Picture(const char* name)
{
    return TestPageSupport::PagePicture(QString::fromLatin1(":/Resources/") + name, QSize(180, 180)).toImage();
}

// One report and what the page shows after it.
struct ReportCase {
    uint8_t colourByte;
    uint8_t endByte;
    const char* sentence;
    const char* picture;
};

class Live1PencilTest : public live1test::Live1BoardTest {
protected:
    // A camera-bar frame of that model as board 1.
    void StartFrame(unsigned char model)
    {
        m_model = model;
        ASSERT_NO_FATAL_FAILURE(StartBoard(zbtest::CameraControllerProfile(model), model));
        // The controller confirms a report mode it is set to (sub-command 2), which the pages pass over.
        Controller().SetHandler(kRawPen, [](const LoggedFrame& heard) -> std::vector<zbtest::SimulatorReply> {
            const Bytes& p = heard.payload;
            if (p.size() == 4 && p[2] == 0x02)
                return {{kRawPen, {p[0], 0x00, 0x02, p[3]}}};
            return {};
        });
    }
    void EnterPencilPage() { EnterWithBoard(15); }
    uint8_t ModeByte() const { return m_model == 155 ? 0x62 : 0x03; }
    Bytes On() const { return {ModeByte(), 0x00, 0x02, 0x03}; }
    Bytes Off() const { return {ModeByte(), 0x00, 0x02, 0x01}; }

    // The raw pen commands the controller heard, as payloads.
    std::vector<Bytes> PenCommands() const
    {
        std::vector<Bytes> commands;
        for (const LoggedFrame& frame : m_simulators.front()->Log().Entries())
            if (frame.IsFrom(kRawPen))
                commands.push_back(frame.payload);
        return commands;
    }
    bool PenCommandsBecome(const std::vector<Bytes>& expected)
    {
        return Within([&] { return PenCommands() == expected; });
    }
    std::string Commands() const
    {
        std::string text;
        for (const Bytes& command : PenCommands()) {
            for (uint8_t b : command)
                text += std::to_string(b) + " ";
            text += "| ";
        }
        return text;
    }

    void Report(uint8_t colourByte, uint8_t endByte)
    {
        Controller().SendFrame(kRawPen, {ModeByte(), 0x00, 0x00, colourByte, endByte});
    }
    static bool Shows(const BellagonPencilPage& page, const QString& sentence, const char* picture)
    {
        return page.instructionLabel()->text() == sentence && page.pictureLabel()->pixmap() &&
               page.pictureLabel()->pixmap()->toImage() == Picture(picture);
    }
    void ExpectShownInTurn(const BellagonPencilPage& page, const std::vector<ReportCase>& cases)
    {
        for (const ReportCase& c : cases) {
            SCOPED_TRACE(c.sentence);
            Report(c.colourByte, c.endByte);
            EXPECT_TRUE(Within([&] { return Shows(page, QString::fromUtf8(c.sentence), c.picture); }))
                << page.instructionLabel()->text().toStdString() << "\n"
                << Controller().Log().Text();
        }
    }

    unsigned char m_model = 0;
};

TEST_F(Live1PencilTest, ReportsShowTheirSentencesAndTheModeFollowsEntryNextAndBackOnModel155)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartFrame(155));
    EnterPencilPage();
    auto* pen = static_cast<BellagonPen*>(Wizard().page(15));
    ASSERT_TRUE(PenCommandsBecome({On()})) << Commands();
    EXPECT_TRUE(Shows(*pen, "Press the pencil's writing tip on the center of each on-screen target.\n",
                      "pencil_tip_test.png"));
    EXPECT_EQ(Wizard().currentPage()->title(), "ZENTA Board Interactive Display Frame");
    EXPECT_TRUE(Screenshot("pencil-test"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");

    const char* const wrongEnd =
        "Use the pencil's writing tip to press the on-screen targets. Do not use the pencil's eraser.";
    ExpectShownInTurn(*pen, {
                                {0x00, 0x01, "The black pencil is working.\n", "pencil_tip_pass.png"},
                                {0x83, 0x01, "The blue pencil is working.\n", "pencil_tip_pass.png"},
                                {0x05, 0x81, "The color 5 pencil is working with low battery charge.\n",
                                 "pencil_battery2.png"},
                                {0x02, 0x04, wrongEnd, "pencil_tip_fail.png"},
                                {0x01, 0x01, "The red pencil is working.\n", "pencil_tip_pass.png"},
                                {0x09, 0x01, "The color 9 pencil is working.\n", "pencil_tip_pass.png"},
                                {0xFF, 0x81, "The color 127 pencil is working with low battery charge.\n",
                                 "pencil_battery2.png"},
                            });
    EXPECT_TRUE(Screenshot("pencil-low-battery"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");

    // No contact with the low-battery bit only changes the stored state; the next tip report
    // sets it again.
    Report(0x00, 0x82);
    EXPECT_TRUE(Within([&] { return pen->batteryState() == 0; }));
    ExpectShownInTurn(*pen, {{0x02, 0x01, "The green pencil is working.\n", "pencil_tip_pass.png"}});

    // A report without its flags byte, one of another sub-command and a packet of another
    // command pass unseen: the no-contact report after them changes only the battery state.
    Controller().SendFrame(kRawPen, {ModeByte(), 0x00, 0x00, 0x01});
    Controller().SendFrame(kRawPen, {ModeByte(), 0x00, 0x01, 0x01, 0x04});
    Bytes lensReply(42, 0x00);  // long enough for the service to hand it on
    lensReply[0] = 0x31;
    lensReply[3] = 0x01;
    lensReply[4] = 0x04;
    Controller().SendFrame(0xAC, lensReply);
    Report(0x00, 0x82);
    ASSERT_TRUE(Within([&] { return pen->batteryState() == 0; }));
    EXPECT_TRUE(Shows(*pen, "The green pencil is working.\n", "pencil_tip_pass.png"));
    ExpectShownInTurn(*pen, {{0x00, 0x01, "The black pencil is working.\n", "pencil_tip_pass.png"}});

    // Next turns the mode off before the eraser page turns it on again.
    ASSERT_EQ(Next(), 16);
    auto* eraser = static_cast<BellagonEraser*>(Wizard().page(16));
    ASSERT_TRUE(PenCommandsBecome({On(), Off(), On()})) << Commands();
    EXPECT_TRUE(Shows(*eraser, "Press the pencil's eraser on the center of each on-screen target.\n",
                      "pencil_eraser_test.png"));
    ExpectShownInTurn(
        *eraser,
        {
            {0x02, 0x84, "The eraser is working with low battery charge on the green pencil.", "pencil_battery2.png"},
            {0x00, 0x01, "Use the pencil's eraser to press the on-screen targets. Do not use the pencil's writing tip.",
             "pencil_eraser_fail.png"},
            {0x06, 0x04, "The eraser is working on the color 6 pencil.\n", "pencil_eraser_pass.png"},
            {0x03, 0x04, "The eraser is working on the blue pencil.\n", "pencil_eraser_pass.png"},
            {0x0C, 0x84, "The eraser is working with low battery charge on the color 12 pencil.",
             "pencil_battery2.png"},
        });
    EXPECT_TRUE(Screenshot("eraser-test"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");

    // Back: off, then the pencil page on again, its battery state kept and its instruction back.
    Wizard().back();
    ASSERT_EQ(Wizard().currentId(), 15);
    ASSERT_TRUE(PenCommandsBecome({On(), Off(), On(), Off(), On()})) << Commands();
    EXPECT_EQ(pen->batteryState(), 1);
    EXPECT_TRUE(Shows(*pen, "Press the pencil's writing tip on the center of each on-screen target.\n",
                      "pencil_tip_test.png"));

    // The eraser page starts each visit afresh; Next there leads to the calibration page.
    ASSERT_EQ(Next(), 16);
    ASSERT_TRUE(PenCommandsBecome({On(), Off(), On(), Off(), On(), Off(), On()})) << Commands();
    EXPECT_EQ(eraser->batteryState(), -1);
    EXPECT_TRUE(Shows(*eraser, "Press the pencil's eraser on the center of each on-screen target.\n",
                      "pencil_eraser_test.png"));
    ASSERT_EQ(Next(), 17);
    EXPECT_TRUE(PenCommandsBecome({On(), Off(), On(), Off(), On(), Off(), On(), Off()})) << Commands();
}

TEST_F(Live1PencilTest, OtherModelsSendTheirModeByteAndClosingTheWizardTurnsTheModeOff)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartFrame(144));
    EnterPencilPage();
    ASSERT_TRUE(PenCommandsBecome({On()})) << Commands();
    ASSERT_EQ(Next(), 16);
    ASSERT_TRUE(PenCommandsBecome({On(), Off(), On()})) << Commands();
    Wizard().back();
    ASSERT_TRUE(PenCommandsBecome({On(), Off(), On(), Off(), On()})) << Commands();

    // Closing resets the wizard, which cleans up the page still in its history.
    Wizard().close();
    EXPECT_TRUE(PenCommandsBecome({On(), Off(), On(), Off(), On(), Off()})) << Commands();
}

}  // namespace live1_pencil_test
