#pragma once
// "Camera Sensor Settings" of the large camera boards (models 153, 157, 165, 168): reads each of
// the four cameras' start row, rows, integration rows, gain and lens record with the raw request
// B3 [camera type, camera bit, parameter], one request per timer tick, and shows them read-only.
// While the dialog lives the service forwards the board's B3 answers to this program. Nothing is
// written to the board. On another model "Get Values" only resets the fields: nothing is sent.
//
// Built without widgets: the creator calls initUI() next (virtual, so a derived dialog builds its
// own), runs it modally and deletes it.
//
// Threads: GUI thread only; the event sink's signal is delivered directly.

#include <QDialog>
#include <QVector>

class CZBDiagWorkbench;
class CZBSDK2AllHandlerImp;
class CZBSDK2Test;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

class CPellionRegisterDlg : public QDialog {
    Q_OBJECT

public:
    // The fields of one camera, in member order.
    enum Field {
        StartRow,
        Rows,
        IntegrationRows,
        Gain,
        FocalLength,
        XOpticalCenter,
        YOpticalCenter,
        Undistortion1,
        Undistortion2,
        Undistortion3,
        Undistortion4,
        Undistortion5,
        Undistortion6,
        ColumnRangeLow,
        ColumnRangeHigh,
        Distortion1,
        Distortion2,
        Distortion3,
        FieldCount
    };
    static constexpr int kCameraCount = 4;

    // workbench not owned, outlives the dialog. Reads the active board and its model and asks
    // the service to forward the board's B3 answers.
    CPellionRegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    // Asks the service to stop forwarding the B3 answers.
    ~CPellionRegisterDlg() override;

    virtual void initUI();
    virtual void initEditBoxes();

    // 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3, anything else -> 0.
    static int getCameraNumFromDeviceNo(int bit);
    // 0x37 for model 153, 0x39 for 157, 0x3B for 165 and 168; 0 for any other model.
    static int cameraTypeOfModel(unsigned char model);

    int boardNumber() const { return m_boardNumber; }
    unsigned char modelNumber() const { return m_modelNumber; }
    // A camera's field and its label; null where this dialog builds none.
    QLineEdit* valueBox(int camera, Field field) const;
    QLabel* fieldLabel(int camera, Field field) const;
    QGroupBox* cameraBox(int camera) const;
    QPushButton* getValuesButton() const { return m_getValuesBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }
    QTimer* requestTimer() const { return m_timer; }

protected Q_SLOTS:
    void getValues();
    void processDataFromController(int id, unsigned char* data, int length);
    void getNextParameter();

protected:
    virtual void setStartRow(unsigned char* data, int length);
    virtual void setLensParameters(unsigned char* data, int length);
    void setRows(unsigned char* data, int length);
    void setGain(unsigned char* data, int length);
    void setIntegrationRows(unsigned char* data, int length);
    void createSignalSlot();

    // True for the camera types whose answers are shown: 0x37, 0x39, 0x3B.
    static bool isShownCameraType(unsigned char type);
    // Writes byte 3 * 256 + byte 4 of a word answer into the field of the answer's camera.
    void setWordParameter(Field field, unsigned char* data, int length);
    // The general number format with six significant digits.
    static QString formatValue(float value);
    // The dialog's arrangement around the camera boxes that `fillCamera` fills; ends with
    // createSignalSlot().
    void buildDialog(void (CPellionRegisterDlg::*fillCamera)(int camera, QGridLayout* grid));
    // One label and read-only line edit at (row, column) and (row, column + 1).
    void addPair(QGridLayout* grid, const QString& text, int row, int column, QLabel** label, QLineEdit** edit);

    int m_parameterIndex = 0;
    int m_cameraType = 0;
    int m_cameraBit = 1;
    int m_parameters[5] = {0, 8, 1, 6, 9};
    int m_boardNumber = 0;
    unsigned char m_modelNumber = 0;
    QVector<unsigned char> m_lensBuffer;
    bool m_recordStarted = false;
    CZBDiagWorkbench* m_workbench;
    CZBSDK2Test* m_sdkTest = nullptr;
    CZBSDK2AllHandlerImp* m_sink = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QGroupBox* m_cameraBox[kCameraCount] = {};
    QGridLayout* m_cameraGrid[kCameraCount] = {};
    QLabel* m_label[FieldCount][kCameraCount] = {};
    QLineEdit* m_edit[FieldCount][kCameraCount] = {};
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_getValuesBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QTimer* m_timer = nullptr;

private:
    void fillCamera(int camera, QGridLayout* grid);
};
