#include "ToolCaption.h"

#include <QColor>

CToolCaption::CToolCaption(int thickness, QWidget* window, CCaptionModel* model,
                           CBaseController* controller, QString*)
    : m_window(window), m_controller(controller), m_captionModel(model)
{
    setMinimumSize(thickness, thickness);
}
CToolCaption::~CToolCaption() = default;
void CToolCaption::EnableCloseButton(int) {}
void CToolCaption::EnableMinimizeButton(int) {}
void CToolCaption::EnableCollapseButton(CBaseController*) {}
void CToolCaption::DisableCloseButton() {}
void CToolCaption::DisableMinimizeButton() {}
void CToolCaption::DisableCollapseButton() {}
void CToolCaption::EnableCaptionButton(QMenu*, QIcon*) {}
void CToolCaption::SetCaptionTitle(const QString&) {}
QString CToolCaption::GetCaptionTitle() const { return QString(); }
void CToolCaption::SetColor(QColor) {}
bool CToolCaption::GetGradientDirection() const { return true; }
void CToolCaption::SetRect(int, int, int, int) {}
void CToolCaption::AddToRegion(QRegion*, unsigned short) {}
void CToolCaption::DrawCloseButton() {}
void CToolCaption::DrawMinimizeButton() {}
void CToolCaption::DrawCollapseButton() {}
void CToolCaption::DrawToolCaptionButton() {}
void CToolCaption::DrawCaptionTitle() {}
int CToolCaption::CloseButtonOffset(int) { return 14; }
int CToolCaption::MinimizeButtonOffset(int) { return 28; }
void CToolCaption::paintEvent(QPaintEvent*) {}
void CToolCaption::mousePressEvent(QMouseEvent*) {}
void CToolCaption::mouseMoveEvent(QMouseEvent*) {}
void CToolCaption::mouseReleaseEvent(QMouseEvent*) {}
void CToolCaption::DrawItem(QPainter&) {}
