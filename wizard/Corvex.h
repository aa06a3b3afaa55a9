#pragma once
// Page 8: the camera check of the W510 two-camera board (model 150). A reply of type '5' longer
// than 36 bytes passes when each of its four lens values is at least 1e-7 in size. The event
// hands each reply on through the signal CheckLensValues, connected on every visit. Leads to the
// board's pen page. GUI thread only.

#include <QByteArray>

#include "CameraLensPage.h"

class Corvex : public CameraLensPage {
    Q_OBJECT

public:
    Corvex(CBoardHelper* helper, QWidget* parent);

    void ExecutePage() override;
    int nextId() const override;

    void OnRawDataFromController(int board, int rawId, unsigned char* data, int length) override;

    // Requests the lens parameters of both cameras.
    void CheckCameraParameters();

Q_SIGNALS:
    void CheckLensValues(QByteArray data, int length);

public Q_SLOTS:
    // Judges one reply (the packet after its command byte).
    void OnCheckLensValues(QByteArray data, int length);
};
