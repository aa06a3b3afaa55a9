#pragma once
// The undo record of one drop into a table cell: identifiers only, never references.
#include "AnnotationTypes.h"

class IAnnotation4Base;

struct CTableDropUndo {
    // The cell that received the content.
    int nCell = -1;
    // The content the cell had before, -1 when it was empty.
    tagANNOTATION_ID previousID = -1;
    // The dropped annotation, -1 when it has no identifier.
    tagANNOTATION_ID droppedID = -1;
    // The dropped annotation is a text annotation.
    bool bTextDrop = false;
};

// The annotation's identifier (property 6); -1 for null or when it does not answer.
tagANNOTATION_ID GetAnnotationIDForAnn(IAnnotation4Base* annotation);
