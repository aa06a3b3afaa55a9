#include "CPellionASICRegisterDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "CZBDiagUtils.h"

namespace pellion_asic_register_dlg {

constexpr int kVersion1Bytes = 88;
constexpr int kVersion2Bytes = 76;
constexpr int kStartRowAnswerBytes = 8;

using Base = CPellionRegisterDlg;
using Asic = CPellionASICRegisterDlg;

// A field of the thirty: one of the base's or one of the dialog's own.
struct AsicPlace {
    int field;
    bool own;
    const char* label;
};

#define ZB_ASIC_LABEL(text) QT_TRANSLATE_NOOP("CPellionASICRegisterDlg", text)
// By grid column pair, then row.
const AsicPlace kGrid[8][4] = {
    {{Asic::LeftStartRow, true, ZB_ASIC_LABEL("Left Start Row:")},
     {Base::StartRow, false, ZB_ASIC_LABEL("Center Start Row:")},
     {Asic::CenterStartCol, true, ZB_ASIC_LABEL("Center Start Col:")},
     {Asic::RightStartRow, true, ZB_ASIC_LABEL("Right Start Row:")}},
    {{Base::Rows, false, ZB_ASIC_LABEL("Rows:")},
     {Base::IntegrationRows, false, ZB_ASIC_LABEL("Integration Rows:")},
     {Base::Gain, false, ZB_ASIC_LABEL("Gain:")},
     {Base::FocalLength, false, ZB_ASIC_LABEL("Focal Length:")}},
    {{Base::XOpticalCenter, false, ZB_ASIC_LABEL("X axis principle pt:")},
     {Base::YOpticalCenter, false, ZB_ASIC_LABEL("Y axis principle pt:")},
     {Base::Undistortion1, false, ZB_ASIC_LABEL("Undistortion Coefficient 1:")},
     {Base::Undistortion2, false, ZB_ASIC_LABEL("Undistortion Coefficient 2:")}},
    {{Base::Undistortion3, false, ZB_ASIC_LABEL("Undistortion Coefficient 3:")},
     {Base::Undistortion4, false, ZB_ASIC_LABEL("Undistortion Coefficient 4:")},
     {Base::Undistortion5, false, ZB_ASIC_LABEL("Undistortion Coefficient 5:")},
     {Base::Undistortion6, false, ZB_ASIC_LABEL("Undistortion Coefficient 6:")}},
    {{Asic::Undistortion7, true, ZB_ASIC_LABEL("Undistortion Coefficient 7:")},
     {Asic::Undistortion8, true, ZB_ASIC_LABEL("Undistortion Coefficient 8:")},
     {Asic::Undistortion9, true, ZB_ASIC_LABEL("Undistortion Coefficient 9:")},
     {Asic::Undistortion10, true, ZB_ASIC_LABEL("Undistortion Coefficient 10:")}},
    {{Base::Distortion1, false, ZB_ASIC_LABEL("Distortion Coefficient 1:")},
     {Base::Distortion2, false, ZB_ASIC_LABEL("Distortion Coefficient 2:")},
     {Base::Distortion3, false, ZB_ASIC_LABEL("Distortion Coefficient 3:")},
     {Asic::Distortion4, true, ZB_ASIC_LABEL("Distortion Coefficient 4:")}},
    {{Asic::Distortion5, true, ZB_ASIC_LABEL("Distortion Coefficient 5:")},
     {Asic::Distortion6, true, ZB_ASIC_LABEL("Distortion Coefficient 6:")},
     {Asic::Distortion7, true, ZB_ASIC_LABEL("Distortion Coefficient 7:")},
     {Asic::Distortion8, true, ZB_ASIC_LABEL("Distortion Coefficient 8:")}},
    {{Asic::Distortion9, true, ZB_ASIC_LABEL("Distortion Coefficient 9:")},
     {Asic::Distortion10, true, ZB_ASIC_LABEL("Distortion Coefficient 10:")},
     {-1, false, nullptr},
     {-1, false, nullptr}},
};
#undef ZB_ASIC_LABEL

}  // namespace pellion_asic_register_dlg

CPellionASICRegisterDlg::CPellionASICRegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : CPellionRegisterDlg(workbench, parent)
{
}

void CPellionASICRegisterDlg::initUI()
{
    using Fill = void (CPellionRegisterDlg::*)(int, QGridLayout*);
    buildDialog(static_cast<Fill>(&CPellionASICRegisterDlg::fillAsicCamera));
}

void CPellionASICRegisterDlg::fillAsicCamera(int camera, QGridLayout* grid)
{
    using namespace pellion_asic_register_dlg;
    for (int pair = 0; pair < 8; ++pair)
        for (int row = 0; row < 4; ++row) {
            const AsicPlace& place = kGrid[pair][row];
            if (place.field < 0)
                continue;
            QLabel** label = place.own ? &m_asicLabel[place.field][camera] : &m_label[place.field][camera];
            QLineEdit** edit = place.own ? &m_asicEdit[place.field][camera] : &m_edit[place.field][camera];
            addPair(grid, tr(place.label), row, 2 * pair, label, edit);
        }
}

QLineEdit* CPellionASICRegisterDlg::asicValueBox(int camera, AsicField field) const
{
    if (camera < 0 || camera >= kCameraCount || field < 0 || field >= AsicFieldCount)
        return nullptr;
    return m_asicEdit[field][camera];
}

QLabel* CPellionASICRegisterDlg::asicLabel(int camera, AsicField field) const
{
    if (camera < 0 || camera >= kCameraCount || field < 0 || field >= AsicFieldCount)
        return nullptr;
    return m_asicLabel[field][camera];
}

void CPellionASICRegisterDlg::initEditBoxes()
{
    CPellionRegisterDlg::initEditBoxes();
    for (auto& row : m_asicEdit)
        for (QLineEdit* edit : row)
            if (edit)
                edit->setText("0");
}

void CPellionASICRegisterDlg::setStartRow(unsigned char* data, int length)
{
    if (length < pellion_asic_register_dlg::kStartRowAnswerBytes || !isShownCameraType(data[0]))
        return;
    const int camera = getCameraNumFromDeviceNo(data[1]);
    if (QLineEdit* edit = asicValueBox(camera, LeftStartRow))
        edit->setText(QString::number(data[3]));
    if (QLineEdit* edit = valueBox(camera, StartRow))
        edit->setText(QString::number(data[4]));
    if (QLineEdit* edit = asicValueBox(camera, CenterStartCol))
        edit->setText(QString::number(data[5] * 256 + data[6]));
    if (QLineEdit* edit = asicValueBox(camera, RightStartRow))
        edit->setText(QString::number(data[7]));
}

void CPellionASICRegisterDlg::setLensParameters(unsigned char* data, int length)
{
    using namespace pellion_asic_register_dlg;
    if (length < 4)
        return;
    int first = 4;
    if (!m_recordStarted) {
        // Without a version byte the answer cannot open the record.
        if (length < 5)
            return;
        m_recordStarted = true;
        m_recordVersion = data[4];
        first = 5;
    }
    for (int i = first; i < length; ++i)
        m_lensBuffer.append(data[i]);
    const int stillToCome = data[3] - (length - 4);
    const int size = m_recordVersion == 1 ? kVersion1Bytes : kVersion2Bytes;
    if (stillToCome != 0 || m_lensBuffer.size() < size)
        return;
    m_recordStarted = false;
    if (isShownCameraType(data[0]) && (m_recordVersion == 1 || m_recordVersion == 2))
        showRecord(getCameraNumFromDeviceNo(data[1]));
    m_lensBuffer.clear();
}

void CPellionASICRegisterDlg::setPairEnabled(QLabel* label, QLineEdit* edit, bool enabled)
{
    if (label)
        label->setEnabled(enabled);
    if (edit)
        edit->setEnabled(enabled);
}

void CPellionASICRegisterDlg::showRecord(int camera)
{
    int offset = 0;
    auto next = [&](QLineEdit* edit) {
        const float value = CZBDiagUtils::ConvertBytes2Float(m_lensBuffer.data() + offset);
        offset += 4;
        if (edit)
            edit->setText(formatValue(value));
    };
    const bool version1 = m_recordVersion == 1;
    next(valueBox(camera, XOpticalCenter));
    next(valueBox(camera, YOpticalCenter));

    setPairEnabled(fieldLabel(camera, FocalLength), valueBox(camera, FocalLength), false);
    if (!version1) {
        next(valueBox(camera, FocalLength));
        setPairEnabled(fieldLabel(camera, FocalLength), valueBox(camera, FocalLength), true);
    }

    const Field baseUndistortion[] = {Undistortion1, Undistortion2, Undistortion3,
                                      Undistortion4, Undistortion5, Undistortion6};
    for (Field field : baseUndistortion)
        next(valueBox(camera, field));
    next(asicValueBox(camera, Undistortion7));
    next(asicValueBox(camera, Undistortion8));
    for (AsicField field : {Undistortion9, Undistortion10}) {
        setPairEnabled(asicLabel(camera, field), asicValueBox(camera, field), false);
        if (version1) {
            next(asicValueBox(camera, field));
            setPairEnabled(asicLabel(camera, field), asicValueBox(camera, field), true);
        }
    }

    for (Field field : {Distortion1, Distortion2, Distortion3})
        next(valueBox(camera, field));
    for (AsicField field : {Distortion4, Distortion5, Distortion6, Distortion7, Distortion8})
        next(asicValueBox(camera, field));
    for (AsicField field : {Distortion9, Distortion10}) {
        setPairEnabled(asicLabel(camera, field), asicValueBox(camera, field), false);
        if (version1) {
            next(asicValueBox(camera, field));
            setPairEnabled(asicLabel(camera, field), asicValueBox(camera, field), true);
        }
    }
}
