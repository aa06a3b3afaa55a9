// The camera checks against the real service and simulated camera controllers: the lens-parameter
// requests each page sends on entry, and the picture each camera's replies leave beside its name.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <memory>
#include <string>
#include <vector>

#include "BellagonCamera.h"
#include "CZBSDK2BoardSettings.h"
#include "CameraControllerAnswers.h"
#include "CameraLensAnswers.h"
#include "Corvex.h"
#include "LinkmedicTestSupport.h"
#include "Live1TestSupport.h"
#include "TestPageSupport.h"
#include "WidgetChecks.h"
#include "PictureChecks.h"
#include "TwoCameraAnswers.h"

namespace live1_lens_test {

using Bytes = std::vector<uint8_t>;
using linkmedictest::Within;
using zbtest::LensCheckReply;
using zbtest::LensValue;
using zbtest::LoggedFrame;
using zbtest::SimulatorReply;

constexpr uint8_t kLens = 0xAC;

QImage Picture(const char* name)
{
    return TestPageSupport::PagePicture(QString::fromLatin1(":/Resources/") + name, QSize(30, 30)).toImage();
}

// The values of a reply at the four offsets that page reads.
std::vector<LensValue> At(const int (&offsets)[4], float a, float b, float c, float d)
{
    return {{offsets[0], a}, {offsets[1], b}, {offsets[2], c}, {offsets[3], d}};
}

constexpr int kFrameOffsets[4] = {7, 11, 15, 31};
constexpr int kW510Offsets[4] = {6, 10, 14, 30};

class Live1LensTest : public live1test::Live1BoardTest {
protected:
    // Board 1 of that model, its controller answering lens requests as the case scripts them.
    void StartLensBoard(const zbtest::Protocol2Profile& profile, unsigned char model)
    {
        ASSERT_NO_FATAL_FAILURE(StartBoard(profile, model));
        zbtest::CCameraLensAnswers::Install(Controller(), m_answers);
    }
    void Enter(int page) { EnterWithBoard(page); }
    void Send(const SimulatorReply& reply) { Controller().SendFrame(reply.command, reply.payload); }

    // The lens requests the controller heard, as payloads.
    std::vector<Bytes> LensRequests() const
    {
        std::vector<Bytes> requests;
        for (const LoggedFrame& frame : m_simulators.front()->Log().Entries())
            if (frame.IsFrom(kLens))
                requests.push_back(frame.payload);
        return requests;
    }
    // Whether the requests heard after the first `mark` hold the page's two, camera 0 first, within
    // the time. The service asks the lens parameters itself at times, so others may come between.
    bool AskedSince(size_t mark, uint8_t type)
    {
        return Within([&] {
            const std::vector<Bytes> requests = LensRequests();
            size_t wanted = 0;
            for (size_t k = mark; k < requests.size() && wanted < 2; ++k)
                if (requests[k] == Bytes{type, static_cast<uint8_t>(wanted)})
                    ++wanted;
            return wanted == 2;
        });
    }
    static bool StatusIs(const CameraLensPage& page, int camera, const char* picture)
    {
        const QPixmap* shown = page.statusLabel(camera)->pixmap();
        return shown && shown->toImage() == Picture(picture);
    }
    bool StatusBecomes(const CameraLensPage& page, int camera, const char* picture)
    {
        return Within([&] { return StatusIs(page, camera, picture); });
    }
    // A reply handed to the page as the SDK hands it over.
    static void Deliver(CameraLensPage& page, const SimulatorReply& reply)
    {
        Bytes payload = reply.payload;
        page.OnRawDataFromController(1, kLens, payload.data(), static_cast<int>(payload.size()));
    }

    std::shared_ptr<zbtest::CCameraLensAnswers> m_answers = std::make_shared<zbtest::CCameraLensAnswers>();
};

TEST_F(Live1LensTest, FramePageRequestsBothCamerasAndShowsWhetherNoValueIsZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLensBoard(zbtest::CameraControllerProfile(144), 144));
    m_answers->Script(0, LensCheckReply(0x36, 0, At(kFrameOffsets, 1.5f, -0.25f, 2e-9f, 300.0f), 42));
    m_answers->Script(1, LensCheckReply(0x36, 1, At(kFrameOffsets, 1.5f, -0.25f, 2e-9f, 0.0f), 42));
    const size_t mark = LensRequests().size();
    Enter(14);
    auto* page = static_cast<BellagonCamera*>(Wizard().page(14));
    EXPECT_EQ(page->cameraLabel(0)->text(), "Camera 0");
    EXPECT_EQ(page->cameraLabel(1)->text(), "Camera 1");

    ASSERT_TRUE(StatusBecomes(*page, 0, "statusOK.png")) << Controller().Log().Text();
    ASSERT_TRUE(StatusBecomes(*page, 1, "statusBad.png")) << Controller().Log().Text();
    EXPECT_TRUE(AskedSince(mark, 0x36)) << Controller().Log().Text();
    // From here on only the replies the case sends: the service's own requests go unanswered.
    m_answers->Silence(0);
    m_answers->Silence(1);
    EXPECT_TRUE(Screenshot("frame-cameras"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");

    // A later good reply replaces the bad picture.
    Send(LensCheckReply(0x36, 1, At(kFrameOffsets, 1.0f, 2.0f, 3.0f, 4.0f), 42));
    EXPECT_TRUE(StatusBecomes(*page, 1, "statusOK.png"));

    // Another reply type and a third camera change nothing; the bad reply after them shows.
    Send(LensCheckReply(0x31, 0, {}, 42));
    Send(LensCheckReply(0x36, 2, {}, 42));
    Send(LensCheckReply(0x36, 1, At(kFrameOffsets, 1.0f, 0.0f, 3.0f, 4.0f), 42));
    EXPECT_TRUE(StatusBecomes(*page, 1, "statusBad.png"));
    EXPECT_TRUE(StatusIs(*page, 0, "statusOK.png"));

    // A reply too short for its last value is passed over.
    Deliver(*page, LensCheckReply(0x36, 0, At(kFrameOffsets, 1.0f, 1.0f, 1.0f, 0.0f), 34));
    EXPECT_TRUE(StatusIs(*page, 0, "statusOK.png"));
    Deliver(*page, LensCheckReply(0x36, 0, At(kFrameOffsets, 1.0f, 1.0f, 1.0f, 0.0f), 35));
    EXPECT_TRUE(StatusIs(*page, 0, "statusBad.png"));
    EXPECT_EQ(page->nextId(), 15);
}

TEST_F(Live1LensTest, W510PageTakesLongTypeFiveRepliesAndFailsValuesBelowOneTenMillionth)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartLensBoard(zbtest::TwoCameraControllerProfile(), 150));
    const size_t mark = LensRequests().size();
    Enter(8);
    auto* page = static_cast<Corvex*>(Wizard().page(8));
    EXPECT_EQ(page->cameraLabel(0)->text(), "Left camera");
    EXPECT_EQ(page->cameraLabel(1)->text(), "Right camera");
    EXPECT_TRUE(StatusIs(*page, 0, "statusQuestion.png"));
    EXPECT_TRUE(StatusIs(*page, 1, "statusQuestion.png"));
    ASSERT_TRUE(AskedSince(mark, 0x32)) << Controller().Log().Text();
    EXPECT_TRUE(Screenshot("w510-cameras-unanswered"));

    // Replies of types '2' and '6' are passed over: camera 0 keeps its question mark while the
    // reply for camera 1 after them shows.
    const auto good = [](uint8_t type, uint8_t camera) {
        return LensCheckReply(type, camera, At(kW510Offsets, 0.5f, -2.0f, 1e-3f, 3.0f), 42);
    };
    Send(good(0x32, 0));
    Send(good(0x36, 0));
    Send(good(0x35, 1));
    ASSERT_TRUE(StatusBecomes(*page, 1, "statusOK.png")) << Controller().Log().Text();
    EXPECT_TRUE(StatusIs(*page, 0, "statusQuestion.png"));

    // Bad, then good.
    Send(LensCheckReply(0x35, 0, At(kW510Offsets, 0.5f, -2.0f, 5e-8f, 3.0f), 42));
    EXPECT_TRUE(StatusBecomes(*page, 0, "statusBad.png"));
    Send(good(0x35, 0));
    EXPECT_TRUE(StatusBecomes(*page, 0, "statusOK.png"));
    EXPECT_TRUE(Screenshot("w510-cameras"));
    EXPECT_EQ(zbtest::CutOffTexts(Wizard()).join("\n").toStdString(), "");

    // Every visit asks again; the pictures of the last visit stay until new replies come, and the
    // signal connected once more per visit still judges each reply alike.
    ASSERT_EQ(Next(), 9);
    const size_t again = LensRequests().size();
    Wizard().back();
    ASSERT_EQ(Wizard().currentId(), 8);
    ASSERT_TRUE(AskedSince(again, 0x32)) << Controller().Log().Text();
    EXPECT_TRUE(StatusIs(*page, 0, "statusOK.png"));
    EXPECT_TRUE(StatusIs(*page, 1, "statusOK.png"));
    Send(LensCheckReply(0x35, 0, At(kW510Offsets, 0.5f, -2.0f, 1e-3f, 0.0f), 42));
    EXPECT_TRUE(StatusBecomes(*page, 0, "statusBad.png"));
    Send(good(0x35, 0));
    EXPECT_TRUE(StatusBecomes(*page, 0, "statusOK.png"));

    // Lengths as the page receives them: 36 bytes are too few, 37 enough; a negative value of
    // size 1e-7 passes; a third camera changes nothing.
    Deliver(*page, LensCheckReply(0x35, 1, At(kW510Offsets, 0.5f, 5e-8f, 1.0f, 1.0f), 36));
    EXPECT_TRUE(StatusIs(*page, 1, "statusOK.png"));
    Deliver(*page, LensCheckReply(0x35, 1, At(kW510Offsets, 0.5f, 5e-8f, 1.0f, 1.0f), 37));
    EXPECT_TRUE(StatusIs(*page, 1, "statusBad.png"));
    Deliver(*page, LensCheckReply(0x35, 1, At(kW510Offsets, 0.5f, -1.1e-7f, 1.0f, 1.0f), 37));
    EXPECT_TRUE(StatusIs(*page, 1, "statusOK.png"));
    Deliver(*page, LensCheckReply(0x35, 2, {}, 42));
    EXPECT_TRUE(StatusIs(*page, 0, "statusOK.png"));
    EXPECT_TRUE(StatusIs(*page, 1, "statusOK.png"));
    EXPECT_EQ(page->nextId(), 9);
}

}  // namespace live1_lens_test

namespace live1_picture_test {

typedef linkmedictest::LinkmedicStubTest Live1PictureTest;

TEST_F(Live1PictureTest, CameraBoardPagePicturesAreDrawings)
{
    MakeWizard();
    const char* const pictures[] = {"pencil_tip_test.png",        "pencil_tip_pass.png",
                                    "pencil_tip_fail.png",        "pencil_eraser_test.png",
                                    "pencil_eraser_pass.png",     "pencil_eraser_fail.png",
                                    "pencil_battery2.png",        "aspect_ratio_standard.png",
                                    "aspect_ratio_wide_4-3.png",  "aspect_ratio_wide.png",
                                    "aspect_ratio_standard_16-10.png", "statusOK.png",
                                    "statusBad.png",              "statusQuestion.png"};
    for (const char* name : pictures) {
        const QString picture = QString::fromLatin1(":/Resources/") + name;
        const QPixmap shown = TestPageSupport::PagePicture(picture, QSize(180, 180));
        EXPECT_FALSE(shown.isNull()) << name;
        EXPECT_FALSE(zbtest::OneColour(shown.toImage())) << name;
    }
}

}  // namespace live1_picture_test
