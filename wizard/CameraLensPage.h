#pragma once
// The camera checks of the camera-bar frames and of the two-camera board share this page: on
// each visit it asks the controller of the selected board for the lens parameters of camera 0
// and camera 1 (command 0xAC), and shows beside each camera's name whether its reply passed. It
// never waits and never times out; a camera that does not answer keeps its first picture. A
// subclass gives the texts and judges the replies. GUI thread only.

#include <QString>

#include "QtWizardPage.h"
#include "TestPageSupport.h"

class CBoardHelper;
class QGridLayout;
class QLabel;

class CameraLensPage : public QtWizardPage, public CTestPageEventHandlers {
    Q_OBJECT

public:
    static constexpr int kLensCommand = 0xAC;
    static constexpr int kCameras = 2;

    struct Look {
        QString heading;
        QString cameraNames[kCameras];
        QString firstPicture;  // empty: no picture until a reply
    };

    QLabel* statusLabel(int camera) const { return m_pStatusLabels[camera]; }
    QLabel* cameraLabel(int camera) const { return m_pCameraLabels[camera]; }

protected:
    CameraLensPage(CBoardHelper* helper, QWidget* parent, const QString& title, const Look& look);

    // 0xAC, `requestType`, camera: for camera 0, then camera 1.
    void SendLensRequests(unsigned char requestType);
    // The four values at `offsets` of a reply; false when the reply is too short for the last.
    static bool ReadLensValues(const unsigned char* data, int length, const int (&offsets)[4], float (&values)[4]);
    // The camera's picture: OK or bad; replies for other cameras are dropped.
    void ShowCameraStatus(int camera, bool passed);

    CBoardHelper* m_pBoardHelper;

private:
    void initUI(const Look& look);

    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pCameraLabels[kCameras] = {};
    QLabel* m_pStatusLabels[kCameras] = {};
    QGridLayout* m_pGridLayout = nullptr;
};
