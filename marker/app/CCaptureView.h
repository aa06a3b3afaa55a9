#pragma once
// What the capture shows the user: the problem message when the lesson program could not be
// reached. A child of the widget it is made with (the marker dialog). GUI thread.

#include <QObject>

#include "CCaptureMsg.h"

class CCaptureView : public QObject {
    Q_OBJECT

public:
    // The message, two spaces after the first full stop and none at the end.
    static const char kProblemRunningQuillon[];

    explicit CCaptureView(QWidget* parent);

public Q_SLOTS:
    // Shows the problem message modally; returns once the user closed it.
    void AlertProblemRunningQuillon();

private:
    CCaptureMsg m_msg;
};
