#pragma once
// Services over annotations.
#include <boost/shared_ptr.hpp>

#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CComPtr.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CTableRecognizer;
class IAnnotation4Base;
class IAnnotationDownloadHelper;
class ITempFileManager;
class IZENTAXMLWriter;
class IZENTAInkRecognizer;

class CAnnotationManipulator {
public:
    // The download registry: each download tag (property 87) with its host helper and a count of
    // the annotations that hold it. Process-wide, used on the annotation thread only.
    static long GetDownloadTag(IAnnotation4Base* a);
    static bool IsDownloadAnnotation(IAnnotation4Base* a);
    static void CopyDownloadProperties(IAnnotation4Base* source, IAnnotation4Base* target);
    // Registers the tag with the helper unless it is registered already (the first helper stays).
    static void InitializeDownloadProperties(IAnnotation4Base* a, long tag, IAnnotationDownloadHelper* helper,
                                             bool count);
    static bool IncrementDownloadRefCount(IAnnotation4Base* a);
    static bool DecrementDownloadRefCount(IAnnotation4Base* a);
    static int GetDownloadRefCount(IAnnotation4Base* a);
    // Drops the registration when its count is 0; the annotation's tag becomes -1 in any case.
    static HRESULT ClearDownloadProperties(IAnnotation4Base* a);
    // 1 when not registered.
    static HRESULT ConfirmDownloadAnnotationDelete(IAnnotation4Base* a);
    static HRESULT PerformDownloadAnnotationDelete(IAnnotation4Base* a);
    static HRESULT ConfirmDownloadCancellation(IAnnotation4Base* a);
    static HRESULT ConfirmDownloadCancellationForPage(IAnnotation4Base* a);
    // 0 when not registered.
    static HRESULT HandleRedoDownload(IAnnotation4Base* a);
    static void SetDownloadProgress(IAnnotation4Base* a, long progress);
    // A new download image read from a `downloadimage` element; the tag is not registered.
    static CComPtr<IAnnotation4Base> CreateDownloadAnnotation(ITempFileManager* m, float x, float y, float width,
                                                              float height, const CAtlString& link);

    // Pictures larger than this many pixels are not made.
    static const long long MAX_IMAGE_PIXELS = 16ll << 20;

    // A picture of the annotation's redraw rectangle at the given size (0 for the rectangle's
    // own); the empty pointer for null or an oversize picture.
    static SDImagePtr CreateImageForAnnotation(IAnnotation4Base* a, int width, int height, bool keep);
    // Hands the annotation's strokes to the recogniser and collects its answers.
    static HRESULT DoTextRecognitionOnAnnotation(IAnnotation4Base* a, IZENTAInkRecognizer* recognizer,
                                                 CAtlArray<CAtlString>& answers);

    // Ink into shapes. The shape the stroke's points make, with the stroke's colour, width and
    // dash style; null when they make none.
    static CComPtr<IAnnotation4Base> DoRecognizeShape(IAnnotation4Base* source, CAtlArray<tagPenPointF>& points);
    // The stroke as a closed polygon filled with the colour (none for 0xFFFFFFFE and 0xFFFFFFFF).
    static CComPtr<IAnnotation4Base> ConvertInkToShape(IAnnotation4Base* ink, unsigned long colour,
                                                       const boost::shared_ptr<ITempFileManager>& manager);
    // Whether ink may be the ruling of a table.
    static bool HasOnlyPenAnnotations(IAnnotation4Base* a);
    static bool CanRecognizedAsTableOutLine(IAnnotation4Base* a);
    static bool CanBeTextNotLikeOutLine(IAnnotation4Base* a, IZENTAInkRecognizer* recognizer);
    // A new recogniser, owned by the caller.
    static CTableRecognizer* CreateTableRecognizer(ITempFileManager* manager);
    // Appends midpoints between a and b until neighbours are less than 75 apart in x; answers
    // the middle, which it does not append.
    static PointF findMiddle(CAtlArray<PointF>& out, PointF a, PointF b);

    // The largest text box inside the shape's figure, as fractions of its box; (0, 0, 1, 1)
    // when none fits.
    static RectF FindBestTextEditRect(IAnnotation4Base* shape);
    // The corners and edge midpoints of the rectangle all lie inside the unfilled figure.
    static bool FitsInside(IAnnotation4Base* shape, RectF rect);
};

// A stroke that runs as a line at least twice as far along one axis as along the other.
bool CanBeTableOutLine(const CAtlArray<tagPenPointF>& points);
