#pragma once
// A line on its way from the SDK dispatch to the frame's tables, posted to the frame. The event
// owns its line until the frame takes it.

#include <QEvent>

#include <memory>

#include "CTrackerLine.h"

class CTrackerEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1005);

    CTrackerEvent(CTrackerLine* line, int kind, int index, int camera, int sequence)
        : QEvent(kType), m_line(line), m_kind(kind), m_index(index), m_camera(camera), m_sequence(sequence)
    {
    }

    // Hands the line over; null afterwards.
    CTrackerLine* TakeLine() { return m_line.release(); }
    CTrackerLine* Line() const { return m_line.get(); }
    int Kind() const { return m_kind; }
    int Index() const { return m_index; }
    int Camera() const { return m_camera; }
    int Sequence() const { return m_sequence; }
    bool RollOver() const { return m_rollOver; }
    bool Repaint() const { return m_repaint; }
    void SetRollOver(bool on) { m_rollOver = on; }
    void SetRepaint(bool on) { m_repaint = on; }

private:
    std::unique_ptr<CTrackerLine> m_line;
    int m_kind;
    int m_index;
    int m_camera;
    int m_sequence;
    bool m_rollOver = false;
    bool m_repaint = false;
};
