#pragma once
// The main window of KavioView: camera choice, the image, zoom, update and save. GUI thread,
// except OnMessageReceived (SDK messaging thread), which only emits messageReceived.

#include <QFileInfo>
#include <QMainWindow>

#include "ZBSDKEventHandlers.h"

class CImageFrame;
class CImageViewer;
class CZBSDK2;
class CZBSDK2Advanced;
class QAction;
class QCheckBox;
class QLabel;
class QFrame;
class QVBoxLayout;

class CViewQt : public QMainWindow, public CZBSDK2DiagEventHandler, public CZBSDK2EventHandler {
    Q_OBJECT
public:
    CViewQt(int board, const QString& fileName, CZBSDK2* sdk, CZBSDK2Advanced* advanced, bool autosave,
            QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CViewQt() override;

    bool OnMessageReceived() override;

    CImageViewer* Viewer() const { return m_pViewer; }
    CImageFrame* Frame() const { return m_pFrame; }
    const QFileInfo& DefaultFile() const { return m_DefaultFile; }
    QAction* ZoomAction() const { return m_pZoom; }
    QAction* UpdateAction() const { return m_pUpdate; }
    QAction* SaveAction() const { return m_pSave; }
    QCheckBox* CameraBox(int camera) const { return m_pCameras[camera]; }
    QFrame* SamplePane() const { return m_pSamplePane; }
    QLabel* SamplePicture() const { return m_pSamplePicture; }
    // The help topic of the board's model.
    QString HelpTopic() const;

    // Delay between "Update" and the capture in interactive mode.
    int m_nUpdateDelayMs = 2000;

Q_SIGNALS:
    void messageReceived();

public Q_SLOTS:
    void WriteImage();
    void onStopped(bool bSuccess = true);
    void OnUpdateSampleImage(unsigned short usWidth, unsigned short usHeight);
    void OnCamera(int iCamera);
    void OnCamera0();
    void OnCamera1();
    void OnCamera2();
    void OnCamera3();
    void UpdateImage();
    void SaveImage();
    void processMessage();
    void showHelp();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void BuildCameraBoxes(QVBoxLayout* column);
    QFrame* BuildSamplePane();
    void EnableControls(bool enable);
    bool IsPellion() const;

    CZBSDK2* m_pSdk;
    CZBSDK2Advanced* m_pAdvanced;
    int m_nBoard;
    unsigned char m_ucModel = 0;
    QFileInfo m_DefaultFile;
    CImageFrame* m_pFrame = nullptr;
    CImageViewer* m_pViewer = nullptr;
    QAction* m_pZoom = nullptr;
    QAction* m_pUpdate = nullptr;
    QAction* m_pSave = nullptr;
    QCheckBox* m_pCameras[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_bAutosave;
    QFrame* m_pSamplePane = nullptr;
    QLabel* m_pSamplePicture = nullptr;
};
