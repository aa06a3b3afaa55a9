#include "CCaptureView.h"

const char CCaptureView::kProblemRunningQuillon[] =
    "There was a problem starting Quillon.  Annotations have not been saved";

CCaptureView::CCaptureView(QWidget* parent) : QObject(parent), m_msg(parent) {}

void CCaptureView::AlertProblemRunningQuillon()
{
    m_msg.SetText(QString::fromLatin1(kProblemRunningQuillon));
    m_msg.exec();
}
