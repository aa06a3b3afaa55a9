#pragma once
// Services over annotations.
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CComPtr.h"
#include "SDHandles.h"
#include "WinDefs.h"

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
};
