// The camera bar: firmware versions by kind, calibration records and their format mark, serial
// areas read and written, self-test checksums, the alive check, the image transfer and the camera
// enumeration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "Legacy6TestSupport.h"

namespace legacy6 {
namespace {

typedef std::vector<std::string> CameraBarEvents;

class Legacy6CameraBar : public Legacy6Device {
protected:
    void SetUp() override
    {
        Legacy6Device::SetUp();
        device.SetControllerSWVersion(0x0700);
        device.SetLegacyModelNumber(CZENTABoardStreamAnalyzer::kCameraControllerModel);
    }

    // A firmware answer: d1 = major << 4 | target, d3 = kind << 6 | minor.
    static Payload Firmware(int target, int kind, int major, int minor)
    {
        return {0xB0, static_cast<unsigned char>((major << 4) | target), 0x0F,
                static_cast<unsigned char>((kind << 6) | minor)};
    }

    // The 16 words of camera `cam`'s calibration record, answered over the EPROM read.
    void AnswerCalibration(unsigned char cam, const short (&words)[16])
    {
        for (int word = 0; word < 16; ++word) {
            const unsigned short w = static_cast<unsigned short>(words[word]);
            device.FeedPayload(0xBE, cam, static_cast<unsigned char>(2 * word), static_cast<unsigned char>(w >> 8));
            device.FeedPayload(0xBE, cam, static_cast<unsigned char>(2 * word + 1), static_cast<unsigned char>(w));
        }
        device.FeedPayload(0xBE, cam, 127, 0);
    }
};

struct FirmwareCase {
    const char* name;
    std::vector<Payload> answers;
    int major;
    int minor;
};

class Legacy6CameraFirmware : public Legacy6CameraBar, public ::testing::WithParamInterface<FirmwareCase> {
public:
    static Payload F(int target, int kind, int major, int minor) { return Firmware(target, kind, major, minor); }
};

TEST_P(Legacy6CameraFirmware, GivesTheCamerasNewestVersion)
{
    for (const Payload& p : GetParam().answers)
        device.FeedPayload(p[0], p[1], p[2], p[3]);
    int major = -1;
    int minor = -1;
    device.GetKavioCameraFirmwareVersion(major, minor);
    EXPECT_EQ(major, GetParam().major);
    EXPECT_EQ(minor, GetParam().minor);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Legacy6CameraFirmware,
    ::testing::Values(
        FirmwareCase{"Kind2", {Legacy6CameraFirmware::F(0, 2, 3, 5)}, 3, 5},
        FirmwareCase{"InvalidTarget", {{0xB0, 0x35, 0x0F, 0x85}}, 0, 0},
        FirmwareCase{"Kind0MajorAndMinorApart",
                     {Legacy6CameraFirmware::F(0, 0, 2, 9), Legacy6CameraFirmware::F(1, 0, 3, 1)},
                     3,
                     9},
        FirmwareCase{"ControllerNotCounted", {Legacy6CameraFirmware::F(8, 2, 4, 1)}, 0, 0},
        FirmwareCase{"Kind3NotCounted", {Legacy6CameraFirmware::F(2, 3, 4, 1)}, 0, 0},
        FirmwareCase{"Kind1NotKept", {Legacy6CameraFirmware::F(2, 1, 4, 1)}, 0, 0}),
    [](const ::testing::TestParamInfo<FirmwareCase>& info) { return std::string(info.param.name); });

TEST_F(Legacy6CameraBar, TheFirmwareDecidesTheCommandsOfTheCameras)
{
    device.SendSetArbxDeviceReset(1);
    device.SendSetArbx3CameraSupportMode(true);
    device.SendQueryArbxCalibData(0);
    device.FeedPayload(Firmware(0, 0, 2, 0)[0], Firmware(0, 0, 2, 0)[1], 0x0F, 0x00);
    device.SendSetArbxDeviceReset(1);
    device.SendSetArbx3CameraSupportMode(true);
    device.SendQueryArbxCalibData(0);
    device.SendSetArbxDeviceReset(5); // no such target
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB0, 1, 0x00, 0},
                                                 {0xC8, 0, 0xFF, 0},
                                                 {0xB0, 1, 0xFF, 0},
                                                 {0xB0, 8, 0x13, 1},
                                                 {0xBE, 0, 0x03, 0x00}}));
}

struct RecordCase {
    short formatMark;
    double aspect;
};

class Legacy6CalibrationRecord : public Legacy6CameraBar, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Legacy6CalibrationRecord, IsDecodedWithTheDivisorOfItsFormatMark)
{
    device.FeedPayload(0xB0, 0x20, 0x0F, 0x00); // firmware 2: the record comes over the EPROM read
    device.SendQueryArbxCalibData(2);
    const short words[16] = {400, -7, 9, 16384, -8192, 4096, 0, 2048, -16384, 0, 0, 0x3000, 0, 164, GetParam().formatMark, 0};
    device.ClearRecords();
    AnswerCalibration(2, words);
    EXPECT_EQ(device.events, CameraBarEvents{"calibration 128"});
    EXPECT_FLOAT_EQ(device.GetArbxAspectRatio(), float(GetParam().aspect));
    const double expected[10] = {100, -7, 9, 1, -0.5, 0.25, 0, 0.125, -1, 164 / 16384.0};
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(device.GetArbxCalibrationValue(2, i), expected[i]) << "value " << i;
    ASSERT_FALSE(device.log.empty());
    EXPECT_EQ(device.log.back().rfind("Final calibration data for camera 2, aspect ratio = ", 0), 0u);
    device.ClearRecords();
    device.SendSetArbxCalibData(2);
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xBE, 0x22, 0x03, 0x00}})) << "unchanged values are not written";
}

INSTANTIATE_TEST_SUITE_P(Table, Legacy6CalibrationRecord,
                         ::testing::Values(RecordCase{781, 1.5}, RecordCase{0, 0.75}, RecordCase{526, 0.75}));

TEST_F(Legacy6CameraBar, OlderCamerasSendTheRecordWordByWord)
{
    device.SetArbxTrackerMode(true);
    for (int word = 0; word < 16; ++word) {
        const unsigned short value = word == 11 ? 0x3000 : (word == 14 ? 781 : (word == 13 ? 0x1000 : 0));
        device.FeedPayload(0xC8, static_cast<unsigned char>((word << 4) | 1), static_cast<unsigned char>(value >> 8),
                           static_cast<unsigned char>(value));
    }
    EXPECT_EQ(device.events, (CameraBarEvents{"aspectdeltas 1.5 0 0.25 0 0", "calibration 128"}));
}

TEST_F(Legacy6CameraBar, AnUnansweredEpromReadTimesOutAndAnotherMayStart)
{
    device.FeedPayload(0xB0, 0x20, 0x0F, 0x00);
    device.SendQueryArbxSerialNumber(0);
    device.SendQueryArbxCalibData(0);
    EXPECT_EQ(device.sent.size(), 1u) << "one read at a time";
    clock.Set(4001);
    EXPECT_EQ(Take({}), CameraBarEvents{});
    device.ProcessData();
    EXPECT_EQ(device.events, CameraBarEvents{"epromtimeout 2"});
    device.SendQueryArbxCalibData(0);
    EXPECT_EQ(device.sent.back(), (Payload{0xBE, 0, 0x03, 0x00}));
}

TEST_F(Legacy6CameraBar, SerialAreasArriveInPairsOrOverTheEprom)
{
    const char area[] = "AB\0CD";
    for (int i = 0; i < 32; i += 2) {
        const unsigned char a = i < 5 ? static_cast<unsigned char>(area[i]) : 0xFF;
        const unsigned char b = i + 1 < 5 ? static_cast<unsigned char>(area[i + 1]) : 0xFF;
        device.FeedPayload(0xBB, static_cast<unsigned char>((i << 3) | 1), a, b);
    }
    EXPECT_EQ(device.events, (CameraBarEvents{"serial 1 AB CD"}));
    device.SendQueryArbxSerialNumber(8);
    device.ClearRecords();
    const char text[] = "ZB-0042\0X";
    for (int address = 0; address <= 30; ++address) {
        const unsigned char byte = address < 9 ? static_cast<unsigned char>(text[address]) : 0xFF;
        device.FeedPayload(0xBE, 0x08, static_cast<unsigned char>(address), byte);
    }
    EXPECT_EQ(device.events, (CameraBarEvents{"serial 8 ZB-0042 X"}));
}

TEST_F(Legacy6CameraBar, AnOverLongSerialIsRefusedAndNothingIsSent)
{
    const std::string longest(29, 'S');
    EXPECT_EQ(device.SendSetArbxSerialNumberA(0, std::string(30, 'S').c_str()), -1);
    EXPECT_EQ(device.SendSetArbxSerialNumberA(5, "A"), -1);
    EXPECT_EQ(device.SendSetArbxSerialNumberA(0, nullptr), -1);
    EXPECT_TRUE(device.sent.empty());
    EXPECT_EQ(device.SendSetArbxSerialNumberA(0, longest.c_str()), 0);
    ASSERT_EQ(device.sent.size(), 33u);
    EXPECT_EQ(device.sent.front(), (Payload{0xBE, 0x20, 0x03, 0x02}));
    EXPECT_EQ(device.sent[1], (Payload{0xBE, 0x10, 0, 'S'}));
    EXPECT_EQ(device.sent[30], (Payload{0xBE, 0x10, 29, 0xFF})) << "the zero byte after the text";
    EXPECT_EQ(device.sent.back(), (Payload{0xBE, 0x30, 0x03, 0x02}));
    // With a second text of 10 characters stored, text and second text may not pass 30 together.
    for (int i = 0; i < 32; i += 2) {
        const unsigned char a = i == 1 ? 0 : static_cast<unsigned char>(i <= 11 ? 'T' : 0xFF);
        device.FeedPayload(0xBB, static_cast<unsigned char>(i << 3), i == 0 ? 'A' : a, i == 0 ? 0 : a);
    }
    device.ClearRecords();
    EXPECT_EQ(device.SendSetArbxSerialNumberA(0, std::string(21, 'S').c_str()), -1);
    EXPECT_EQ(device.SendSetArbxSerialNumberA(0, std::string(20, 'S').c_str()), 0);
}

TEST_F(Legacy6CameraBar, SelfTestChecksumsComeInTwoHalves)
{
    device.SendQueryArbxCalcChecksum(3);
    EXPECT_EQ(Take({{0xB8, 0x13, 0x02, 0x12}, {0xB8, 0x03, 0x02, 0x34}}), CameraBarEvents{"arbxchecksum 3 2 4660"});
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB8, 3, 0x02, 0x01}})) << "asks for the second";
    EXPECT_EQ(Take({{0xB8, 0x13, 0x02, 0x56}, {0xB8, 0x03, 0x02, 0x78}, {0xB8, 0x03, 0x01, 0x78}}),
              CameraBarEvents{"arbxchecksum 3 0 22136"});
}

struct AliveCase {
    unsigned char cameras;
    std::vector<unsigned char> answering;
    CameraBarEvents at5s;
};

class Legacy6AliveCheck : public Legacy6CameraBar, public ::testing::WithParamInterface<AliveCase> {};

TEST_P(Legacy6AliveCheck, ReportsEveryCameraOrASilentOneAfterFiveSeconds)
{
    device.SetSystemTypeID(GetParam().cameras);
    device.CheckNumberOfAliveCameras();
    device.ClearRecords();
    for (unsigned char cam : GetParam().answering)
        device.FeedPayload(0xB0, cam, 0x18, GetParam().cameras);
    clock.Set(5000);
    device.ProcessData();
    const bool all = GetParam().answering.size() == GetParam().cameras;
    EXPECT_EQ(std::count(device.events.begin(), device.events.end(), "allcamsalive 1"), all ? 1 : 0);
    EXPECT_EQ(device.GetNumberOfAliveCamerasSysTypeID(), int(GetParam().answering.size()));
    device.ClearRecords();
    clock.Set(5001);
    device.ProcessData();
    std::vector<std::string> alive;
    for (const std::string& e : device.events) {
        if (e.rfind("allcamsalive", 0) == 0)
            alive.push_back(e);
    }
    EXPECT_EQ(alive, GetParam().at5s);
}

INSTANTIATE_TEST_SUITE_P(Table, Legacy6AliveCheck,
                         ::testing::Values(AliveCase{3, {0, 1}, {"allcamsalive 0"}}, AliveCase{3, {0, 1, 2}, {}},
                                           AliveCase{2, {1, 2}, {}}, AliveCase{2, {1}, {"allcamsalive 0"}},
                                           AliveCase{4, {0, 1, 2, 3}, {}}));

TEST_F(Legacy6CameraBar, ImageTransferOfATwoCameraBar)
{
    device.SetSystemTypeID(2);
    device.ClearRecords();
    device.SendQueryArbxView(4);
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xC0, 0x04, 0x00, 0x01}, {0x18, 0x08, 0x00, 0x07}}));
    EXPECT_TRUE(device.IsStatusCheckerPaused());
    // The baud answer resets the link once the bar has settled; its answer asks for the first row.
    Take({{0x18, 0x08, 0x00, 0x07}});
    EXPECT_TRUE(device.sent.empty());
    clock.Advance(100);
    device.ProcessData();
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB0, 0x08, 0x99, 0x00}}));
    Take({{0xB0, 0x08, 0x99, 0x00}});
    ASSERT_EQ(device.sent, (std::vector<Payload>{{0xC0, 0x01, 0x01, 0x00}}));
    // Play the bar: each row request is answered with the row's pixels and its answer.
    auto pixel = [](int cam, int row, int i) { return static_cast<unsigned char>(cam * 61 + row * 7 + i); };
    std::vector<std::pair<int, int>> requested;
    for (int guard = 0; guard < 200 && !device.sent.empty(); ++guard) {
        const Payload request = device.sent.back();
        ASSERT_EQ(request[0], 0xC0);
        ASSERT_EQ(request[2], 0x01);
        requested.emplace_back(request[1], request[3]);
        device.ClearRecords();
        for (int i = 0; i < 216; i += 3)
            device.FeedPayload(0xC1, pixel(request[1], request[3], i), pixel(request[1], request[3], i + 1),
                               pixel(request[1], request[3], i + 2));
        device.FeedPayload(0xC0, request[1], 0x00, 0x00);
    }
    ASSERT_EQ(requested.size(), 120u);
    EXPECT_EQ(requested.front(), std::make_pair(1, 0));
    EXPECT_EQ(requested[60], std::make_pair(2, 0));
    EXPECT_EQ(requested.back(), std::make_pair(2, 59));
    EXPECT_EQ(device.events.back(), "viewdone 2");
    ASSERT_EQ(device.rows.size(), 121u);
    for (size_t n = 0; n < 120; ++n) {
        const int cam = requested[n].first, row = requested[n].second;
        EXPECT_EQ(device.rowCameras[n], cam);
        for (int i = 0; i < 216; ++i)
            ASSERT_EQ(device.rows[n][i], pixel(cam, row, i)) << "camera " << cam << " row " << row;
    }
    EXPECT_EQ(device.rows[120], device.rows[119]) << "the last row is handed again with the end";
    device.ClearRecords();
    device.SendSetArbxViewDone();
    EXPECT_FALSE(device.IsStatusCheckerPaused());
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xC0, 0x04, 0, 0}, {0x18, 0x08, 0, 4}, {0xC0, 0x04, 0, 0}}));
}

TEST_F(Legacy6CameraBar, ASilentRowIsAskedAgainAndThreeSilencesSkipTheCamera)
{
    device.SetSystemTypeID(4);
    device.SendQueryArbxView(0);
    Take({{0xB0, 0x08, 0x99, 0x00}});
    Take({{0xC0, 0x00, 0x00, 0x00}});
    ASSERT_EQ(device.sent.back(), (Payload{0xC0, 0x00, 0x01, 0x01}));
    uint64_t now = 0;
    for (int silence = 1; silence <= 3; ++silence) {
        device.ClearRecords();
        clock.Set(now += 2001);
        device.ProcessData();
        if (silence < 3)
            EXPECT_EQ(device.sent.back(), (Payload{0xC0, 0x00, 0x01, 0x01})) << "silence " << silence;
    }
    EXPECT_EQ(device.events.back(), "viewdone 0") << "the rest of the only camera asked for is skipped";
}

TEST_F(Legacy6CameraBar, PixelsBeyondAnActiveViewStopTheTransfer)
{
    EXPECT_EQ(Take({{0xC1, 1, 2, 3}}), CameraBarEvents{});
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xC0, 0x04, 0, 0}, {0x18, 0x08, 0, 4}}));
}

TEST_F(Legacy6CameraBar, SecondEnumerationProcedureOnAFourCameraBar)
{
    device.BeginCameraEnumeration(3);
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB0, 0x08, 0x1A, 0x00}}));
    device.ClearRecords();
    device.RunTimerActivities();
    EXPECT_TRUE(device.sent.empty() || device.sent[0][0] != 0xBE) << "the camera steps wait";
    EXPECT_EQ(Take({{0xB0, 0x08, 0x1A, 0x00}}), CameraBarEvents{"enumstate 1"});
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xB0, 0x04, 0x08, 0x82}}));
    EXPECT_EQ(Take({{0xA4, 0, 0, 0}, {0xB0, 0x00, 0x08, 0}, {0xB0, 0x02, 0x08, 0}}),
              (CameraBarEvents{"boardsize -1", "setleds", "nextpoint"}));
    // The fourth status tick moves on (its LEDs are set after it).
    const CameraBarEvents ticks = Take({{0xA4, 0, 0, 0}, {0xA4, 0, 0, 0}, {0xA4, 0, 0, 0}});
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "enumstate 2"), 0);
    EXPECT_EQ(Take({{0xA4, 0, 0, 0}}), (CameraBarEvents{"enumstate 2", "setleds"}));
    EXPECT_EQ(device.CountSent({0xB0, 0x04, 0x08, 0x83}), 1u);
    Take({{0xB0, 0x01, 0x08, 0}, {0xB0, 0x03, 0x08, 0}});
    EXPECT_EQ(device.sent.back(), (Payload{0xCC, 0x04, 0x07, 0x00}));
    const CameraBarEvents end =
        Take({{0xCC, 0x00, 0x07, 0}, {0xCC, 0x01, 0x07, 0}, {0xCC, 0x02, 0x07, 0}, {0xCC, 0x03, 0x07, 0}});
    EXPECT_EQ(end, CameraBarEvents{}) << "the cameras settle for 500 ms first";
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xCC, 0x04, 0x04, 0xFF}}));
    EXPECT_TRUE(device.IsCameraEnumerationRunning());
    clock.Advance(499);
    device.ProcessData();
    EXPECT_TRUE(device.events.empty());
    clock.Advance(1);
    device.ProcessData();
    EXPECT_EQ(device.events, (CameraBarEvents{"nextpoint", "endenum"}));
    EXPECT_EQ(device.sent, (std::vector<Payload>{{0xCC, 0x04, 0x04, 0xFF}, {0xB0, 0x14, 0x18, 4}}));
    EXPECT_FALSE(device.IsCameraEnumerationRunning());
}

// Random answers of every code while a camera bar procedure runs must stay inside the analyser's
// tables and buffers (the sanitizers watch); the procedure can still be ended afterwards.
struct ProcedureCase {
    const char* name;
    std::function<void(DeviceAnalyzer&)> start;
};

class Legacy6RandomAnswers : public Legacy6CameraBar, public ::testing::WithParamInterface<ProcedureCase> {};

TEST_P(Legacy6RandomAnswers, StayInsideTheAnalysersState)
{
    for (unsigned char cam = 0; cam < 4; ++cam)
        device.FeedPayload(0xC4, cam, 0, 1);
    GetParam().start(device);
    std::mt19937 random(20261217);
    for (int n = 0; n < 8000; ++n) {
        const unsigned char c = static_cast<unsigned char>(n % 3 == 0 ? 0xB0 + random() % 0x35 : random());
        device.FeedPayload(c, static_cast<unsigned char>(random()), static_cast<unsigned char>(random()),
                           static_cast<unsigned char>(random()));
        if (n % 500 == 0)
            clock.Advance(2500);
    }
    device.SendSetArbxViewDone();
    device.StopTrackerMode();
    device.SendQueryArbxStopOrientationProcess();
    EXPECT_TRUE(device.IsArbxOrientationFinished());
    EXPECT_FALSE(device.IsStatusCheckerPaused());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Legacy6RandomAnswers,
    ::testing::Values(ProcedureCase{"Orientation", [](DeviceAnalyzer& d) { d.SendQueryArbxRawDataRequest(); }},
                      ProcedureCase{"TwoCameraOrientation",
                                    [](DeviceAnalyzer& d) {
                                        d.SetSystemTypeID(2);
                                        d.SendQueryArbxRawDataRequest();
                                    }},
                      ProcedureCase{"ImageTransfer", [](DeviceAnalyzer& d) { d.SendQueryArbxView(4); }},
                      ProcedureCase{"TrackerMode", [](DeviceAnalyzer& d) { d.StartTrackerMode(); }},
                      ProcedureCase{"FirstEnumeration", [](DeviceAnalyzer& d) { d.BeginCameraEnumeration(1); }},
                      ProcedureCase{"SecondEnumeration", [](DeviceAnalyzer& d) { d.BeginCameraEnumeration(3); }},
                      ProcedureCase{"AliveCheckAndEprom",
                                    [](DeviceAnalyzer& d) {
                                        d.CheckNumberOfAliveCameras();
                                        d.SendQueryArbxSerialNumber(4);
                                    }}),
    [](const ::testing::TestParamInfo<ProcedureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace legacy6
