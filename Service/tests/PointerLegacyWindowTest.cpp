// A single-pointer contact over a window that a legacy socket client registered reaches that
// client as its down, move and up messages, relative to the window; the X pointer hears nothing of
// it. A real board object on the pointer road, the legacy socket on loopback, and real X windows on
// a private display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CLegacyPostQueue.h"
#include "CSocketHandler.h"
#include "WindowMessages.h"
#include "IIPCEventInterface.h"
#include "CIPCServer.h"
#include "LegacyAppsTestSupport.h"
#include "LegacyTestSupport.h"
#include "PointerRoadFixture.h"
#include "XvfbFixture.h"

// Xlib after the rest.
#include "QtTestApplication.h"
#include "XlibMacrosOn.h"
#include "DesktopTestSupport.h"

namespace {

using PostedBytes = std::vector<uint8_t>;
using legacytest::AppendDWord;
using legacytest::PumpUntil;

constexpr tagRECT kLegacyWindowScreen = {0, 0, 1280, 1024};
constexpr size_t kGreetingBytes = 20 + 72;
constexpr size_t kWindowGreetingBlockBytes = 1304;
// A contact message as the client reads it: header (length, kind, id, window), board word, flag,
// eight zero bytes, word, dword.
constexpr size_t kContactRecordBytes = 33;
constexpr unsigned int kDown = 0x201;
constexpr unsigned int kMove = 0x200;
constexpr unsigned int kUp = 0x202;
constexpr unsigned int kLeftButtonByte = 0x81;

uint32_t DWordAt(const PostedBytes& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// What the client reads of one contact message.
struct PostedContact {
    uint32_t message;
    uint32_t wParam;
    int x;
    int y;
    bool operator==(const PostedContact& other) const
    {
        return message == other.message && wParam == other.wParam && x == other.x && y == other.y;
    }
};

std::ostream& operator<<(std::ostream& out, const PostedContact& c)
{
    return out << "{0x" << std::hex << c.message << ", 0x" << c.wParam << std::dec << ", " << c.x << "," << c.y
               << "}";
}

class PointerLegacyWindowTest : public desktoptest::XWindowsOn<pointertest::PointerRoadFixture> {
protected:
    void SetUp() override
    {
        XWindowsOn::SetUp();
        if (HasFatalFailure())
            return;
        board = MakeBoard(L"COM32", kLegacyWindowScreen);
        boardtest::Settings().SetBoardCZENTABoardPtr(board->GetBoardNumber(), board.get());
        boardtest::Settings().SetBoardStatus(board->GetBoardNumber(), BOARD_STATUS_OPEN);
        // The window covers x 200..599 and y 150..449.
        window = windows.Make(200, 150, 400, 300);
        ASSERT_TRUE(handler.CreateSocket());
        client = std::make_unique<legacytest::Client>(handler.GetPort());
        ASSERT_EQ(client->Read(kGreetingBytes).size(), kGreetingBytes);
        ASSERT_TRUE(client->Send(PostedBytes(kWindowGreetingBlockBytes, 0)));
    }
    void TearDown() override
    {
        client.reset();
        handler.CloseSocket();
        legacyapps::RemoveAll();
        // The router forgets the board (it was the current one) and deletes it.
        const int number = board->GetBoardNumber();
        board.release();
        boardtest::Router().TakeBoardOffline(number, BOARD_STATUS_CLOSED);
        XWindowsOn::TearDown();
    }

    // The client registers the window (a copy-data record over its socket) with left-button
    // messages, no clipping, and whether it wants mouse events.
    void RegisterWindow(bool wantsMouseEvents)
    {
        PostedBytes record;
        for (uint32_t word : {12u + 8u + 8u * 4u, 4u, 74u, 0u})
            AppendDWord(record, word);
        for (uint32_t word : {1035u, 32u, static_cast<uint32_t>(window), kDown, kMove, kUp, 0x45u, 0x510u, 0u,
                              wantsMouseEvents ? 1u : 0u})
            AppendDWord(record, word);
        ASSERT_TRUE(client->Send(record));
        ASSERT_TRUE(PumpUntil([] { return legacyapps::Apps<OldSocketHeedraApp>().size() == 1; }));
    }

    // The contact messages the client reads until an up (or until none comes within the time); every
    // record the client reads is as long as a contact message.
    std::vector<PostedContact> Contacts()
    {
        std::vector<PostedContact> contacts;
        for (;;) {
            const PostedBytes record = client->Read(kContactRecordBytes, 1000);
            if (record.size() != kContactRecordBytes)
                return contacts;
            const uint32_t message = DWordAt(record, 8);
            // Client messages (the tool told at the registration) are not contacts.
            if (message != kDown && message != kMove && message != kUp)
                continue;
            const uint32_t lParam = DWordAt(record, 29);
            contacts.push_back({DWordAt(record, 8), static_cast<uint32_t>(record[27] << 8 | record[28]),
                                static_cast<int>(lParam & 0xFFFF), static_cast<int>(lParam >> 16)});
            if (contacts.back().message == kUp)
                return contacts;
        }
    }

    // The window-relative point of a raw position.
    static PostedContact At(unsigned int message, uint32_t wParam, long x, long y)
    {
        const tagPOINT pixel = Pixel(x, y, kLegacyWindowScreen);
        return {message, wParam, pixel.x - 200, pixel.y - 150};
    }
    uint32_t WParam() const { return static_cast<uint32_t>(board->GetBoardNumber()) << 8 | kLeftButtonByte; }

    std::unique_ptr<CZENTABoard> board;
    Window window = 0;
    CSocketHandler handler{0};
    std::unique_ptr<legacytest::Client> client;
};

// Down, each move and the up arrive in order as the window's messages, relative to the window;
// the X pointer hears nothing. A contact beside the window drives the pointer and the client
// hears nothing of it.
TEST_F(PointerLegacyWindowTest, AContactOverTheWindowReachesItsClientNotThePointer)
{
    RegisterWindow(false);
    Stroke(*board, {{1024, 1024}, {1200, 1024}, {1400, 1200}});
    const std::vector<PostedContact> contacts = Contacts();
    ASSERT_GE(contacts.size(), 3u);
    EXPECT_EQ(contacts.front(), At(kDown, WParam(), 1024, 1024));
    EXPECT_EQ(contacts.back(), At(kUp, WParam(), 1400, 1200));
    for (size_t i = 1; i + 1 < contacts.size(); ++i)
        EXPECT_EQ(contacts[i].message, kMove) << i;
    EXPECT_EQ(contacts[contacts.size() - 2], At(kMove, WParam(), 1400, 1200));
    EXPECT_TRUE(mouse.Take().empty());

    Tap(*board, 3800, 3800);
    EXPECT_EQ(mouse.Take().size(), 2u);
    EXPECT_TRUE(Contacts().empty());
}

// A window whose client wants mouse events (no tool on the board) leaves its contacts to the
// pointer.
TEST_F(PointerLegacyWindowTest, AWindowThatWantsMouseEventsLeavesTheContactToThePointer)
{
    RegisterWindow(true);
    Tap(*board, 1024, 1024);
    EXPECT_EQ(mouse.Take().size(), 2u);
    EXPECT_TRUE(Contacts().empty());
}

// The messages of a contact on a board's data thread reach the client after that thread has moved
// on: the data thread never waits for the client.
TEST_F(PointerLegacyWindowTest, TheDataThreadDoesNotWaitForTheClient)
{
    RegisterWindow(false);
    std::thread data([&] { Stroke(*board, {{1024, 1024}, {1200, 1024}}); });
    data.join();
    EXPECT_GT(CLegacyPostQueue::Instance().Pending(), 0u) << "nothing is written before the main thread runs";
    const std::vector<PostedContact> contacts = Contacts();
    ASSERT_GE(contacts.size(), 2u);
    EXPECT_EQ(contacts.front(), At(kDown, WParam(), 1024, 1024));
    EXPECT_EQ(contacts.back(), At(kUp, WParam(), 1200, 1024));
}

// Posts made off the main thread: sent in order once the main thread runs; beyond the queue's
// capacity they are refused without blocking, and the queue takes posts again once it drained.
class LegacyPostQueueTest : public ::testing::Test {
protected:
    legacytest::QtApplication application;
    legacytest::LogLines log;
};

class PostSink : public IIPCEventInterface {
public:
    void OnIPCMessageReceived(UINT) override {}
    void OnIPCMessageReceived(UINT message, int* arguments, int count) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_received.push_back({message, count > 0 ? arguments[0] : -1});
    }
    std::vector<std::pair<UINT, int>> Received()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_received;
    }

private:
    std::mutex m_lock;
    std::vector<std::pair<UINT, int>> m_received;  // guarded by m_lock
};

TEST_F(LegacyPostQueueTest, PostsOfAnotherThreadAreSentOnTheMainThreadInOrder)
{
    PostSink sink;
    const HWND proxy = FindWindowClassID(L"MarkerUniqueClass");
    CIPCServer server(proxy, &sink);
    CLegacyPostQueue& queue = CLegacyPostQueue::Instance();
    std::thread poster([&] {
        for (unsigned int i = 0; i < 3; ++i)
            EXPECT_TRUE(queue.PostWindowMessage(proxy, 0x700 + i, i, 0));
    });
    poster.join();
    EXPECT_EQ(queue.Pending(), 3u);
    EXPECT_TRUE(sink.Received().empty());
    ASSERT_TRUE(PumpUntil([&] { return sink.Received().size() == 3; }));
    EXPECT_EQ(sink.Received(), (std::vector<std::pair<UINT, int>>{{0x700, 0}, {0x701, 1}, {0x702, 2}}));
}

TEST_F(LegacyPostQueueTest, AFullQueueRefusesWithoutBlockingAndTakesPostsAgainOnceSent)
{
    // Nobody serves this window: each post fails at once when it is sent.
    const HWND nobody = FindWindowClassID(L"CalculatorUniqueClass");
    CLegacyPostQueue& queue = CLegacyPostQueue::Instance();
    size_t accepted = 0;
    std::thread poster([&] {
        for (size_t i = 0; i < CLegacyPostQueue::kCapacity + 10; ++i)
            accepted += queue.PostWindowMessage(nobody, 0x700, static_cast<unsigned int>(i), 0) ? 1 : 0;
    });
    poster.join();
    EXPECT_EQ(accepted, CLegacyPostQueue::kCapacity);
    ASSERT_TRUE(PumpUntil([&] { return queue.Pending() == 0; }, 20000));
    EXPECT_EQ(log.Count("Legacy messages dropped: 10 (the queue was full)"), 1);
    EXPECT_TRUE(queue.PostWindowMessage(nobody, 0x701, 7, 0));
}

}  // namespace

#include "XlibMacrosOff.h"
