#pragma once
// "Camera Settings" of the pen display (model 142) and the camera bars (144, 155): reads the
// image-sensor registers and the lens parameters of both cameras through raw controller
// requests, one step per timer tick, and shows them read-only. The camera family byte is '6' for
// the camera bars and '1' otherwise; the bars also get the Gain and Date rows. Sends nothing
// until "Get Values"; deletes itself when closed.
//
// Threads: GUI thread only; the event sink's signal is delivered directly.

#include <QDialog>

class CZBDiagWorkbench;
class CZBSDK2AllHandlerImp;
class CZBSDK2Diag;
class CZBSDK2Test;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

class CRT920RegisterDlg : public QDialog {
    Q_OBJECT

public:
    // The fields of one camera, in the order shown.
    enum Field {
        IntegrationTime,
        HorizontalBlanking,
        VerticalBlanking,
        Gain,
        Rows,
        Columns,
        StartColumn,
        StartRow,
        FocalLength,
        XOpticalCenter,
        YOpticalCenter,
        UndistortionCoef3,
        UndistortionCoef5,
        UndistortionCoef7,
        DistortionCoef3,
        DistortionCoef5,
        DistortionCoef7,
        Date,
        FieldCount
    };

    // workbench not owned, outlives the dialog. Reads the active board's model once.
    CRT920RegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CRT920RegisterDlg() override;

    unsigned char modelNumber() const { return m_modelNumber; }
    // '6' (0x36) for models 144 and 155, else '1' (0x31).
    unsigned char cameraFamily() const;
    // The value box of a camera's field; null where the dialog has no such row.
    QLineEdit* valueBox(int camera, Field field) const;
    QPushButton* getValuesButton() const { return m_getValuesBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }
    QTimer* requestTimer() const { return m_timer; }

public Q_SLOTS:
    void updateValues();
    void getAllItems();
    void processDataFromController(int nMessage, unsigned char* pBuff, int nLen);

private:
    bool isCameraBar() const;
    void getSensorSettings(unsigned char reg);
    void createSignalSlot();
    void initUI();
    void initEditBoxes();
    void setSensorValues(unsigned char* pBuff, int nLen);
    void setLensValues(unsigned char* pBuff, int nLen);
    QGroupBox* buildCamera(int camera);
    void addField(QGridLayout* grid, int camera, Field field, int row, int column);

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Diag* m_sdkDiag = nullptr;
    CZBSDK2Test* m_sdkTest = nullptr;
    CZBSDK2AllHandlerImp* m_handler = nullptr;
    unsigned char m_modelNumber = 0;
    int m_boardNumber = 0;
    QTimer* m_timer = nullptr;
    unsigned char m_counter = 0;

    QVBoxLayout* m_mainLayout = nullptr;
    QGroupBox* m_cameraBox[2] = {};
    QGroupBox* m_sensorBox[2] = {};
    QGridLayout* m_sensorGrid[2][3] = {};
    QGroupBox* m_lensBox[2] = {};
    QGridLayout* m_lensGrid[2] = {};
    QLabel* m_label[2][FieldCount] = {};
    QLineEdit* m_value[2][FieldCount] = {};
    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_getValuesBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
};
