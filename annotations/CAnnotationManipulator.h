#pragma once
// Services over annotations.
#include "CAtlArray.h"
#include "CAtlString.h"
#include "WinDefs.h"

class IAnnotation4Base;
class IZENTAXMLWriter;
class IZENTAInkRecognizer;

class CAnnotationManipulator {
public:
    // Hands the annotation's strokes to the recogniser and collects its answers.
    static HRESULT DoTextRecognitionOnAnnotation(IAnnotation4Base* a, IZENTAInkRecognizer* recognizer,
                                                 CAtlArray<CAtlString>& answers);
};
