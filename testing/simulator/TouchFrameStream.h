#pragma once
// A simulated touch frame as its driver daemon passes it on: it hears the service's 64-byte
// commands (signal 'C', get or set, command, value) and answers with the frame's reports (report id
// 6, then 'C' answers or 'E' events), and it runs the calibration in the controller: start, the
// status of the point being taken, the user's touches that take the points, the end after the
// last, the cancel asked for and the one the frame makes itself when no touch comes.
//
// Threads: every operation takes the frame's lock; commands come on the service's data thread and
// the script (touches, time-outs) on the test's.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zbtest {

class CTouchFrameStream {
public:
    static constexpr size_t kReportBytes = 64;  // the report id included
    static constexpr uint8_t kReportId = 6;
    // Frame models: 3901 answers as board model 159, 4100 as 162.
    static constexpr unsigned kModel159 = 3901;
    static constexpr unsigned kModel162 = 4100;

    using Report = std::vector<uint8_t>;
    using Points = std::vector<std::pair<float, float>>;

    // Four points, full scale 32767, a tenth in from each edge.
    explicit CTouchFrameStream(unsigned model = kModel162);

    // The calibration points the frame answers with (at most seven fit a report).
    void SetPoints(Points points);
    Points GetPoints() const;
    // A command as the service writes it, from the signal byte on: the reports answering it.
    std::vector<Report> Heard(const uint8_t* command, size_t count);
    // The user held the current target long enough: the next point, or the end after the last.
    std::vector<Report> TargetTaken();
    // No touch came in time: the frame cancels by itself.
    std::vector<Report> TimedOut();

    bool Calibrating() const;
    // The point being taken, from 1; 0 while the frame does not calibrate.
    int PointIndex() const;
    // The commands heard, one line each: "get 16", "set 33 1".
    std::vector<std::string> Commands() const;

private:
    Report Answer(uint8_t command, const std::vector<uint8_t>& data) const;
    static Report Event(uint8_t id);

    mutable std::mutex m_lock;  // guards the members below
    unsigned m_model;
    Points m_points;
    bool m_calibrating = false;
    int m_pointIndex = 0;
    std::vector<std::string> m_commands;
};

}  // namespace zbtest
