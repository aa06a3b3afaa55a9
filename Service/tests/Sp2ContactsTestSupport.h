#pragma once
// Fixtures of the protocol-2 contact report tests: an analyser that records the contact callbacks
// as text, in order, and frame builders for device-data reports.

#include <sstream>
#include <string>
#include <vector>

#include "CContactPoint.h"
#include "Sp2TestSupport.h"

namespace sp2test {

// A point as "id x y" with the measures that are not 0 after it as "m<n>=<value>".
inline std::string PointText(const CContactPoint& point)
{
    std::ostringstream text;
    text << point.Id() << ' ' << point.X() << ' ' << point.Y();
    for (int n = 3; n <= CContactPoint::kMeasureCount; ++n)
        if (point.Measure(n) != 0.0f)
            text << " m" << n << '=' << point.Measure(n);
    return text.str();
}

inline std::string ListText(const std::vector<CContactPoint>& points)
{
    std::string text = "list[";
    for (size_t i = 0; i < points.size(); ++i)
        text += (i ? ", " : "") + PointText(points[i]);
    return text + "]";
}

// Records the contact callbacks as text: "down", "up", "xy <pointer> <x> <y>", "hover <x> <y>
// <pointer>", "list[<points>]", "proximity <state>".
class ContactRecorder : public RecordingAnalyzer {
public:
    void OnContactDown() override { events.push_back("down"); }
    void OnContactUp() override { events.push_back("up"); }
    bool PreprocessXY(unsigned char kind, long, long) override
    {
        preprocessKinds.push_back(kind);
        return consumePositions;
    }
    bool PreprocessMultiTouchXY(std::vector<CContactPoint>&) override { return consumeLists; }
    void OnXYMessage(unsigned int pointer, long x, long y, long z) override
    {
        events.push_back("xy " + std::to_string(pointer) + ' ' + std::to_string(x) + ' ' + std::to_string(y) +
                         (z ? " z" : ""));
    }
    void OnXYHover(long x, long y, short pointer, bool flag) override
    {
        events.push_back("hover " + std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(pointer) +
                         (flag ? " flag" : ""));
    }
    void OnXYMessageList(std::vector<CContactPoint>& points,
                         std::vector<std::vector<std::pair<double, double>>>* observations) override
    {
        events.push_back(ListText(points) + (observations ? " with cameras" : ""));
        lists.push_back(points);
    }
    void OnProximityStateChange(ZBSDK_PROXIMITY_STATE state) override
    {
        events.push_back("proximity " + std::to_string(static_cast<int>(state)));
    }
    int GetBoardNumber() override { return board; }

    // The events since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    int board = 1;
    bool consumePositions = false;
    bool consumeLists = false;
    std::vector<std::string> events;
    std::vector<unsigned char> preprocessKinds;
    std::vector<std::vector<CContactPoint>> lists;
};

// A device-data report (command 4) in the form its length chooses.
inline Bytes DeviceData(Bytes payload)
{
    return Frame(0x04, std::move(payload));
}

inline std::vector<std::string> Events(std::initializer_list<const char*> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace sp2test
