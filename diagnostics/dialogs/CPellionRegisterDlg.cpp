#include "CPellionRegisterDlg.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace pellion_register_dlg {

constexpr unsigned char kRegisterCommand = 0xB3;
constexpr int kForwardedCode = 179;
constexpr int kLensRecordBytes = 56;
constexpr int kLastParameterIndex = 4;
constexpr int kLastCameraBit = 8;

enum ParameterId { kStartRowId = 0, kIntegrationRowsId = 1, kGainId = 6, kRowsId = 8, kLensId = 9 };

using Field = CPellionRegisterDlg::Field;

// Label and grid place of each field.
struct FieldPlace {
    Field field;
    const char* label;
    int row;
    int column;
};

const FieldPlace kFields[] = {
    {CPellionRegisterDlg::StartRow, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Start Row:"), 0, 0},
    {CPellionRegisterDlg::Rows, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Rows:"), 1, 0},
    {CPellionRegisterDlg::IntegrationRows, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Integration Rows:"), 2, 0},
    {CPellionRegisterDlg::Gain, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Gain:"), 3, 0},
    {CPellionRegisterDlg::FocalLength, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Focal Length:"), 0, 2},
    {CPellionRegisterDlg::XOpticalCenter, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "X Optical Center:"), 1, 2},
    {CPellionRegisterDlg::YOpticalCenter, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Y Optical Center:"), 2, 2},
    {CPellionRegisterDlg::Undistortion1, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Undistortion Coefficient 1:"), 0, 4},
    {CPellionRegisterDlg::Undistortion2, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Undistortion Coefficient 2:"), 1, 4},
    {CPellionRegisterDlg::Undistortion3, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Undistortion Coefficient 3:"), 2, 4},
    {CPellionRegisterDlg::Undistortion4, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Undistortion Coefficient 4:"), 0, 6},
    {CPellionRegisterDlg::Undistortion5, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Undistortion Coefficient 5:"), 1, 6},
    {CPellionRegisterDlg::Undistortion6, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Undistortion Coefficient 6:"), 2, 6},
    {CPellionRegisterDlg::ColumnRangeLow, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Column Range Low:"), 0, 8},
    {CPellionRegisterDlg::ColumnRangeHigh, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Column Range High:"), 1, 8},
    {CPellionRegisterDlg::Distortion1, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Distortion Coefficient 1:"), 0, 10},
    {CPellionRegisterDlg::Distortion2, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Distortion Coefficient 2:"), 1, 10},
    {CPellionRegisterDlg::Distortion3, QT_TRANSLATE_NOOP("CPellionRegisterDlg", "Distortion Coefficient 3:"), 2, 10},
};

// The lens record's fields by offset / 4.
const Field kLensFields[kLensRecordBytes / 4] = {
    CPellionRegisterDlg::Undistortion1,  CPellionRegisterDlg::Undistortion2,   CPellionRegisterDlg::Undistortion3,
    CPellionRegisterDlg::Distortion1,    CPellionRegisterDlg::Distortion2,     CPellionRegisterDlg::Distortion3,
    CPellionRegisterDlg::XOpticalCenter, CPellionRegisterDlg::YOpticalCenter,  CPellionRegisterDlg::FocalLength,
    CPellionRegisterDlg::Undistortion4,  CPellionRegisterDlg::Undistortion5,   CPellionRegisterDlg::Undistortion6,
    CPellionRegisterDlg::ColumnRangeLow, CPellionRegisterDlg::ColumnRangeHigh,
};

}  // namespace pellion_register_dlg

CPellionRegisterDlg::CPellionRegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench)
{
    m_sdkTest = m_workbench->ZBSDK2Test();
    m_sink = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
    m_parameterIndex = 0;
    m_boardNumber = m_workbench->getActiveBoardNumber();
    if (CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings())
        m_modelNumber = static_cast<unsigned char>(settings->ZBSDKGetBoardModelNumber(m_boardNumber));
    m_cameraType = cameraTypeOfModel(m_modelNumber);
    m_cameraBit = 1;
    if (CZBSDK2Diag* diag = m_workbench->ZBSDK2Diag())
        diag->ZBSDKRequestRawData(m_boardNumber, pellion_register_dlg::kForwardedCode, true);
    setWindowTitle(tr("Camera Sensor Settings"));
    const QRect available = QApplication::desktop()->availableGeometry(this);
    if (available.width() > 1022 && available.height() > 766)
        setMinimumSize(1000, 650);
    m_timer = new QTimer(this);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(getNextParameter()));
}

CPellionRegisterDlg::~CPellionRegisterDlg()
{
    m_timer->stop();
    if (CZBSDK2Diag* diag = m_workbench->ZBSDK2Diag())
        diag->ZBSDKRequestRawData(m_boardNumber, pellion_register_dlg::kForwardedCode, false);
}

int CPellionRegisterDlg::cameraTypeOfModel(unsigned char model)
{
    switch (model) {
    case 153: return 0x37;
    case 157: return 0x39;
    case 165:
    case 168: return 0x3B;
    default: return 0;
    }
}

int CPellionRegisterDlg::getCameraNumFromDeviceNo(int bit)
{
    switch (bit) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return 0;
    }
}

bool CPellionRegisterDlg::isShownCameraType(unsigned char type)
{
    return type == 0x37 || type == 0x39 || type == 0x3B;
}

QString CPellionRegisterDlg::formatValue(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

QLineEdit* CPellionRegisterDlg::valueBox(int camera, Field field) const
{
    if (camera < 0 || camera >= kCameraCount || field < 0 || field >= FieldCount)
        return nullptr;
    return m_edit[field][camera];
}

QLabel* CPellionRegisterDlg::fieldLabel(int camera, Field field) const
{
    if (camera < 0 || camera >= kCameraCount || field < 0 || field >= FieldCount)
        return nullptr;
    return m_label[field][camera];
}

QGroupBox* CPellionRegisterDlg::cameraBox(int camera) const
{
    return camera >= 0 && camera < kCameraCount ? m_cameraBox[camera] : nullptr;
}

void CPellionRegisterDlg::initUI()
{
    buildDialog(&CPellionRegisterDlg::fillCamera);
}

void CPellionRegisterDlg::buildDialog(void (CPellionRegisterDlg::*fillCamera)(int camera, QGridLayout* grid))
{
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    const char* titles[kCameraCount] = {QT_TR_NOOP("Camera 0"), QT_TR_NOOP("Camera 1"), QT_TR_NOOP("Camera 2"),
                                        QT_TR_NOOP("Camera 3")};
    for (int camera = 0; camera < kCameraCount; ++camera) {
        m_cameraBox[camera] = new QGroupBox(tr(titles[camera]), m_content);
        m_cameraGrid[camera] = new QGridLayout(m_cameraBox[camera]);
        (this->*fillCamera)(camera, m_cameraGrid[camera]);
        m_contentLayout->addWidget(m_cameraBox[camera]);
    }
    scroll->setWidget(m_content);
    layout->addWidget(scroll);
    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_getValuesBtn = m_buttonBox->addButton(tr("Get Values"), QDialogButtonBox::ActionRole);
    m_closeBtn = m_buttonBox->addButton(tr("Close"), QDialogButtonBox::ActionRole);
    layout->addWidget(m_buttonBox);
    createSignalSlot();
}

void CPellionRegisterDlg::fillCamera(int camera, QGridLayout* grid)
{
    for (const pellion_register_dlg::FieldPlace& place : pellion_register_dlg::kFields)
        addPair(grid, tr(place.label), place.row, place.column, &m_label[place.field][camera],
                &m_edit[place.field][camera]);
}

void CPellionRegisterDlg::addPair(QGridLayout* grid, const QString& text, int row, int column, QLabel** label,
                                  QLineEdit** edit)
{
    *label = new QLabel(text);
    *edit = new QLineEdit("0");
    (*edit)->setReadOnly(true);
    (*edit)->setMaximumWidth(80);
    grid->addWidget(*label, row, column);
    grid->addWidget(*edit, row, column + 1);
}

void CPellionRegisterDlg::createSignalSlot()
{
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_getValuesBtn, SIGNAL(clicked()), this, SLOT(getValues()));
    if (m_sink)
        connect(m_sink, SIGNAL(RawDataFromControllerReceived(int, unsigned char*, int)), this,
                SLOT(processDataFromController(int, unsigned char*, int)));
}

void CPellionRegisterDlg::initEditBoxes()
{
    for (auto& row : m_edit)
        for (QLineEdit* edit : row)
            if (edit)
                edit->setText("0");
}

void CPellionRegisterDlg::getValues()
{
    m_parameterIndex = 0;
    m_cameraType = cameraTypeOfModel(m_modelNumber);
    m_cameraBit = 1;
    m_lensBuffer.clear();
    initEditBoxes();
    m_recordStarted = false;
    // A board outside the family has no camera type to ask with: the reading ends at once.
    if (m_cameraType == 0)
        return;
    m_timer->start(CZBDiagTiming::period(CZBDiagTiming::LargeCameraRegisterRead));
    m_getValuesBtn->setEnabled(false);
}

void CPellionRegisterDlg::getNextParameter()
{
    unsigned char request[4] = {pellion_register_dlg::kRegisterCommand, static_cast<unsigned char>(m_cameraType),
                                static_cast<unsigned char>(m_cameraBit),
                                static_cast<unsigned char>(m_parameters[m_parameterIndex])};
    if (m_sdkTest)
        m_sdkTest->ZBSDKSendRawDataToController(m_boardNumber, 0, request, 4);
    if (m_parameterIndex < pellion_register_dlg::kLastParameterIndex) {
        ++m_parameterIndex;
        return;
    }
    m_parameterIndex = 0;
    if (!isShownCameraType(static_cast<unsigned char>(m_cameraType)))
        return;
    if (m_cameraBit >= pellion_register_dlg::kLastCameraBit) {
        m_timer->stop();
        m_getValuesBtn->setEnabled(true);
        m_cameraType = cameraTypeOfModel(m_modelNumber);
        m_cameraBit = 0;
    } else {
        m_cameraBit *= 2;
    }
}

void CPellionRegisterDlg::processDataFromController(int id, unsigned char* data, int length)
{
    using namespace pellion_register_dlg;
    if (!data || length < 3 || id != kForwardedCode)
        return;
    switch (data[2]) {
    case kStartRowId: setStartRow(data, length); break;
    case kRowsId: setRows(data, length); break;
    case kIntegrationRowsId: setIntegrationRows(data, length); break;
    case kGainId: setGain(data, length); break;
    case kLensId: setLensParameters(data, length); break;
    default: break;
    }
}

void CPellionRegisterDlg::setWordParameter(Field field, unsigned char* data, int length)
{
    if (length <= 4 || !isShownCameraType(data[0]))
        return;
    if (QLineEdit* edit = valueBox(getCameraNumFromDeviceNo(data[1]), field))
        edit->setText(QString::number(data[3] * 256 + data[4]));
}

void CPellionRegisterDlg::setStartRow(unsigned char* data, int length)
{
    setWordParameter(StartRow, data, length);
}

void CPellionRegisterDlg::setRows(unsigned char* data, int length)
{
    setWordParameter(Rows, data, length);
}

void CPellionRegisterDlg::setGain(unsigned char* data, int length)
{
    setWordParameter(Gain, data, length);
}

void CPellionRegisterDlg::setIntegrationRows(unsigned char* data, int length)
{
    setWordParameter(IntegrationRows, data, length);
}

void CPellionRegisterDlg::setLensParameters(unsigned char* data, int length)
{
    using namespace pellion_register_dlg;
    if (length < 4)
        return;
    for (int i = 4; i < length; ++i)
        m_lensBuffer.append(data[i]);
    const int stillToCome = data[3] - (length - 4);
    if (stillToCome != 0 || m_lensBuffer.size() < kLensRecordBytes)
        return;
    float values[kLensRecordBytes / 4];
    for (int i = 0; i < kLensRecordBytes / 4; ++i)
        values[i] = CZBDiagUtils::ConvertBytes2Float(m_lensBuffer.data() + 4 * i);
    m_lensBuffer.clear();
    if (!isShownCameraType(data[0]))
        return;
    const int camera = getCameraNumFromDeviceNo(data[1]);
    for (int i = 0; i < kLensRecordBytes / 4; ++i)
        if (QLineEdit* edit = valueBox(camera, kLensFields[i]))
            edit->setText(formatValue(values[i]));
}
