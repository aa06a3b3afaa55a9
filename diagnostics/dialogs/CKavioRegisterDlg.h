#pragma once
// "Camera Sensor Settings" of a camera-based board: seven image-sensor registers of each of the
// four cameras, read-only. "Get Values" clears the 28 fields to "0" and asks the service once for
// the active board's camera settings; each answer fills one field. Cameras the system type does
// not have are disabled (camera 0 below three cameras, camera 3 below four). Deletes itself when
// closed.
//
// Threads: GUI thread only; the sink's signals are delivered directly.

#include <QDialog>
#include <QSize>

class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class CZBDiagWorkbench;

class CKavioRegisterDlg : public QDialog {
    Q_OBJECT

public:
    enum Field { Gain, AtoD, IntegrationTime, RowDelay, FrameDelay, StartColumn, StartRow, FieldCount };
    static constexpr int kCameras = 4;

    // workbench not owned, outlives the dialog. Sends nothing.
    CKavioRegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent);

    // The minimum size for a screen's available area of that size.
    static QSize minimumSizeFor(const QSize& available);

    int systemType() const { return m_systemType; }
    // Null outside 0 to 3 and the fields.
    QLineEdit* valueBox(int camera, Field field) const;
    QGroupBox* cameraBox(int camera) const;
    QPushButton* getValuesButton() const { return m_getValuesBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }

    void setItemsFromSystemType(int type);

public Q_SLOTS:
    void getValue();
    void setRowIntegration(int camera, int value);
    void setStartRow(int camera, int value);
    void setStartCol(int camera, int value);
    void setFrameDelay(int camera, int value);
    void setRowDelay(int camera, int value);
    void setAtodGain(int camera, unsigned char first, unsigned char second);

private:
    void initUI();
    QGroupBox* buildCamera(int camera);
    void addField(QGridLayout* grid, int camera, Field field, int row);
    void createSignalSlot();
    void initEditBoxes();
    void setField(int camera, Field field, int value);

    CZBDiagWorkbench* m_workbench;
    QObject* m_handler = nullptr;
    int m_boardNumber = 0;
    int m_systemType = 0;

    QVBoxLayout* m_mainLayout = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_container = nullptr;
    QGroupBox* m_cameraBox[kCameras] = {};
    QLabel* m_label[kCameras][FieldCount] = {};
    QLineEdit* m_value[kCameras][FieldCount] = {};
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_getValuesBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
