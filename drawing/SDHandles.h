#pragma once
// Shared handles of the drawing objects and the empty handles that operations give when they have
// no object.

#include "WinDefs.h"

#include <boost/shared_ptr.hpp>

template <typename E, class ETraits>
class CAtlArray;
template <typename E>
class CElementTraits;

class QPainter;
class SDBitmap;
class SDBrush;
class SDFont;
class SDGraphicsContext;
class SDGraphicsPath;
class SDImage;
class SDMatrix;
class SDPen;
class SDStringFormat;

typedef boost::shared_ptr<QPainter> QPainterPtr;
typedef boost::shared_ptr<BYTE> BYTEPtr;
typedef boost::shared_ptr<SDBitmap> SDBitmapPtr;
typedef boost::shared_ptr<CAtlArray<SDBitmapPtr, CElementTraits<SDBitmapPtr>>> SDBitmapArrayPtr;
typedef boost::shared_ptr<SDBrush> SDBrushPtr;
typedef boost::shared_ptr<SDFont> SDFontPtr;
typedef boost::shared_ptr<SDGraphicsContext> SDGraphicsContextPtr;
typedef boost::shared_ptr<SDGraphicsPath> SDGraphicsPathPtr;
typedef boost::shared_ptr<SDImage> SDImagePtr;
typedef boost::shared_ptr<SDMatrix> SDMatrixPtr;
typedef boost::shared_ptr<SDPen> SDPenPtr;
typedef boost::shared_ptr<SDStringFormat> SDStringFormatPtr;

extern const BYTEPtr NULL_BYTEPtr;
extern const SDGraphicsContextPtr NULL_SDGraphicsContextPtr;
extern const SDBitmapPtr NULL_SDBitmapPtr;
extern const SDBitmapArrayPtr NULL_SDBitmapArrayPtr;
extern const SDImagePtr NULL_SDImagePtr;
extern const SDBrushPtr NULL_SDBRUSH;
