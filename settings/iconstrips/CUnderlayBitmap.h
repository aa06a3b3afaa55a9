#pragma once
// The printable sheet laid under a wireless slate: frame, writing area with grid and picture, and
// the icon strip with one picture per button and two calibration targets, drawn into a pixmap of
// fixed size. This class is the sheet of slate model 64; CUnderlayBitmapQT410 that of the others.

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <boost/shared_ptr.hpp>

#include "CBoardIconStrip.h"
#include "CRect.h"
#include "SDImageDecoding.h"

class CBoardIconStrip;
class CIconStripTool;
class QPainter;

// The side of the slate's strip on the sheet.
enum ZB_SKYQUILL_STRIP_POSITION : int { ZB_STRIP_LEFT = 0, ZB_STRIP_RIGHT = 1, ZB_STRIP_BOTTOM = 2 };

class CUnderlayBitmap {
public:
    typedef boost::shared_ptr<QPainter> PainterPtr;

    CUnderlayBitmap();
    explicit CUnderlayBitmap(boost::shared_ptr<CBoardIconStrip> strip);
    CUnderlayBitmap(const CUnderlayBitmap&) = delete;
    CUnderlayBitmap& operator=(const CUnderlayBitmap&) = delete;
    ~CUnderlayBitmap();

    void Initialize(boost::shared_ptr<CBoardIconStrip> strip);
    // Owned by the sheet.
    QPixmap* GetPixmap() const { return m_pixmap; }

    void SetBorderColor(QColor colour);
    void SetCenterColor(QColor colour);
    void SetIconStripColor(QColor colour) { m_stripColour = colour; }
    void SetIconStrip(boost::shared_ptr<CBoardIconStrip> strip) { m_strip = strip; }
    void SetIconStripOrientation(ZB_SKYQUILL_STRIP_POSITION side) { m_orientation = side; }
    void SetImage(QString path) { m_imagePath = path; }
    void SetImagePosition(bool stretched) { m_stretched = stretched; }
    void SetImageTransparency(unsigned int opacity) { m_transparency = opacity; }
    void SetHorizontalGridLines(bool on) { m_horizontalLines = on; }
    void SetVerticalGridLines(bool on) { m_verticalLines = on; }
    void RemoveCenterImage() { m_imagePath.clear(); }
    bool HasImage() const { return !m_imagePath.isEmpty(); }
    ZB_SKYQUILL_STRIP_POSITION GetIconStripOrientation() const { return m_orientation; }
    QColor CutLineColor() const { return m_cutLineColour; }
    QColor GridColor() const { return m_gridColour; }

    // Redraws the whole sheet; setters before it only store.
    void InvalidateUnderlay() { DrawUnderlay(); }

    // A strip rectangle (left, top, right, bottom) in slate coordinates as sheet pixels.
    QRect TranslateStripRect(CRect strip);
    virtual QRect TranslateStripRect(QRect strip);

    // Where a picture goes: over the free writing area, or centred at twice its size when it fits.
    QRect GetStretchedImageRect(QPixmap& picture);
    QRect GetCenteredImageRect(QPixmap& picture);

protected:
    virtual void InitializeConstant();
    virtual void DrawUnderlay();

    // One painter open on the pixmap with the sheet's render hints.
    PainterPtr OpenPainter();
    // Every step in drawing order, the model-64 sheet's cut line and logo when asked.
    void DrawSteps(const PainterPtr& painter, bool cutLineAndLogo);
    void DrawBorder(const PainterPtr& painter);
    void DrawCutLine(const PainterPtr& painter);
    void DrawSkyquillLogo(const PainterPtr& painter);
    void DrawCenter(const PainterPtr& painter);
    void DrawImage(const PainterPtr& painter);
    void DrawGrid(const PainterPtr& painter);
    void DrawIconStripBackground(const PainterPtr& painter);
    void DrawTargetIcons(const PainterPtr& painter);
    void DrawIconStripIcons(const PainterPtr& painter);
    void DrawToolIcon(const PainterPtr& painter, const boost::shared_ptr<CIconStripTool>& tool, int x, int y);
    void DrawToolSeparator(const PainterPtr& painter, int y, int x, bool horizontal);
    void DrawToolAnnotation(const PainterPtr& painter, const boost::shared_ptr<CIconStripTool>& tool, int y, int x);

    // The strip's rectangle on the sheet; the empty rectangle's without a strip.
    QRect StripOnSheet();
    // The writing area less the strip.
    QRect FreeArea(const QRect& strip) const;
    // The fixed sizes of one sheet.
    struct Geometry {
        int sheetWidth, sheetHeight, gridStep;
        int centreLeft, centreTop, centreWidth, centreHeight;
        int iconSize, iconInset;
        double stripXRange, stripYRange;
    };
    void SetGeometry(const Geometry& geometry);
    // Inclusive edges scaled into the writing area, x over `xRange`.
    QRect MapStrip(const QRect& strip, double xRange) const;
    // Nearest integer of a product formed in integers, divided.
    static int Nearest(long long product, double range) { return static_cast<int>(product / range + 0.5); }

    QPixmap* m_pixmap = nullptr;
    QColor m_cutLineColour;
    QColor m_borderColour;
    QColor m_centreColour;
    QColor m_stripColour;
    QColor m_gridColour;
    boost::shared_ptr<CBoardIconStrip> m_strip;
    ZB_SKYQUILL_STRIP_POSITION m_orientation = ZB_STRIP_RIGHT;
    QString m_imagePath;
    unsigned int m_transparency = 255;
    bool m_horizontalLines = false;
    bool m_verticalLines = false;
    bool m_stretched = false;
    int m_sheetWidth = 0;
    int m_sheetHeight = 0;
    int m_gridStep = 0;
    int m_centreTop = 0;
    int m_centreLeft = 0;
    int m_centreWidth = 0;
    int m_centreHeight = 0;
    int m_iconHeight = 0;
    int m_iconWidth = 0;
    int m_iconInset = 0;
    double m_stripXRange = 0;
    double m_stripYRange = 0;

private:
    // The picture decoded last, kept while the path names the same file, unchanged.
    const QPixmap& Picture(const QString& path);
    QString m_decodedPath;
    SDPictureFileStamp m_decodedStamp;
    QPixmap m_decoded;
};

// A colour half way to white, channel by channel.
QColor LighterHalf(const QColor& colour);
// A colour reference (red in the low byte) as an opaque colour.
QColor ColourOfReference(unsigned long colour);
// The side of the sheet a strip rectangle (left, top, right, bottom) lies at.
ZB_SKYQUILL_STRIP_POSITION StripSideOf(const CRect& position);
// The index of the first strip whose service title is `title` exactly; -1 for none.
int IndexOfStripWithServiceTitle(const CBoardIconStripList& strips, const CAtlString& title);
// That strip itself; empty for none.
CBoardIconStripPtr StripWithServiceTitle(const CBoardIconStripList& strips, const CAtlString& title);
