#pragma once
// A Qt timer of the annotation thread that calls its owner's OnTimer on each event.
#include <QObject>
#include <QTimerEvent>

template <class Owner>
class AnnotationTimer : public QObject {
public:
    explicit AnnotationTimer(Owner* owner) : m_owner(owner) {}
    ~AnnotationTimer() override { Stop(); }

    void Start(int milliseconds)
    {
        Stop();
        m_id = startTimer(milliseconds);
    }
    void Stop()
    {
        if (m_id)
            killTimer(m_id);
        m_id = 0;
    }
    bool IsRunning() const { return m_id != 0; }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == m_id)
            m_owner->OnTimer();
    }

private:
    Owner* m_owner;
    int m_id = 0;
};
