#pragma once
// The full image of one camera while the board runs in full-view mode; on destruction the board
// is stopped and back in strip-view mode. Deletes itself when closed.
//
// Threads: GUI thread only; the engine's images arrive queued through sendImage(QImage).

#include <QDialog>
#include <QImage>

#include "ICorvexDataCallBack.h"

class QLabel;
class QPushButton;
class CCorvexBoard;
class CCorvexView;

class CFullViewDlg : public QDialog, public ICorvexDataCallBack {
    Q_OBJECT
public:
    CFullViewDlg(QString title, unsigned char camera, CCorvexBoard* board, CCorvexView* view);
    ~CFullViewDlg() override;

    void OnData(CCallBackData*) override {}
    void OnData(CImP_CFG**) override {}
    void OnFullRawData(unsigned char**, unsigned short*, unsigned short*) override {}
    void OnFullModeDiagnosticData(CImP_CFG**) override {}

public Q_SLOTS:
    void receiveImage(QImage image);
    void savePicture();

private:
    void initUI();
    void init();

    CCorvexView* m_pView;
    CCorvexBoard* m_pBoard;
    unsigned char m_nCamera;
    QLabel* m_pImageLabel = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
};
