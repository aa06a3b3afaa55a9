#pragma once
// Fixtures of the camera board tests: an identified camera board's analyser on a board record of
// its own, its engine running a scripted tracker, and builders of the device-data reports that
// carry pen tip switches and camera observations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../libBellagonMultiTouch/tests/ScriptedBellagonTracker.h"
#include "CZBSDKCameraTargetList.h"
#include "Sp2ContactsTestSupport.h"
#include "Sp2ToolsTestSupport.h"

namespace bellagontest {

using sp2test::Bytes;

// The tool events of EventAnalyzer, plus contact lists ("list[...]" with each camera's number of
// observations as "/<n>,<n>"), active-pen buttons and camera target lists.
class CameraAnalyzer : public sp2tools::EventAnalyzer {
public:
    explicit CameraAnalyzer(int board) : EventAnalyzer(board) {}

    void OnXYMessageList(std::vector<CContactPoint>& points,
                         std::vector<std::vector<std::pair<double, double>>>* observations) override
    {
        std::string text = sp2test::ListText(points) + "/";
        if (observations)
            for (size_t c = 0; c < observations->size(); ++c)
                text += (c ? "," : "") + std::to_string((*observations)[c].size());
        lists.push_back(text);
        points_.push_back(points);
    }
    void OnActivePenButtonDown(int button) override { buttons.push_back("down " + std::to_string(button)); }
    void OnActivePenButtonUp(int button) override { buttons.push_back("up " + std::to_string(button)); }
    void OnArbxTrackerEx(int cameras, CZBSDKCameraTargetList* targets) override
    {
        std::string text = std::to_string(cameras) + ":";
        for (int c = 0; c < cameras; ++c) {
            for (int j = 0; j < targets[c].GetCount(); ++j) {
                CZBSDKCameraTarget target;
                targets[c].GetAt(j, target);
                text += " " + std::to_string(target.m_index) + "/" + std::to_string(int(target.m_firstPosition)) + "/" +
                        std::to_string(int(target.m_secondPosition)) + "/" + std::to_string(target.m_value);
            }
            text += ";";
        }
        targetLists.push_back(text);
    }

    std::vector<std::string> TakeLists()
    {
        std::vector<std::string> taken;
        taken.swap(lists);
        return taken;
    }

    std::vector<std::string> lists;
    std::vector<std::vector<CContactPoint>> points_;
    std::vector<std::string> buttons;
    std::vector<std::string> targetLists;
};

// A report with one pen tip switch press (lost false) or release of a tool type.
inline Bytes PenTipSwitch(unsigned char toolType, bool lost)
{
    return sp2test::Frame(0x04, {0xFC, 0x00, static_cast<unsigned char>(lost ? 0x01 : 0x00), 0x08, toolType});
}

// A report with each camera's observations: per camera, its (left, right) pairs in sensor
// columns (whole sixty-fourths).
inline Bytes Observations(const std::vector<std::vector<std::pair<double, double>>>& cameras)
{
    Bytes payload;
    for (size_t c = 0; c < cameras.size(); ++c) {
        payload.insert(payload.end(), {0xFB, static_cast<unsigned char>(c), 0x11,
                                       static_cast<unsigned char>(cameras[c].size())});
        for (const auto& edges : cameras[c]) {
            const unsigned left = static_cast<unsigned>(edges.first * 64);
            const unsigned right = static_cast<unsigned>(edges.second * 64);
            payload.insert(payload.end(), {0x01, static_cast<unsigned char>(left >> 8),
                                           static_cast<unsigned char>(left), static_cast<unsigned char>(right >> 8),
                                           static_cast<unsigned char>(right)});
        }
    }
    return sp2test::Frame(0x04, payload);
}

// Both cameras see one target; neither sees anything; only camera 0 does.
inline Bytes BothCameras()
{
    return Observations({{{100.0, 110.0}}, {{200.0, 210.0}}});
}
inline Bytes NoCamera()
{
    return Observations({{}, {}});
}
inline Bytes OneCamera()
{
    return Observations({{{100.0, 110.0}}, {}});
}

// A model-144 board in multi-pointer mode on a manual clock, its engine initialised over a
// scripted tracker; every log line is kept.
class BellagonTest : public sp2test::Sp2ClockTest {
protected:
    BellagonTest()
    {
        Settings().SetMultiPointerModeSetting(static_cast<unsigned short>(m_board), true);
        analyzer.Identify(sp2tools::kType144);
        analyzer.GetBellagonMultiTouch().Initialize();
    }
    ~BellagonTest() override { boardtest::ResetBoards(); }

    CServiceSettings& Settings() { return boardtest::Settings(); }
    int Lines(const std::string& tail) { return sp2tools::LinesEndingWith(log, tail); }

    legacytest::LogLines log;
    int m_board = boardtest::AddBoard(L"/dev/bellagon");
    CameraAnalyzer analyzer{m_board};
    ScriptedBellagonTracker script;
};

}  // namespace bellagontest
