#pragma once
// Page 14: the camera check of the camera-bar display frames (models 144 and 155). A reply of
// type '6' passes when none of its four lens values is 0.0. Leads to the pencil test.
// GUI thread only.

#include "CameraLensPage.h"

class BellagonCamera : public CameraLensPage {
    Q_OBJECT

public:
    BellagonCamera(CBoardHelper* helper, QWidget* parent);

    void ExecutePage() override;
    int nextId() const override;

    void OnRawDataFromController(int board, int rawId, unsigned char* data, int length) override;

    // Requests the lens parameters of both cameras.
    void CheckCamera();
    // Judges one reply (the packet after its command byte).
    void CheckLensValues(unsigned char* data, int length);
};
