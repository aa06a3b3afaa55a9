#pragma once
// The flash panel (type 12): its type and interface until its own class lands.
#include "CLeastAnnotation.h"

class IFlashPanel {
public:
    virtual ~IFlashPanel() = default;
};

class CoAnnotationFlashPanel : public CLeastAnnotation, public IFlashPanel {
public:
    explicit CoAnnotationFlashPanel(ITempFileManager* manager)
        : CLeastAnnotation(manager, ANNOTATION_FLASHPANEL) {}
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
};
