#include "CUnderlayBitmap.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "CAnnProp.h"
#include "CBoardIconStrip.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "SDGraphicsContext.h"
#include "SDImageDecoding.h"

namespace {

const int kLogoImage = 350;
const int kSampleWidth = 4;

bool IsSampledByStroke(const CAtlString& command)
{
    return command == L"WB_PEN" || command == L"WB_HIGHLIGHTER" || command == L"WB_FLOURISH_PEN" ||
           command == L"WB_RECTANGLE";
}

void PutWidth(IAnnotation4Base* annotation, long width)
{
    annotation->PutProperty(CLongProp(tag_PROPERTYID(2), width));
}

}  // namespace

QColor LighterHalf(const QColor& colour)
{
    return QColor((colour.red() + 255) / 2, (colour.green() + 255) / 2, (colour.blue() + 255) / 2);
}

QColor ColourOfReference(unsigned long colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
}

ZB_SKYQUILL_STRIP_POSITION StripSideOf(const CRect& position)
{
    if (position.left > 2999)
        return ZB_STRIP_RIGHT;
    if (position.top > 2999)
        return ZB_STRIP_BOTTOM;
    if (position.right > 1000)
        return ZB_STRIP_RIGHT;
    return ZB_STRIP_LEFT;
}

int IndexOfStripWithServiceTitle(const CBoardIconStripList& strips, const CAtlString& title)
{
    for (size_t i = 0; strips && i < strips->GetCount(); ++i)
        if (strips->GetAt(i) && strips->GetAt(i)->getServiceTitle() == title)
            return static_cast<int>(i);
    return -1;
}

CBoardIconStripPtr StripWithServiceTitle(const CBoardIconStripList& strips, const CAtlString& title)
{
    const int index = IndexOfStripWithServiceTitle(strips, title);
    return index < 0 ? CBoardIconStripPtr() : strips->GetAt(static_cast<size_t>(index));
}

CUnderlayBitmap::CUnderlayBitmap() : CUnderlayBitmap(boost::shared_ptr<CBoardIconStrip>()) {}

CUnderlayBitmap::CUnderlayBitmap(boost::shared_ptr<CBoardIconStrip> strip)
{
    Initialize(strip);
}

CUnderlayBitmap::~CUnderlayBitmap()
{
    delete m_pixmap;
}

void CUnderlayBitmap::Initialize(boost::shared_ptr<CBoardIconStrip> strip)
{
    InitializeConstant();
    delete m_pixmap;
    m_pixmap = new QPixmap(m_sheetWidth, m_sheetHeight);
    m_strip = strip;
    m_imagePath.clear();
    m_orientation = ZB_STRIP_RIGHT;
    m_cutLineColour = QColor(255, 0, 0);
    m_borderColour = m_centreColour = m_stripColour = m_gridColour = QColor(Qt::black);
    m_horizontalLines = m_verticalLines = m_stretched = false;
    m_transparency = 255;
}

void CUnderlayBitmap::InitializeConstant()
{
    SetGeometry({1988, 1536, 60, 204, 186, 1578, 1140, 75, 16, 4096.0, 4095.0});
}

void CUnderlayBitmap::SetGeometry(const Geometry& g)
{
    m_sheetWidth = g.sheetWidth;
    m_sheetHeight = g.sheetHeight;
    m_gridStep = g.gridStep;
    m_centreLeft = g.centreLeft;
    m_centreTop = g.centreTop;
    m_centreWidth = g.centreWidth;
    m_centreHeight = g.centreHeight;
    m_iconWidth = m_iconHeight = g.iconSize;
    m_iconInset = g.iconInset;
    m_stripXRange = g.stripXRange;
    m_stripYRange = g.stripYRange;
}

void CUnderlayBitmap::SetBorderColor(QColor colour)
{
    m_borderColour = colour;
    const bool red = colour.red() == 255 && colour.green() == 0 && colour.blue() == 0;
    m_cutLineColour = red ? QColor(255, 255, 255) : QColor(255, 0, 0);
}

void CUnderlayBitmap::SetCenterColor(QColor colour)
{
    m_centreColour = colour;
    m_gridColour = LighterHalf(colour);
}

CUnderlayBitmap::PainterPtr CUnderlayBitmap::OpenPainter()
{
    PainterPtr painter(new QPainter(m_pixmap));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    return painter;
}

void CUnderlayBitmap::DrawUnderlay()
{
    DrawSteps(OpenPainter(), true);
}

void CUnderlayBitmap::DrawSteps(const PainterPtr& painter, bool cutLineAndLogo)
{
    DrawBorder(painter);
    if (cutLineAndLogo) {
        DrawCutLine(painter);
        DrawSkyquillLogo(painter);
    }
    DrawCenter(painter);
    DrawImage(painter);
    DrawGrid(painter);
    DrawIconStripBackground(painter);
    DrawTargetIcons(painter);
    DrawIconStripIcons(painter);
}

void CUnderlayBitmap::DrawBorder(const PainterPtr& painter)
{
    painter->setPen(QPen(m_borderColour));
    painter->setBrush(QBrush(m_borderColour));
    painter->drawRect(0, 0, m_sheetWidth, m_sheetHeight);
}

void CUnderlayBitmap::DrawCutLine(const PainterPtr& painter)
{
    QPainterPath path;
    path.moveTo(0.0, 1.0);
    path.lineTo(712.0, 1.0);
    path.arcTo(QRectF(630, -300, 726, 368), 180, 180);
    path.moveTo(1274.0, 1.0);
    path.lineTo(m_sheetWidth, 1.0);
    painter->setPen(QPen(QBrush(m_cutLineColour), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

void CUnderlayBitmap::DrawSkyquillLogo(const PainterPtr& painter)
{
    const QPixmap logo = ResourcePixelPixmap(kLogoImage);
    if (!logo.isNull())
        painter->drawPixmap(QRect(205, 110, 192, 48), logo);
}

void CUnderlayBitmap::DrawCenter(const PainterPtr& painter)
{
    painter->setPen(QPen(m_centreColour));
    painter->setBrush(QBrush(m_centreColour));
    painter->drawRect(m_centreLeft, m_centreTop, m_centreWidth, m_centreHeight);
}

const QPixmap& CUnderlayBitmap::Picture(const QString& path)
{
    SDPictureFileStamp stamp;
    if (!SDStampPictureFile(path, &stamp)) {
        m_decoded = QPixmap();
        return m_decoded;
    }
    if (!m_decoded.isNull() && path == m_decodedPath && stamp == m_decodedStamp)
        return m_decoded;
    // Stamped before it is decoded: a file rewritten meanwhile has another stamp next time.
    QImageReader reader;
    m_decoded = SDOpenCappedReader(reader, path) ? QPixmap::fromImage(reader.read()) : QPixmap();
    m_decodedPath = path;
    m_decodedStamp = stamp;
    return m_decoded;
}

void CUnderlayBitmap::DrawImage(const PainterPtr& painter)
{
    if (m_imagePath.isEmpty() || !QFileInfo::exists(m_imagePath))
        return;
    QPixmap picture = Picture(m_imagePath);
    if (picture.isNull())
        return;
    const QRect target = m_stretched ? GetStretchedImageRect(picture) : GetCenteredImageRect(picture);
    painter->setOpacity(m_transparency / 255.0);
    painter->drawPixmap(target, picture);
    painter->setOpacity(1.0);
}

QRect CUnderlayBitmap::StripOnSheet()
{
    return TranslateStripRect(m_strip ? m_strip->getPosition() : CRect(0, 0, 0, 0));
}

QRect CUnderlayBitmap::FreeArea(const QRect& s) const
{
    switch (m_orientation) {
    case ZB_STRIP_RIGHT:
        return QRect(m_centreLeft, m_centreTop, m_centreWidth - s.width(), m_centreHeight);
    case ZB_STRIP_BOTTOM:
        return QRect(m_centreLeft, m_centreTop, m_centreWidth, m_centreHeight - s.height());
    case ZB_STRIP_LEFT:
        return QRect(m_centreLeft + s.width(), m_centreTop, m_centreWidth - s.width(), m_centreHeight);
    }
    return QRect(0, 0, 0, 0);
}

QRect CUnderlayBitmap::GetStretchedImageRect(QPixmap&)
{
    return FreeArea(StripOnSheet());
}

QRect CUnderlayBitmap::GetCenteredImageRect(QPixmap& picture)
{
    const QRect s = StripOnSheet();
    const int w2 = 2 * picture.width(), h2 = 2 * picture.height();
    QRect centred;
    switch (m_orientation) {
    case ZB_STRIP_RIGHT:
        centred = QRect(m_centreLeft + (m_centreWidth - s.width() - w2) / 2, m_centreTop + (m_centreHeight - h2) / 2,
                        w2, h2);
        break;
    case ZB_STRIP_BOTTOM:
        centred = QRect(m_centreLeft + (m_centreWidth - w2) / 2, m_centreTop + (m_centreHeight - s.height() - h2) / 2,
                        w2, h2);
        break;
    case ZB_STRIP_LEFT:
        centred = QRect(m_centreLeft + (s.width() + m_centreWidth - w2) / 2, m_centreTop + (m_centreHeight - h2) / 2,
                        w2, h2);
        break;
    default:
        return QRect(0, 0, 0, 0);
    }
    const bool bottom = m_orientation == ZB_STRIP_BOTTOM;
    const int availableWidth = bottom ? m_centreWidth : m_centreWidth - s.width();
    const int availableHeight = bottom ? m_centreHeight - s.height() : m_centreHeight;
    if (w2 > availableWidth || h2 > availableHeight)
        return FreeArea(s);
    return centred;
}

void CUnderlayBitmap::DrawGrid(const PainterPtr& painter)
{
    painter->setPen(QPen(m_gridColour));
    const int right = m_centreLeft + m_centreWidth, bottom = m_centreTop + m_centreHeight;
    if (m_horizontalLines)
        for (int y = m_centreTop + m_gridStep; y < bottom; y += m_gridStep)
            painter->drawLine(m_centreLeft, y, right, y);
    if (m_verticalLines)
        for (int x = m_centreLeft + m_gridStep; x < right; x += m_gridStep)
            painter->drawLine(x, m_centreTop, x, bottom);
}

QRect CUnderlayBitmap::TranslateStripRect(CRect strip)
{
    return TranslateStripRect(QRect(strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top));
}

QRect CUnderlayBitmap::TranslateStripRect(QRect strip)
{
    return MapStrip(strip, m_stripXRange);
}

QRect CUnderlayBitmap::MapStrip(const QRect& strip, double xRange) const
{
    const int left = m_centreLeft + Nearest(static_cast<long long>(strip.left()) * m_centreWidth, xRange);
    const int right = m_centreLeft + Nearest(static_cast<long long>(strip.right()) * m_centreWidth, xRange);
    const int top = m_centreTop + Nearest(static_cast<long long>(strip.top()) * m_centreHeight, m_stripYRange);
    const int bottom = m_centreTop + Nearest(static_cast<long long>(strip.bottom()) * m_centreHeight, m_stripYRange);
    return QRect(left, top, right - left, bottom - top);
}

void CUnderlayBitmap::DrawIconStripBackground(const PainterPtr& painter)
{
    QRect s = StripOnSheet();
    if (m_orientation == ZB_STRIP_LEFT || m_orientation == ZB_STRIP_RIGHT) {
        s.setBottom(m_centreTop + m_centreHeight);
        s.setTop(m_centreTop);
    } else if (m_orientation == ZB_STRIP_BOTTOM) {
        s.setLeft(m_centreLeft);
        s.setRight(m_centreLeft + m_centreWidth);
    }
    painter->setPen(QPen(m_stripColour));
    painter->setBrush(QBrush(m_stripColour));
    painter->drawRect(s);
}

void CUnderlayBitmap::DrawTargetIcons(const PainterPtr& painter)
{
    const QRect s = StripOnSheet();
    QPoint targets[2];
    switch (m_orientation) {
    case ZB_STRIP_RIGHT:
        targets[0] = QPoint(s.left(), m_centreTop);
        targets[1] = QPoint(s.left(), m_centreTop + m_centreHeight);
        break;
    case ZB_STRIP_LEFT:
        targets[0] = QPoint(s.right(), m_centreTop);
        targets[1] = QPoint(s.right(), m_centreTop + m_centreHeight);
        break;
    case ZB_STRIP_BOTTOM:
        targets[0] = QPoint(m_centreLeft, s.top());
        targets[1] = QPoint(m_centreLeft + m_centreWidth, s.top());
        break;
    }
    painter->setPen(QPen(Qt::black));
    for (const QPoint& p : targets) {
        painter->drawEllipse(p.x() - 4, p.y() - 4, 8, 8);
        painter->drawLine(p.x(), p.y() - 7, p.x(), p.y() + 7);
        painter->drawLine(p.x() - 7, p.y(), p.x() + 7, p.y());
    }
}

void CUnderlayBitmap::DrawIconStripIcons(const PainterPtr& painter)
{
    if (!m_strip)
        return;
    const CIconStripToolList tools = m_strip->getToolsList();
    if (!tools)
        return;
    const QRect s = StripOnSheet();
    const bool horizontal = m_orientation == ZB_STRIP_BOTTOM;
    const int n = static_cast<int>(tools->GetCount());
    const int slot = n ? (horizontal ? s.width() : s.height()) / n : 0;
    int x = s.left(), y = s.top(), span = slot;
    for (int i = 0; i < n; ++i) {
        const boost::shared_ptr<CIconStripTool> tool = tools->GetAt(i);
        if (!tool)
            continue;
        const boost::shared_ptr<CIconStripTool> next = i < n - 1 ? tools->GetAt(i + 1) : NULL_CIconStripToolPtr;
        if (next && next->CommandID() == tool->CommandID() && next->Properties() == tool->Properties()) {
            span += slot;
            continue;
        }
        if (i < n - 1) {
            if (horizontal)
                DrawToolSeparator(painter, s.top() + m_iconInset, x + span, true);
            else
                DrawToolSeparator(painter, y + span, s.left() + m_iconInset, false);
        }
        const int iconX = horizontal ? x + span - span / 2 - m_iconWidth / 2 : s.left() + m_iconInset;
        const int iconY = horizontal ? s.top() + m_iconInset : y + span - span / 2 - m_iconHeight / 2;
        if (!tool->Properties().IsEmpty())
            DrawToolAnnotation(painter, tool, iconY, iconX);
        DrawToolIcon(painter, tool, iconX, iconY);
        x += span;
        y += span;
        span = slot;
    }
}

void CUnderlayBitmap::DrawToolSeparator(const PainterPtr& painter, int y, int x, bool horizontal)
{
    painter->setPen(QPen(LighterHalf(m_stripColour)));
    if (horizontal)
        painter->drawLine(x, y, x, y + 90 + m_iconInset);
    else
        painter->drawLine(x, y, x + 90 - m_iconInset, y);
}

void CUnderlayBitmap::DrawToolIcon(const PainterPtr& painter, const boost::shared_ptr<CIconStripTool>& tool, int x,
                                   int y)
{
    QPixmap picture;
    const CAtlString command = tool->CommandID();
    switch (tool->IconType()) {
    case ZB_BOARD_ICON_FILE: {
        const QIcon icon = QFileIconProvider().icon(QFileInfo(QString(command)));
        picture = icon.pixmap(m_iconWidth, m_iconHeight, QIcon::Normal, QIcon::Off)
                      .scaled(m_iconWidth, m_iconHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        break;
    }
    case ZB_BOARD_ICON_TOOL:
        if (command == L"WB_RECTANGLE" || command == L"WB_LINE" || command == L"WB_STAMP")
            break;
        // fall through
    case ZB_BOARD_ICON_WEBSITE:
        picture = ResourcePixelPixmap(static_cast<int>(tool->IconPath()));
        break;
    }
    if (!picture.isNull())
        painter->drawPixmap(QRect(x, y, m_iconWidth, m_iconHeight), picture);
}

void CUnderlayBitmap::DrawToolAnnotation(const PainterPtr& painter, const boost::shared_ptr<CIconStripTool>& tool,
                                         int y, int x)
{
    if (!tool)
        return;
    CComPtr<IAnnotation4Base> sample;
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(CAtlStringA(tool->Properties()).GetString(), nullptr, &sample);
    if (!sample)
        return;
    PutWidth(sample, kSampleWidth);
    const CAtlString command = tool->CommandID();
    if (IsSampledByStroke(command)) {
        const double pi = 3.14159265358979323846;
        PointF points[10];
        for (int i = 0; i < 10; ++i)
            points[i] = PointF(float(i + 10), float(15 + 10 * std::cos((i - 2 * pi) * 2 * pi / 100)));
        sample->OnCreateButtonDown(SDGraphicsContextPtr(), points[0].X, points[0].Y, 0, 1.0f);
        for (int i = 1; i < 9; ++i) {
            tagRECT widened = {0, 0, 0, 0};
            sample->OnCreateMouseMove(SDGraphicsContextPtr(), points[i].X, points[i].Y, 0, 1.0f, &widened);
        }
        sample->OnCreateButtonUp(SDGraphicsContextPtr(), points[9].X, points[9].Y, 1.0f);
        const bool wide = command == L"WB_HIGHLIGHTER" || command == L"WB_FLOURISH_PEN";
        PutWidth(sample, wide ? 4 : 2);
    }
    sample->put_RawPosition(float(x), float(y + m_iconInset / 2), float(x + m_iconWidth - m_iconInset / 2),
                            float(y + m_iconHeight - m_iconInset / 2));
    const SDGraphicsContextPtr context(new SDGraphicsContext(painter));
    context->SetSmoothingMode(eSDSmoothingMode(4));
    sample->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, 1.0f);
}
