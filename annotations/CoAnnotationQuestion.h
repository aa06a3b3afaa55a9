#pragma once
// A question (type 14), a question choice (13) or a decorated choice (21 to 26).
#include "CLeastAnnotation.h"

class CoAnnotationQuestion : public CLeastAnnotation {
public:
    CoAnnotationQuestion(ANNOTATION_TYPE type, ITempFileManager* manager) : CLeastAnnotation(manager, type) {}
};
