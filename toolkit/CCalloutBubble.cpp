#include "CCalloutBubble.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>

#include "CCalloutInfo.h"
#include "IBubbleCallback.h"

namespace {

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom;
constexpr int kDefaultIconSize = 30;
constexpr int kCornerRadius = 12;
// The outline's roundness, in percent of half the width and height.
constexpr int kRoundness = 30;

QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

CCalloutBubble::CCalloutBubble(IBubbleCallback* callback, CCalloutInfo* info, QWidget* parent)
    : QDialog(parent), m_callback(callback), m_info(info)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (m_info)
        setWindowTitle(m_info->m_text);
}

CCalloutBubble::~CCalloutBubble()
{
    delete m_info;
    delete m_picture;
}

void CCalloutBubble::SetBubbleRect(CRect r)
{
    if (!m_info)
        return;
    m_info->m_bubbleRect = r;
    setGeometry(ToQRect(r));
}

void CCalloutBubble::Initialize()
{
    if (!m_info)
        return;
    QPixmap scratch(400, 400);
    QPainter measure(&scratch);
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (!m_info->m_icon.isEmpty()) {
        const int w = m_info->m_iconWidth < 0 ? kDefaultIconSize : m_info->m_iconWidth;
        const int h = m_info->m_iconHeight < 0 ? kDefaultIconSize : m_info->m_iconHeight;
        delete m_picture;
        const QImage loaded(m_info->m_icon);
        // A picture that does not load is a null one, of size 0.
        m_picture = new QImage(loaded.isNull() ? loaded : loaded.scaled(w, h, Qt::KeepAspectRatio, Qt::FastTransformation));
        pictureWidth = m_picture->width();
        pictureHeight = m_picture->height();
    }
    const CRect r = m_info->m_bubbleRect;
    QRect text;
    if (!m_info->m_text.isEmpty())
        measure.drawText(QRect(QPoint(1, 1), QPoint(r.Width() - 2, r.Height() - 2)), kTextFlags, m_info->m_text, &text);
    measure.end();
    m_info->m_textRect = CRect(0, 0, text.width(), text.height());
    m_info->m_textRect.OffsetRect(2, pictureHeight + 2);
    const int width = std::max(pictureWidth, text.width()) + 8;
    const int height = pictureHeight + text.height() + 10;
    m_info->m_bubbleRect = CRect(r.right - width, r.bottom - height, r.right, r.bottom);
    setGeometry(ToQRect(m_info->m_bubbleRect));
    m_initialized = true;
}

void CCalloutBubble::paintEvent(QPaintEvent* event)
{
    if (!m_info)
        return;
    if (!m_initialized)
        Initialize();
    const int w = m_info->m_bubbleRect.Width();
    const int h = m_info->m_bubbleRect.Height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(event->rect(), m_info->m_fillColor);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRect(1, 1, w > 2 ? w - 2 : 0, h > 2 ? h - 2 : 0), kRoundness, kRoundness,
                            Qt::RelativeSize);
    if (!m_info->m_text.isEmpty())
        painter.drawText(ToQRect(m_info->m_textRect), kTextFlags, m_info->m_text);
    if (m_picture)
        painter.drawImage((w - m_picture->width()) / 2, 4, *m_picture);
    painter.end();
    DrawMask();
}

void CCalloutBubble::DrawMask()
{
    if (!m_info)
        return;
    const int w = m_info->m_bubbleRect.Width();
    const int h = m_info->m_bubbleRect.Height();
    const int square = kCornerRadius;
    const int circle = 2 * kCornerRadius;
    QRegion mask(0, 0, w, h);
    mask -= QRegion(0, 0, square, square);
    mask -= QRegion(w - square, 0, square, square);
    mask -= QRegion(0, h - square, square, square);
    mask -= QRegion(w - square, h - square, square, square);
    mask += QRegion(0, 0, circle, circle, QRegion::Ellipse);
    mask += QRegion(w - circle, 0, circle, circle, QRegion::Ellipse);
    mask += QRegion(0, h - circle, circle, circle, QRegion::Ellipse);
    mask += QRegion(w - circle, h - circle, circle, circle, QRegion::Ellipse);
    setMask(mask);
}

void CCalloutBubble::mouseReleaseEvent(QMouseEvent*)
{
    hide();
    if (m_callback)
        m_callback->OnBubbleClicked();
}
