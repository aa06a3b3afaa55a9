#pragma once
// The two-camera view's main window: takes the board from the board service, shows the live
// strip view of both cameras, opens the full view of one camera and the timed capture, and gives
// the board back (and starts the service again) when destroyed.
//
// Threads: GUI thread only; the engine's images arrive queued through sendImage(QImage).

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <memory>

#include "CCorvexBoard.h"
#include "CFilterGraphData.h"
#include "ICorvexDataCallBack.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QStatusBar;
class CBoardServiceStop;
class CCorvexManager;

class CCorvexView : public QMainWindow, public ICorvexDataCallBack {
    Q_OBJECT
public:
    // Stops the service and opens the board of `devicePath` (not owned) before returning.
    // `stopWaitMs` is the wait after an issued stop for the service to release the cameras.
    explicit CCorvexView(const wchar_t* devicePath, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                         int stopWaitMs = kStopWaitMs);
    ~CCorvexView() override;

    static constexpr int kStopWaitMs = 2500;

    void OnData(CCallBackData*) override {}
    void OnData(CImP_CFG**) override {}
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG**) override {}

    CCorvexBoard* board() const { return m_pBoard; }
    // The count-down tick of the captures opened from now on.
    void setCaptureTickMs(int ms) { m_nCaptureTickMs = ms; }

    // Makes the camera manager of the views opened from now on (empty: a manager over the
    // system's cameras); for tests.
    typedef std::function<CCorvexManager*()> ManagerFactory;
    static void SetManagerFactory(ManagerFactory factory);

public Q_SLOTS:
    void receiveImage(QImage image);
    void clickLeftCamFullViewBtn();
    void clickRightCamFullViewBtn();
    void savePicture();

private:
    void initUI();
    void connectCorvex();
    bool initCorvex();
    void Deallocate();
    void fullView(unsigned char camera, const QString& title);
    void connectEngine();
    void disconnectEngine();

    const wchar_t* m_pDevicePath;
    int m_nStopWaitMs;
    int m_nCaptureTickMs;
    std::unique_ptr<CBoardServiceStop> m_service;  // starts the service again when reset
    CCorvexManager* m_pManager = nullptr;
    CCorvexBoard* m_pBoard = nullptr;
    CAtlArray<CFilterGraphData> m_graphs;
    QStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pStripLabel = nullptr;
    QPushButton* m_pLeftButton = nullptr;
    QPushButton* m_pRightButton = nullptr;
    QCheckBox* m_pAnnotationsCheck = nullptr;
    QDialogButtonBox* m_pButtonBox = nullptr;
    QPushButton* m_pCaptureButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
};
