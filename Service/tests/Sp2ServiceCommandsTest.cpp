// Protocol-2 smaller device commands: what the senders put on the line, raw commands from SDK
// clients (refused when they cannot be framed), the board-test replies, the debug text and the
// room control text channel, and the replies forwarded to SDK clients, each read only as far as
// its bytes are present.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Sp2ServiceTestSupport.h"

namespace sp2service {
namespace {

class CommandsAnalyzer : public sp2test::RecordingAnalyzer {
public:
    void OnBoardTestMsg(int test, int value) override { testMessages.emplace_back(test, value); }
    void OnRawData(int command, unsigned char* data, int length) override
    {
        forwarded.push_back(Bytes{static_cast<unsigned char>(command)});
        forwarded.back().insert(forwarded.back().end(), data, data + length);
    }
    void OnUsbAndVideoMap(unsigned char a, unsigned char b, unsigned char c) override { maps.push_back({a, b, c}); }
    void OnControlDeviceSuspended(unsigned char value) override { suspended.push_back(value); }
    void OnProximityControl(unsigned char value) override { proximity.push_back(value); }
    // The command and payload of every frame sent since the last call.
    std::vector<Bytes> Frames()
    {
        std::vector<Bytes> frames;
        for (const Bytes& frame : TakeSent()) {
            protocol2::FrameLayout layout;
            if (!protocol2::ReadFrameLayout(frame.data(), static_cast<int>(frame.size()), layout))
                continue;
            Bytes entry{layout.command};
            entry.insert(entry.end(), frame.begin() + layout.payloadOffset,
                         frame.begin() + layout.payloadOffset + layout.payloadLength);
            frames.push_back(entry);
        }
        return frames;
    }

    std::vector<std::pair<int, int>> testMessages;
    std::vector<Bytes> forwarded;
    std::vector<Bytes> maps;
    std::vector<unsigned char> suspended;
    std::vector<unsigned char> proximity;
};

Bytes Text(unsigned char command, const std::string& head, const std::string& text)
{
    Bytes bytes{command};
    bytes.insert(bytes.end(), head.begin(), head.end());
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(Sp2ServiceCommandsTest, SendersPutTheirCommandsOnTheLine)
{
    const Bytes data = sp2test::Bytes(27, 0x5A);
    const struct {
        const char* name;
        std::function<void(CommandsAnalyzer&)> send;
        std::vector<Bytes> frames;
    } cases[] = {
        {"point rate query", [](CommandsAnalyzer& a) { a.SendPointRate(0); }, {{0x09}}},
        {"point rate", [](CommandsAnalyzer& a) { a.SendPointRate(100); }, {{0x09, 100}}},
        {"dead zone", [](CommandsAnalyzer& a) { a.SendDeadZoneFilterSize(3); }, {{0x0A, 3}}},
        {"double click query", [](CommandsAnalyzer& a) { a.SendDoubleClickFilter(0); }, {{0x0B}}},
        {"watchdog", [](CommandsAnalyzer& a) { a.SendWatchdogTest(0x60, 2); }, {{0x85, 0x60, 2}}},
        {"UART", [](CommandsAnalyzer& a) { a.SendConfigureUART(1, 3, 2); }, {{0x13, 1, 11}}},
        {"UART of port 0", [](CommandsAnalyzer& a) { a.SendConfigureUART(0, 3, 2); }, {{0x13}}},
        {"reset to mouse", [](CommandsAnalyzer& a) { a.SendResetToHIDMouseMode(); }, {{0x19}}},
        {"reboot", [](CommandsAnalyzer& a) { a.SendReboot(0x60, 0, 255); }, {{0x83, 0x60, 0, 255}}},
        {"pass-through in 13-byte pieces",
         [&](CommandsAnalyzer& a) { a.SendPassThroughData(2, 27, data.data()); },
         {Text(0x16, "\x02", std::string(13, 'Z')), Text(0x16, "\x02", std::string(13, 'Z')),
          Text(0x16, "\x02", "Z")}},
        {"pass-through of nothing", [&](CommandsAnalyzer& a) { a.SendPassThroughData(2, 0, data.data()); }, {}},
        {"usb and video map", [](CommandsAnalyzer& a) { a.SendUsbAndVideoMap(0x70, 1, 2, 3); },
         {{0x90, 0x70, 0, 4, 1, 2, 3}}},
        {"suspended time capped", [](CommandsAnalyzer& a) { a.SendControlDeviceSuspended(0x70, 250); },
         {Text(0x90, std::string("\x70\x00\x05", 3), "set proximityreenable=240\r")}},
        {"proximity on", [](CommandsAnalyzer& a) { a.SendProximityControl(0x70, true); },
         {Text(0x90, std::string("\x70\x00\x05", 3), "set proximity=on\r")}},
    };
    for (const auto& c : cases) {
        CommandsAnalyzer analyzer;
        c.send(analyzer);
        EXPECT_EQ(c.frames, analyzer.Frames()) << c.name;
    }
}

TEST(Sp2ServiceCommandsTest, RawCommandsThatCannotBeFramedSendNothing)
{
    const Bytes big(257, 0x11);
    const Bytes good{0x42, 1, 2};
    const struct {
        const char* name;
        const unsigned char* bytes;
        int count;
        std::vector<Bytes> frames;
    } cases[] = {
        {"no count", good.data(), 0, {}},
        {"negative count", good.data(), -4, {}},
        {"no bytes", nullptr, 3, {}},
        {"payload of 256 bytes", big.data(), 257, {}},
        {"payload of 255 bytes", big.data(), 256, {Bytes(256, 0x11)}},
        {"command with payload", good.data(), 3, {good}},
        {"command alone", good.data(), 1, {{0x42}}},
    };
    for (const auto& c : cases) {
        CommandsAnalyzer analyzer;
        EXPECT_EQ(!c.frames.empty(), analyzer.SendRawDataToController(c.bytes, c.count)) << c.name;
        EXPECT_EQ(c.frames, analyzer.Frames()) << c.name;
    }
}

TEST(Sp2ServiceCommandsTest, BoardTestRepliesReachTheBoard)
{
    CommandsAnalyzer analyzer;
    analyzer.Feed(Frame(0x09, {120}));
    analyzer.Feed(Frame(0x0A, {1}));
    analyzer.Feed(Frame(0x0B, {0}));
    analyzer.Feed(Frame(0x09, {}));  // too short: dropped
    EXPECT_EQ((std::vector<std::pair<int, int>>{{75, 120}, {76, 1}, {77, 0}}), analyzer.testMessages);
}

TEST(Sp2ServiceCommandsTest, DebugTextReadsOnlyTheBytesPresent)
{
    legacytest::LogLines log(ZBLOG_DEBUG);
    CommandsAnalyzer analyzer;
    analyzer.Feed(Frame(0x40, {3, 5, 'a', 'b', 13, 'c', 'd', 0x7F}));
    analyzer.Feed(Frame(0x40, {2, 200, 'x', 'y'}));  // announces more than it has
    ASSERT_EQ(2u, analyzer.forwarded.size());
    EXPECT_EQ(Bytes({0x40, 2, 200, 'x', 'y'}), analyzer.forwarded[1]);
    std::string all;
    for (const std::string& line : log.Lines())
        all += line + "|";
    EXPECT_NE(std::string::npos, all.find("Decoded Pen ASCII Message\nab\ncd\n0x7F")) << all;
    EXPECT_NE(std::string::npos, all.find("Decoded Pen State Message\nxy\n")) << all;
}

TEST(Sp2ServiceCommandsTest, RoomControlRepliesAndTextResponses)
{
    CommandsAnalyzer analyzer;
    const Bytes head{0x70, 0, 5};
    const auto piece = [&](const std::string& text) {
        Bytes payload = head;
        payload.insert(payload.end(), text.begin(), text.end());
        analyzer.Feed(Frame(0x90, payload));
    };
    // Pieces of at most 11 characters: short frames.
    piece("stale");
    piece("");  // an empty piece starts the response again
    piece("proximityre");
    piece("enable=30 ");
    piece("\n>");
    piece("proximity=");
    piece("on");
    piece("\n>");
    piece("proximity=");
    piece("off");
    piece("\n>");
    analyzer.Feed(Frame(0x90, {0x70, 0, 5, 0}));  // the accessory did not answer: nothing changes
    analyzer.Feed(Frame(0x90, {0x70, 0, 4, 1, 2, 3}));
    analyzer.Feed(Frame(0x90, {0x70, 0, 4, 1}));  // too short: dropped
    EXPECT_EQ(std::vector<unsigned char>{30}, analyzer.suspended);
    EXPECT_EQ((std::vector<unsigned char>{1, 0}), analyzer.proximity);
    EXPECT_EQ((std::vector<Bytes>{{1, 2, 3}}), analyzer.maps);
}

TEST(Sp2ServiceCommandsTest, ForwardedRepliesCarryTheirBytesOnlyWhenPresent)
{
    const Bytes twenty = sp2test::Bytes(20, 7);
    const struct {
        const char* name;
        Bytes frame;
        std::vector<Bytes> forwarded;
    } cases[] = {
        {"image size control", Frame(0xAD, {1, 2, 3, 4}), {{0xAD, 1, 2, 3}}},
        {"image size control short", Frame(0xAD, {1, 2}), {}},
        {"system control", Frame(0xAE, {1, 2, 3}), {{0xAE, 1, 2, 3}}},
        {"raw column switch", Frame(0xB1, {1, 2, 3, 4}), {{0xB1, 1, 2, 3, 4}}},
        {"triangulation control", Frame(0xDD, {9, 8, 7}), {{0xDD, 9, 8, 7}}},
        {"triangulation data", Frame(0xDE, {9, 8, 7}), {}},
        {"bezel information", LongFrame(0xAF, twenty), {Text(0xAF, "", std::string(20, 7))}},
        {"raw column", Frame(0xB2, sp2test::Bytes(12, 3)), {Text(0xB2, "", std::string(12, 3))}},
        {"raw column short", Frame(0xB2, sp2test::Bytes(11, 3)), {}},
        {"DTBC column of another device", LongFrame(0xB6, sp2test::Bytes(255, 1)), {}},
    };
    for (const auto& c : cases) {
        CommandsAnalyzer analyzer;
        analyzer.Feed(c.frame);
        EXPECT_EQ(c.forwarded, analyzer.forwarded) << c.name;
    }
}

}  // namespace
}  // namespace sp2service
