#pragma once
// "Camera Sensor Settings" of the large camera boards whose cameras report the ASIC camera
// implementation: the register dialog's reading, with thirty fields per camera, the four start
// positions of the start-row answer, and lens records of version 1 (88 bytes, ten coefficients of
// each kind, no focal length) or 2 (76 bytes, focal length, eight of each kind). The fields a
// camera's record does not carry are greyed out and keep their text. Records of other versions
// are gathered and dropped. An answer of 4 bytes cannot open a record (it has no version byte):
// it is ignored and the record's first piece is still awaited.
//
// Threads: GUI thread only.

#include "CPellionRegisterDlg.h"

class CPellionASICRegisterDlg : public CPellionRegisterDlg {
    Q_OBJECT

public:
    // The fields beside the base's, in member order.
    enum AsicField {
        LeftStartRow,
        CenterStartCol,
        RightStartRow,
        Undistortion7,
        Undistortion8,
        Undistortion9,
        Undistortion10,
        Distortion4,
        Distortion5,
        Distortion6,
        Distortion7,
        Distortion8,
        Distortion9,
        Distortion10,
        AsicFieldCount
    };

    // The base's construction; workbench not owned, outlives the dialog.
    CPellionASICRegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent);

    void initUI() override;
    void initEditBoxes() override;

    QLineEdit* asicValueBox(int camera, AsicField field) const;
    QLabel* asicLabel(int camera, AsicField field) const;
    unsigned char recordVersion() const { return m_recordVersion; }

protected:
    void setStartRow(unsigned char* data, int length) override;
    void setLensParameters(unsigned char* data, int length) override;

private:
    void fillAsicCamera(int camera, QGridLayout* grid);
    // Shows a complete record of version 1 or 2 from the lens buffer in the camera's fields.
    void showRecord(int camera);
    void setPairEnabled(QLabel* label, QLineEdit* edit, bool enabled);

    unsigned char m_recordVersion = 0;
    QLabel* m_asicLabel[AsicFieldCount][kCameraCount] = {};
    QLineEdit* m_asicEdit[AsicFieldCount][kCameraCount] = {};
};
