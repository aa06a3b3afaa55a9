#pragma once
// Flash (type 8), video (type 11) and the flash panel (type 12).
#include "CLeastAnnotation.h"

class IFlashAnnotation {
public:
    virtual ~IFlashAnnotation() = default;
    // The movie or video file the annotation plays.
    virtual CZentaFilePath GetTempFilePath() = 0;
};

class IFlashPanel {
public:
    virtual ~IFlashPanel() = default;
};

class CoAnnotationFlash : public CLeastAnnotation, public IFlashAnnotation {
public:
    CoAnnotationFlash(ITempFileManager* manager, ANNOTATION_TYPE type) : CLeastAnnotation(manager, type) {}
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    CZentaFilePath GetTempFilePath() override { return m_file; }

private:
    CZentaFilePath m_file;
};

class CoAnnotationFlashPanel : public CLeastAnnotation, public IFlashPanel {
public:
    explicit CoAnnotationFlashPanel(ITempFileManager* manager)
        : CLeastAnnotation(manager, ANNOTATION_FLASHPANEL) {}
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
};
