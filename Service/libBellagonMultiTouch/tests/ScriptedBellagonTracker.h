#pragma once
// A tracker the test scripts: each step answers the next scripted frame (the touches of contacts
// 0 and 1, or a throw) and records what it was given. Installed for the script's lifetime.

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "CBellagonMultiTouch.h"

namespace bellagontest {

// A touch at (x, y) with a width and height, seen by both cameras.
inline CTouch TouchAt(double x, double y, double width = 10.0, double height = 20.0)
{
    return CTouch({7.0}, {width, height}, {x, y}, {1.5, -2.5}, {0.0, 0.0},
                  {std::vector<double>(8, 0.0), std::vector<double>(8, 0.0)});
}

// One scripted step: per contact the touch it reports (none: the contact's queue stays empty).
struct ScriptedFrame {
    std::optional<CTouch> contact0;
    std::optional<CTouch> contact1;
    bool throws = false;
    int result = 0;
};

class ScriptedBellagonTracker : public IBellagonTrackerFactory {
public:
    struct Step {
        BellagonCameraView camera0;
        BellagonCameraView camera1;
        bool penTipDown;
    };

    ScriptedBellagonTracker() : m_override(*this) {}

    void Add(ScriptedFrame frame) { m_state->frames.push_back(std::move(frame)); }
    // A frame in which neither contact has a position (both get a default touch).
    void AddNoPosition() { Add(ScriptedFrame{CTouch(), CTouch()}); }
    const std::vector<Step>& Steps() const { return m_state->steps; }
    int Builds() const { return m_builds; }
    const BellagonTrackerSetup& LastSetup() const { return m_lastSetup; }
    void FailBuilds(bool fail) { m_failBuilds = fail; }

    std::unique_ptr<IBellagonTracker> Build(const BellagonTrackerSetup& setup, IMultiTouchEvents&) override
    {
        ++m_builds;
        m_lastSetup = setup;
        if (m_failBuilds)
            throw std::runtime_error("scripted build failure");
        return std::make_unique<Tracker>(m_state, setup.cameraCount);
    }

private:
    struct State {
        std::deque<ScriptedFrame> frames;
        std::vector<Step> steps;
    };
    class Tracker : public IBellagonTracker {
    public:
        Tracker(std::shared_ptr<State> state, unsigned int cameras) : m_state(std::move(state)), m_cameras(cameras) {}
        int NextFrame(std::vector<std::queue<CTouch>>& touches,
                      const std::vector<std::vector<std::pair<double, double>>>& observations,
                      bool penTipDown) override
        {
            if (observations.size() != m_cameras || observations.size() < 2)
                return -1;
            touches.resize(2);
            m_state->steps.push_back({observations[0], observations[1], penTipDown});
            if (m_state->frames.empty())
                return 0;
            const ScriptedFrame frame = m_state->frames.front();
            m_state->frames.pop_front();
            if (frame.throws)
                throw std::runtime_error("scripted tracking failure");
            if (frame.contact0)
                touches[0].push(*frame.contact0);
            if (frame.contact1)
                touches[1].push(*frame.contact1);
            return frame.result;
        }

    private:
        std::shared_ptr<State> m_state;
        unsigned int m_cameras;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
    int m_builds = 0;
    bool m_failBuilds = false;
    BellagonTrackerSetup m_lastSetup;
    BellagonTrackerSeam::CScopedOverride m_override;
};

}  // namespace bellagontest
