#pragma once
// The capture engine of the large four-camera boards: fetches each camera's picture with raw
// controller commands (0xB3) and reassembles it from numbered blocks, asking again for what went
// missing. GUI thread only; the raw-data events arrive inside ZBSDKProcessData.

#include <QByteArray>
#include <QTimer>

#include <cstdint>
#include <memory>

#include "CImageViewer.h"
#include "CZBSDK2Test.h"

class CPellionImageViewer : public CImageViewer,
                            public CZBSDK2EventHandler,
                            public CZBSDK2BoardSettingsEventHandler,
                            public CZBSDK2AdvancedEventHandler,
                            public CZBSDK2TestEventHandler {
    Q_OBJECT
public:
    static constexpr int kRawId = 179;
    CPellionImageViewer(int board, CZBSDK2* sdk, CZBSDK2Advanced* advanced, QWidget* parent);
    ~CPellionImageViewer() override;

    bool event(QEvent* e) override;
    void OnRawDataFromController(int board, int rawId, unsigned char* data, int length) override;

    // The code byte of the board's model (0 for a model this class does not serve).
    unsigned char CodeByte();
    // Bytes of the remaining-count field for a frame of that many bytes (0 for an empty frame).
    static uint8_t CountFieldWidth(uint32_t frameSize);
    uint8_t RemainingCountWidth() const { return m_ucCountWidth; }

    // Timer periods.
    int m_nFrameTimeoutMs = 3000;
    int m_nMissingDataMs = 3000;
    int m_nNextCameraMs = 100;
    int m_nStopDelayMs = 500;

Q_SIGNALS:
    void RawDataFromControllerReceived(int iMessage, QByteArray byteArr, int iLen);
    void UpdateSampleImage(unsigned short usWidth, unsigned short usHeight);

public Q_SLOTS:
    void OnRawDataFromControllerReceived(int rawId, QByteArray bytes, int length);
    void start() override;
    void stop() override;
    void GoToNextCamera();
    void GetCameraViews() override;
    void ClearCameraViews();
    void PixelRequestMissingData();
    void RquestImageBlock(uint index, uint length);

protected:
    void HandlePixels(const CCameraPixelsEvent& pixels) override;
    // Sends one command; the result is not examined.
    virtual void SendCommand(const QByteArray& bytes);

private:
    void SendFrameCommand(unsigned char type);
    void OnFrameStart(const QByteArray& bytes);
    void OnImageBlock(const QByteArray& bytes, int length);
    void EndCamera();
    static KAVIO_TARGET CameraIndex(int bit);

    CZBSDK2* m_pSdk;
    CZBSDK2Advanced* m_pAdvanced;
    std::unique_ptr<CZBSDK2Test> m_pTest;
    uint32_t m_uFrameSize = 0xFFFFFFFFu;
    uint8_t m_ucCountWidth = 0;
    uint32_t m_uRemaining = 0;
    uint32_t m_uReceived = 0;
    int m_nCurrentCamera = 0;
    bool m_bBlockTransfer = false;
    std::unique_ptr<QTimer> m_pMissingDataTimer;
    std::unique_ptr<QTimer> m_pFrameTimer;
};
