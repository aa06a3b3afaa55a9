#pragma once
// Decides which ink may rule a table.
#include "CAnnotationManipulator.h"

class CTableRecognizer {
public:
    explicit CTableRecognizer(ITempFileManager*) {}
    bool IsTableOutLine(IAnnotation4Base* ink) const
    {
        return CAnnotationManipulator::CanRecognizedAsTableOutLine(ink);
    }
};
