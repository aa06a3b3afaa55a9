#pragma once
// "ZENTA Board Model": reads the board's screen size from its controller (query 0x0C, answered
// as board test message 11) and writes a chosen size and its aspect ratio. Deletes itself when
// closed.
//
// Threads: GUI thread only.

#include <QDialog>
#include <QList>

class QComboBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class CZBDiagWorkbench;
class CZBSDK2Test;

class CSeries600ScreenSizeDlg : public QDialog {
    Q_OBJECT

public:
    // Fixes the workbench's active board and sends the size query to it.
    CSeries600ScreenSizeDlg(CZBDiagWorkbench* workbench, QWidget* parent);

    // The screen sizes in inches, in the order of the combo box items.
    static QList<int> screenSizes();
    // The aspect-ratio code written with a size: 1 (16:9) for 94, 2 (16:10) for 87, else 0 (4:3).
    static unsigned char aspectRatioCode(int inches);

    QComboBox* sizeBox() const { return m_sizeBox; }
    QPushButton* okButton() const { return m_okBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }
    int selectedIndex() const { return m_index; }
    int lastSentSize() const { return m_sentSize; }

public Q_SLOTS:
    void getCurrentIndex(int index);
    // Sends the selected size, then its aspect ratio, and closes.
    void setScreenSize();
    // Board test message: type 11 selects the reported size (the first item when unknown).
    void getScreenSize(int type, int value);

private:
    void sendRaw(unsigned char* bytes, int count);

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Test* m_sdkTest;
    int m_board;
    QList<int> m_sizes;
    int m_sentSize = 0;
    int m_index = 0;
    QVBoxLayout* m_layout;
    QHBoxLayout* m_row;
    QLabel* m_label;
    QComboBox* m_sizeBox;
    QDialogButtonBox* m_buttons;
    QPushButton* m_okBtn;
    QPushButton* m_cancelBtn;
};
