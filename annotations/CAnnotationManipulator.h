#pragma once
// Services over annotations.
#include "CAtlArray.h"
#include "CAtlString.h"
#include "SDHandles.h"
#include "WinDefs.h"

class IAnnotation4Base;
class IZENTAXMLWriter;
class IZENTAInkRecognizer;

class CAnnotationManipulator {
public:
    // Pictures larger than this many pixels are not made.
    static const long long MAX_IMAGE_PIXELS = 16ll << 20;

    // A picture of the annotation's redraw rectangle at the given size (0 for the rectangle's
    // own); the empty pointer for null or an oversize picture.
    static SDImagePtr CreateImageForAnnotation(IAnnotation4Base* a, int width, int height, bool keep);
    // Hands the annotation's strokes to the recogniser and collects its answers.
    static HRESULT DoTextRecognitionOnAnnotation(IAnnotation4Base* a, IZENTAInkRecognizer* recognizer,
                                                 CAtlArray<CAtlString>& answers);
};
