#pragma once
// The full-screen count-down capture of one camera (0, 1) or the strip view (2): a target to hold
// the pen on, a ten-second count, the picture taken while 2 shows, then a "Save As" dialog for a
// PNG. Space moves it to the next screen. Deletes itself when closed.
//
// Threads: GUI thread only; the capture blocks it until the engine hands over an image.

#include <QDialog>
#include <QPixmap>

class QLabel;
class QTimer;
class CCorvexBoard;

class CSavePicDlg : public QDialog {
    Q_OBJECT
public:
    CSavePicDlg(unsigned char image, CCorvexBoard* board, QWidget* parent, int tickMs = kTickMs);
    ~CSavePicDlg() override;

    static constexpr int kTickMs = 1000;

    // The strip view's three bytes a pixel to blue, green, red, 255 for m_nWidth x m_nHeight.
    void convertRGBtoARGB(unsigned char* in, unsigned char* out);

public Q_SLOTS:
    void switchScreen();
    void onTimer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* Owner();
    void initUI();
    void createShortcuts();
    void setupScreen(int screen);
    QString getSaveFileDefaultPath() const;
    void saveCaptured();
    unsigned char CaptureWhich() const;

    CCorvexBoard* m_pBoard;
    unsigned char m_nImage;
    QPixmap m_targetPixmap;
    QLabel* m_pTargetLabel = nullptr;
    QLabel* m_pPromptLabel = nullptr;
    QLabel* m_pCountLabel = nullptr;
    int m_nTicks = 0;
    QTimer* m_pTimer = nullptr;
    unsigned char* m_pImage = nullptr;
    unsigned short m_nWidth = 0;
    unsigned short m_nHeight = 0;
    unsigned char* m_pImage32 = nullptr;
    bool m_bFailed = false;
    int m_nScreens = 1;
    int m_nScreen = 0;
};
