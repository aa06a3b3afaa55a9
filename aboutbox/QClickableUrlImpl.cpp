#include "QClickableUrlImpl.h"

namespace aboutbox {
QClickableUrl::QClickableUrl(QWidget* parent) : QLabel(parent) {}
void QClickableUrl::weblinkclicked() {}
void QClickableUrl::emailLinkClicked() {}
void QClickableUrl::enterEvent(QEvent* e) { QLabel::enterEvent(e); }
void QClickableUrl::leaveEvent(QEvent* e) { QLabel::leaveEvent(e); }
void QClickableUrl::mouseReleaseEvent(QMouseEvent* e) { QLabel::mouseReleaseEvent(e); }
void QClickableUrl::openWithScheme(const QString&) {}
}  // namespace aboutbox
