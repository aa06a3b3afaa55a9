#pragma once
// What the touch frame's cases share: the dialog's and the run's members they read, where a point
// of the frame lies on a dialog, a timer's tick as its loop would deliver it, and a closer of the
// message boxes that come up.

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QTimerEvent>

#include <utility>
#include <vector>

#include "cobase.h"
#include "codlgbase.h"

namespace touch_frame_test {

// The dialogs' and the run's members the cases read.
struct DialogPeek : CCODlgBase {
    static constexpr auto parts = &DialogPeek::m_messageParts;
    static constexpr auto backHint = &DialogPeek::m_backHint;
    static constexpr auto displayHint = &DialogPeek::m_displayHint;
    static constexpr auto multiple = &DialogPeek::m_bDrawMultipleScreen;
    static constexpr auto points = &DialogPeek::m_points;
    static constexpr auto current = &DialogPeek::m_nCurrentPoint;
    static constexpr auto next = &DialogPeek::m_nextTargetPosition;
    static constexpr auto path = &DialogPeek::m_animationPath;
    static constexpr auto animation = &DialogPeek::m_animationTimer;
    static constexpr auto size = &DialogPeek::imageSize;
    static constexpr auto images = &DialogPeek::m_images;
    static constexpr auto lines = &DialogPeek::messageLinePositions;
};
struct RunPeek : CCOBase {
    static constexpr auto dialogs = &RunPeek::m_dialogs;
};

inline QPoint Target(CCODlgBase* dialog, int index)
{
    int x = -1;
    int y = -1;
    (dialog->*DialogPeek::points).GetPointToDraw(index, x, y);
    return QPoint(x, y);
}

// Where a point of the frame lies on a dialog of that size.
inline QPoint OnScreen(const std::pair<float, float>& point, QSize size)
{
    return QPoint(static_cast<int>(point.first / 32767 * size.width()),
                  static_cast<int>(point.second / 32767 * size.height()));
}

// Delivers one tick of the timer as its event loop would.
inline void Tick(QTimer& timer)
{
    QTimerEvent tick(timer.timerId());
    QCoreApplication::sendEvent(&timer, &tick);
}

// Closes every message box that comes up and writes down its title and text.
class BoxCloser {
public:
    BoxCloser()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen.push_back({box->windowTitle(), box->text(), box->icon(),
                                (box->windowFlags() & Qt::WindowStaysOnTopHint) != 0});
                box->accept();
            }
        });
        m_poll.start(10);
    }
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        bool onTop;
    };
    std::vector<Box> seen;

private:
    QTimer m_poll;
};

}  // namespace touch_frame_test
