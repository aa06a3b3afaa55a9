#pragma once
// The capture engine of the Kavio camera boards: one greyscale image with a band per camera, filled
// from the service's camera-view events. Everything runs in the GUI thread except
// OnKavioCameraPixels, which only posts a CCameraPixelsEvent to the viewer.

#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QObject>

#include <memory>

#include "CZBSDK2Diag.h"
#include "ZBSDKEventHandlers.h"

class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class QWidget;

// One delivery of pixels of one camera, carried into the GUI thread.
class CCameraPixelsEvent : public QEvent {
public:
    static constexpr int kType = 1004;
    CCameraPixelsEvent(const QByteArray& bytes, KAVIO_TARGET camera, bool last);
    const QByteArray m_Bytes;
    const KAVIO_TARGET m_Camera;
    const bool m_bLast;
};

// The image geometry of a board model.
struct CameraGeometry {
    int kind = 3;  // 0 camera bar, 1 Kavio, 2 large four-camera board, 3 unknown
    int mask = 0;
    int width = 0;
    int rows = 0;
    int height = 0;
    int offsets[4] = {0, 0, 0, 0};
};
// systemType only counts for model 139.
CameraGeometry GeometryForModel(unsigned char model, int systemType);

class CImageViewer : public QObject, public CZBSDK2DiagEventHandler {
    Q_OBJECT
public:
    CImageViewer(int board, CZBSDK2* sdk, CZBSDK2Advanced* advanced, QWidget* parent);
    ~CImageViewer() override;

    bool event(QEvent* e) override;
    void OnKavioCameraPixels(unsigned char* data, int size, KAVIO_TARGET camera, unsigned char last) override;

    // Absent for unknown models.
    const QImage* Image() const { return m_pImage.get(); }
    int Board() const { return m_nBoard; }
    int BoardKind() const { return m_nBoardKind; }
    int CameraMask() const { return m_nCameraMask; }
    int CameraCount() const { return m_nCameraCount; }
    int SelectedCameras() const { return m_nSelectedCameras; }
    void SetSelectedCameras(int mask) { m_nSelectedCameras = mask; }
    bool IsRunning() const { return m_bRunning; }

    // Delay before the next camera and before stopComplete on Kavio boards (kind 1).
    int m_nKavioDelayMs = 500;

Q_SIGNALS:
    void started(bool bSuccess = true);
    void stopped(bool bSuccess = true);
    void onData(int iOffset = 0, int iDataLength = 0);

public Q_SLOTS:
    virtual void start();
    virtual void stop();
    virtual void GetCameraViews();
    void stopComplete();

protected:
    // Takes the geometry of width x rows per camera and makes a new black image.
    void RebuildImage(int width, int rows);
    // Fills camera c's band with 0 and emits onData for it.
    void ClearBand(int camera);
    // Appends the bytes to the camera's band; false when the event was ignored.
    bool AppendPixels(const CCameraPixelsEvent& pixels);
    virtual void HandlePixels(const CCameraPixelsEvent& pixels);
    // The lowest pending camera, its bit cleared; -1 when none is pending.
    int TakePendingCamera();
    int BandBytes() const { return m_nRows * m_nWidth; }

    int m_nBoard;
    int m_nBoardKind = 3;
    int m_nWidth = 0;
    int m_nRows = 0;
    int m_nHeight = 0;
    int m_nOffsets[4] = {0, 0, 0, 0};
    int m_nCameraMask = 0;
    int m_nCameraCount = 0;
    int m_nSelectedCameras = 0;
    int m_nPendingCameras = 0;
    int m_nReceived = 0;
    int m_nCameraReceived[4] = {0, 0, 0, 0};
    std::unique_ptr<QImage> m_pImage;
    bool m_bRunning = false;
    CZBSDK2Diag m_Diag;
    std::unique_ptr<CZBSDK2BoardSettings> m_pSettings;
};
