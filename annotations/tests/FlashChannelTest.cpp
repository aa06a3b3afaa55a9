// The content channel of player containers: commands of the content, notices to the host
// components, listeners the host calls back, and points text.
#include <gtest/gtest.h>

#include <QImage>

#include "CQLStatCollector.h"
#include "FlashHostRecorder.h"
#include "FlashTestSupport.h"
#include "SDBitmap.h"
#include "TestSandbox.h"

namespace flash_channel_test {
using namespace flash_host_recorder;
using namespace flash_test_support;

// A Flash annotation with the channel container, hooked up to the recording host components.
class FlashChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        picture_test_support::EnsureApplication();
        host = &RecordingFlashHost::Installed();
        LoadAndHookUp(annotation.a);
        ASSERT_TRUE(channel.last);
        host->calls.clear();
    }

    int Id() { return annotation->GetEnhancedFlashID(); }
    std::string IdText() { return std::to_string(Id()); }
    std::vector<std::string> Calls(const std::string& prefix) const { return host->CallsStartingWith(prefix); }

    ChannelContainerScope channel;
    RecordingFlashHost* host = nullptr;
    FlashRef annotation;
};

TEST_F(FlashChannel, InitializationInAnyCaseWritesOneStatisticsEntryAndForwardsTheCommand)
{
    CQLStatCollector::InitStatCollector(true, L"channelstats");
    const CZentaFilePath log = CQLStatCollector::GetStatCollector()->GetLogFile();
    const char* arguments = "<content vendor='Acme' contentid='quiz-7' inkheedradedicated='true'/>";
    EXPECT_TRUE(channel.last->FSCommandHandler("flashinitialized", arguments));
    const std::string text = zbtest::ReadFile(Narrow(log.GetFilePathString()));
    CQLStatCollector::InitStatCollector(false, L"");
    EXPECT_NE(std::string::npos, text.find("15," + IdText() + ",I,Acme,quiz-7,1,")) << text;
    EXPECT_EQ(std::vector<std::string>{"fsCommand " + IdText() + " flashinitialized " + arguments},
              Calls("fsCommand"));
}

TEST_F(FlashChannel, InitializationWithUnreadableArgumentsWritesNoEntryButIsForwarded)
{
    CQLStatCollector::InitStatCollector(true, L"channelstats");
    const CZentaFilePath log = CQLStatCollector::GetStatCollector()->GetLogFile();
    EXPECT_TRUE(channel.last->FSCommandHandler("FlashInitialized", "<content vendor='Acme'"));
    const std::string text = zbtest::ReadFile(Narrow(log.GetFilePathString()));
    CQLStatCollector::InitStatCollector(false, L"");
    EXPECT_EQ(std::string::npos, text.find("15,")) << text;
    EXPECT_EQ(1u, Calls("fsCommand").size());
}

TEST_F(FlashChannel, RegisteringThePersistenceDispatchSendsTheRestoreData)
{
    annotation->StorePersistanceData(L"frame=9", CAtlString());
    const struct {
        const char* command;
        const char* arguments;
        bool sent;
    } cases[] = {{"register", "PersistenceDispatch", true},
                 {"doregisterNow", "a PersistenceDispatch b", true},
                 {"register", "persistencedispatch", false},
                 {"Register", "PersistenceDispatch", false},
                 {"unrelated", "PersistenceDispatch", false}};
    for (const auto& c : cases) {
        host->calls.clear();
        EXPECT_TRUE(channel.last->FSCommandHandler(c.command, c.arguments));
        EXPECT_EQ(c.sent ? 1u : 0u, Calls("setState " + IdText() + " frame=9").size())
                << c.command << " " << c.arguments;
        EXPECT_EQ(1u, Calls("fsCommand").size()) << "every command is forwarded";
    }
}

TEST_F(FlashChannel, PointsAreReadInPairsUntilTheFirstEmptyItem)
{
    const struct {
        const wchar_t* text;
        std::vector<std::pair<float, float>> points;
    } cases[] = {{L"1.5,2,3", {{1.5f, 2.f}, {3.f, 0.f}}},
                 {L"", {}},
                 {L"4", {{4.f, 0.f}}},
                 {L"1,2,,3,4", {{1.f, 2.f}}},
                 {L"-1e1,0.25", {{-10.f, 0.25f}}},
                 {L"x,7", {{0.f, 7.f}}}};
    for (const auto& c : cases) {
        std::vector<std::pair<float, float>> read;
        for (const PointF& p : CEnhancedFlashContainer::ParsePoints(c.text))
            read.emplace_back(p.X, p.Y);
        EXPECT_EQ(c.points, read) << Narrow(c.text);
    }
}

TEST_F(FlashChannel, TransparentColourOfTheOwnIdIsStoredAsBlueGreenRed)
{
    EXPECT_FALSE(channel.last->isTransparent());
    host->FireTransparentColour(Id() + 1, 9, 9, 9, true);
    EXPECT_FALSE(channel.last->isTransparent()) << "a foreign id is ignored";
    host->FireTransparentColour(Id(), 1, 2, 3, false);
    EXPECT_EQ(0x030201u, channel.last->GetTransparentColour());
    EXPECT_TRUE(channel.last->isTransparent());
}

TEST_F(FlashChannel, TransparentPixelIsTheSnapshotsPixelInTheTransparentColour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(0x11, 0x22, 0x33));
    image.setPixel(1, 1, qRgb(0xFF, 0xFF, 0xFF));
    channel.last->snapshot = SDBitmap::FromPixmap(QPixmap::fromImage(image));
    EXPECT_TRUE(channel.last->IsPixelTransparent(PointF(1, 1))) << "white is the colour until one is set";
    EXPECT_FALSE(channel.last->IsPixelTransparent(PointF(2, 2)));
    channel.last->SetTransparentColourForTest(0x112233);
    EXPECT_TRUE(channel.last->IsPixelTransparent(PointF(2, 2)));
    EXPECT_FALSE(channel.last->IsPixelTransparent(PointF(40, 40))) << "outside the picture";
    channel.last->snapshot.reset();
    EXPECT_FALSE(channel.last->IsPixelTransparent(PointF(2, 2)));
}

TEST_F(FlashChannel, ListenersOfTheHostReachTheContainerAndTheAnnotation)
{
    host->FireScaleMode(Id(), true);
    EXPECT_TRUE(channel.last->IsScaleModeSetToNoScale());
    host->FireScaleMode(Id() + 1, false);
    EXPECT_TRUE(channel.last->IsScaleModeSetToNoScale());
    host->FireSetState(Id(), L"score=4", CAtlString());
    EXPECT_EQ("score=4", Narrow(annotation->GetPersistenceState()));
    host->FireSetState(Id() + 1, L"lost", CAtlString());
    EXPECT_EQ("score=4", Narrow(annotation->GetPersistenceState()));
    host->FireSetVariable(Id(), L"speed", L"3");
    host->FireSetVariable(Id() + 1, L"speed", L"4");
    EXPECT_EQ(std::vector<std::string>{IdText() + " speed=3"}, channel.last->variables);
}

TEST_F(FlashChannel, RecognitionSessionAnswersWithTheRecognisersTexts)
{
    host->FireGetText(Id(), 5);
    host->FireStroke(Id(), 0, 0, L"1,2,3,4");
    EXPECT_TRUE(Calls("textResult").empty()) << "no session yet";
    host->FireOpenSession(Id(), 0);
    host->FireStroke(Id(), 0, 0, L"1,2,3,4");
    host->FireGetText(Id(), 5);
    host->FireGetOptions(Id(), 6);
    host->FireGetText(Id() + 1, 8);
    EXPECT_EQ(std::vector<std::string>{"textResult " + IdText() + " 18,5,0"}, Calls("textResult"));
    EXPECT_EQ(std::vector<std::string>{"optionsResult " + IdText() + " 19,6,0"}, Calls("optionsResult"));
}

TEST_F(FlashChannel, ListenersAreAddedAndRemovedInTheirOrder)
{
    host->Reset();
    channel.last->addFlashListeners();
    EXPECT_EQ((std::vector<std::string>{"addSetVariable -> 1", "addOpenSession -> 2", "addGetText -> 3",
                                        "addGetOptions -> 4", "addStroke -> 5", "addSetState -> 6",
                                        "addTransparentColour -> 7", "addScaleMode -> 8"}),
              host->calls);
    host->calls.clear();
    channel.last->removeFlashListeners();
    EXPECT_EQ((std::vector<std::string>{"removeSetVariable 1", "removeOpenSession 2", "removeStroke 5",
                                        "removeGetText 3", "removeGetOptions 4", "removeSetState 6",
                                        "removeTransparentColour 7", "removeScaleMode 8"}),
              host->calls);
    EXPECT_EQ(0u, host->ListenerCount());
}

TEST_F(FlashChannel, ViewAndPenNoticesCarryTheIdAndTheirRecords)
{
    ChannelContainer& c = *channel.last;
    c.OnSendDesktopBounds(Id(), RectF(1, 2, 3, 4), RectF(5, 6, 7, 8));
    c.OnSendDesktopBounds(Id() + 1, RectF(), RectF());
    c.OnSendZoomRatio(Id(), 1.5f);
    c.OnSendZoomRatio(Id() + 1, 2.f);
    c.OnEnter();
    c.OnSendHostMessage(L"<hello/>");
    c.OnWriteState();
    c.OnPenDown(PointF(10.7f, 20.2f), L"7", L"8", L"x", L"9", 11, 12, 13);
    c.OnPenMove(PointF(1, 2), 11, 12, 13);
    c.OnPenUp(PointF(3, 4), 11, 12, 13);
    c.OnPenSelect(L"1", L"2", L"3", L"4", L"5", 11, 12, 13);
    c.OnFlashNoTool(21, 22);
    c.OnFlashEraser(31, 32);
    const std::string id = IdText();
    EXPECT_EQ((std::vector<std::string>{"desktopBounds " + id + " 1,2,3,4,5,6,7,8", "zoomRatio " + id + " 1.5",
                                        "entered " + id, "hostMessage " + id + " <hello/>", "writeState " + id,
                                        "penDown " + id + " 10,20,0,7,8,0,9 {1,12,13,11}",
                                        "penMove " + id + " 1,2,0 {2,12,13,11}", "penUp " + id + " 3,4,0 {3,12,13,11}",
                                        "penSelect " + id + " 1,2,3,4,1,2,3,5 {4,12,13,11}",
                                        "noTool " + id + " {5,21,22,0}", "eraser " + id + " {6,31,32,1}"}),
              host->calls);
}

TEST_F(FlashChannel, AfterTheAnnotationIsGoneNothingReachesIt)
{
    ChannelContainer& c = *channel.last;
    const int id = Id();
    c.SetParentInvalid();
    EXPECT_EQ(-1, c.GetEnhancedFlashID());
    host->FireTransparentColour(id, 1, 2, 3, false);
    host->FireSetState(id, L"lost", CAtlString());
    c.OnPenMove(PointF(1, 2), 0, 0, 0);
    EXPECT_FALSE(c.isTransparent());
    EXPECT_TRUE(Calls("penMove").empty());
    EXPECT_TRUE(annotation->GetPersistenceState().IsEmpty());
}

// Nothing registered in this process: every operation is silent and commands are still handled.
TEST(FlashChannelWithoutHost, EveryOperationReturnsWithoutEffect)
{
    picture_test_support::EnsureApplication();
    ChannelContainerScope channel;
    FlashRef annotation;
    LoadAndHookUp(annotation.a);
    ASSERT_TRUE(channel.last);
    ChannelContainer& c = *channel.last;
    const int id = annotation->GetEnhancedFlashID();
    c.addFlashListeners();
    EXPECT_TRUE(c.FSCommandHandler("FlashInitialized", "<c vendor='v' contentid='i'/>"));
    EXPECT_TRUE(c.FSCommandHandler("register", "PersistenceDispatch"));
    c.OnSendDesktopBounds(id, RectF(), RectF());
    c.OnSendZoomRatio(id, 2.f);
    c.OnEnter();
    c.OnLeave();
    c.OnSelected();
    c.OnUnselected();
    c.OnSendHostMessage(L"<m/>");
    c.OnWriteState();
    c.OnPenDown(PointF(), L"", L"", L"", L"", 0, 0, 0);
    c.OnPenSelect(L"", L"", L"", L"", L"", 0, 0, 0);
    c.OnFlashEraser(0, 0);
    c.removeFlashListeners();
    EXPECT_FALSE(c.isTransparent());
    EXPECT_FALSE(c.IsScaleModeSetToNoScale());
}

}  // namespace flash_channel_test
