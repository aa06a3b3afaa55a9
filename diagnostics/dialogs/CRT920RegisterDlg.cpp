#include "CRT920RegisterDlg.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "ValueBoxText.h"

namespace rt920_register_dlg {

constexpr unsigned char kSensorCommand = 0xA6;
constexpr unsigned char kLensCommand = 0xAC;
constexpr unsigned char kBarFamily = 0x36;
constexpr unsigned char kPenDisplayFamily = 0x31;
constexpr int kSensorReplyLength = 6;
constexpr int kPenDisplayLensLength = 38;
constexpr int kBarLensLength = 42;

using Field = CRT920RegisterDlg::Field;

// The field a sensor register fills, by the reply's family; FieldCount: none.
Field SensorField(unsigned char family, unsigned short reg)
{
    const bool bar = family == kBarFamily;
    switch (reg) {
    case 1: return bar ? CRT920RegisterDlg::StartColumn : CRT920RegisterDlg::StartRow;
    case 2: return bar ? CRT920RegisterDlg::StartRow : CRT920RegisterDlg::StartColumn;
    case 3: return CRT920RegisterDlg::Rows;
    case 4: return CRT920RegisterDlg::Columns;
    case 5: return CRT920RegisterDlg::HorizontalBlanking;
    case 6: return CRT920RegisterDlg::VerticalBlanking;
    case 9: return bar ? CRT920RegisterDlg::FieldCount : CRT920RegisterDlg::IntegrationTime;
    case 11: return bar ? CRT920RegisterDlg::IntegrationTime : CRT920RegisterDlg::FieldCount;
    case 47: return bar ? CRT920RegisterDlg::FieldCount : CRT920RegisterDlg::Gain;
    case 53: return bar ? CRT920RegisterDlg::Gain : CRT920RegisterDlg::FieldCount;
    default: return CRT920RegisterDlg::FieldCount;
    }
}

struct LensPlace {
    Field field;
    int offset;
};

const LensPlace kPenDisplayLens[] = {
    {CRT920RegisterDlg::FocalLength, 2},        {CRT920RegisterDlg::XOpticalCenter, 6},
    {CRT920RegisterDlg::YOpticalCenter, 10},    {CRT920RegisterDlg::UndistortionCoef3, 14},
    {CRT920RegisterDlg::UndistortionCoef5, 18}, {CRT920RegisterDlg::UndistortionCoef7, 22},
    {CRT920RegisterDlg::DistortionCoef3, 26},   {CRT920RegisterDlg::DistortionCoef5, 30},
    {CRT920RegisterDlg::DistortionCoef7, 34},
};
const LensPlace kBarLens[] = {
    {CRT920RegisterDlg::UndistortionCoef3, 6},  {CRT920RegisterDlg::UndistortionCoef5, 10},
    {CRT920RegisterDlg::UndistortionCoef7, 14}, {CRT920RegisterDlg::DistortionCoef3, 18},
    {CRT920RegisterDlg::DistortionCoef5, 22},   {CRT920RegisterDlg::DistortionCoef7, 26},
    {CRT920RegisterDlg::XOpticalCenter, 30},    {CRT920RegisterDlg::YOpticalCenter, 34},
    {CRT920RegisterDlg::FocalLength, 38},
};

}  // namespace rt920_register_dlg

CRT920RegisterDlg::CRT920RegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench)
{
    if (CZBSDK2BoardSettings* settings = m_workbench->ZBSDK2BoardSettings())
        m_modelNumber = settings->ZBSDKGetBoardModelNumber(m_workbench->getActiveBoardNumber());
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint);
    initUI();
    setWindowTitle(tr("Camera Settings"));
    setMinimumSize(600, 600);
    setAttribute(Qt::WA_DeleteOnClose);
    m_timer = new QTimer(this);
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_getValuesBtn, SIGNAL(clicked()), this, SLOT(updateValues()));
    connect(m_timer, SIGNAL(timeout()), this, SLOT(getAllItems()));
}

CRT920RegisterDlg::~CRT920RegisterDlg()
{
    delete m_timer;
}

bool CRT920RegisterDlg::isCameraBar() const
{
    return m_modelNumber == 144 || m_modelNumber == 155;
}

unsigned char CRT920RegisterDlg::cameraFamily() const
{
    return isCameraBar() ? rt920_register_dlg::kBarFamily : rt920_register_dlg::kPenDisplayFamily;
}

QLineEdit* CRT920RegisterDlg::valueBox(int camera, Field field) const
{
    if (camera < 0 || camera > 1 || field < 0 || field >= FieldCount)
        return nullptr;
    return m_value[camera][field];
}

void CRT920RegisterDlg::initUI()
{
    m_mainLayout = new QVBoxLayout(this);
    for (int camera = 0; camera < 2; ++camera)
        m_mainLayout->addWidget(buildCamera(camera));
    m_buttonLayout = new QHBoxLayout;
    m_getValuesBtn = new QPushButton(tr("Get Values"));
    m_closeBtn = new QPushButton(tr("Close"));
    m_buttonLayout->addStretch();
    m_buttonLayout->addWidget(m_getValuesBtn);
    m_buttonLayout->addWidget(m_closeBtn);
    m_mainLayout->addLayout(m_buttonLayout);
}

QGroupBox* CRT920RegisterDlg::buildCamera(int camera)
{
    m_cameraBox[camera] = new QGroupBox(camera == 0 ? tr("Camera 0") : tr("Camera 1"));
    auto* cameraLayout = new QVBoxLayout(m_cameraBox[camera]);

    m_sensorBox[camera] = new QGroupBox(tr("Sensor Settings"));
    auto* sensorRow = new QHBoxLayout(m_sensorBox[camera]);
    for (QGridLayout*& grid : m_sensorGrid[camera]) {
        grid = new QGridLayout;
        sensorRow->addLayout(grid);
    }
    addField(m_sensorGrid[camera][0], camera, IntegrationTime, 0, 0);
    addField(m_sensorGrid[camera][0], camera, HorizontalBlanking, 1, 0);
    addField(m_sensorGrid[camera][0], camera, VerticalBlanking, 2, 0);
    int row = 0;
    if (isCameraBar())
        addField(m_sensorGrid[camera][1], camera, Gain, row++, 0);
    addField(m_sensorGrid[camera][1], camera, Rows, row++, 0);
    addField(m_sensorGrid[camera][1], camera, Columns, row, 0);
    addField(m_sensorGrid[camera][2], camera, StartColumn, 0, 0);
    addField(m_sensorGrid[camera][2], camera, StartRow, 1, 0);
    cameraLayout->addWidget(m_sensorBox[camera]);

    m_lensBox[camera] = new QGroupBox(tr("Lens Settings"));
    m_lensGrid[camera] = new QGridLayout(m_lensBox[camera]);
    addField(m_lensGrid[camera], camera, FocalLength, 0, 0);
    addField(m_lensGrid[camera], camera, XOpticalCenter, 1, 0);
    addField(m_lensGrid[camera], camera, YOpticalCenter, 2, 0);
    addField(m_lensGrid[camera], camera, UndistortionCoef3, 0, 2);
    addField(m_lensGrid[camera], camera, UndistortionCoef5, 1, 2);
    addField(m_lensGrid[camera], camera, UndistortionCoef7, 2, 2);
    addField(m_lensGrid[camera], camera, DistortionCoef3, 0, 4);
    addField(m_lensGrid[camera], camera, DistortionCoef5, 1, 4);
    addField(m_lensGrid[camera], camera, DistortionCoef7, 2, 4);
    if (isCameraBar())
        addField(m_lensGrid[camera], camera, Date, 3, 0);
    cameraLayout->addWidget(m_lensBox[camera]);
    return m_cameraBox[camera];
}

void CRT920RegisterDlg::addField(QGridLayout* grid, int camera, Field field, int row, int column)
{
    QString text;
    switch (field) {
    case IntegrationTime: text = tr("Integration Time:"); break;
    case HorizontalBlanking: text = tr("Horizontal Blanking:"); break;
    case VerticalBlanking: text = tr("Vertical Blanking:"); break;
    case Gain: text = tr("Gain:"); break;
    case Rows: text = tr("Rows:"); break;
    case Columns: text = tr("Columns:"); break;
    case StartColumn: text = tr("Start Column:"); break;
    case StartRow: text = tr("Start Row:"); break;
    case FocalLength: text = tr("Focal Length:"); break;
    case XOpticalCenter: text = tr("X Optical Center:"); break;
    case YOpticalCenter: text = tr("Y Optical Center:"); break;
    case UndistortionCoef3: text = tr("Undistortion Coef3:"); break;
    case UndistortionCoef5: text = tr("Undistortion Coef5:"); break;
    case UndistortionCoef7: text = tr("Undistortion Coef7:"); break;
    case DistortionCoef3: text = tr("Distortion Coef3:"); break;
    case DistortionCoef5: text = tr("Distortion Coef5:"); break;
    case DistortionCoef7: text = tr("Distortion Coef7:"); break;
    case Date: text = tr("Date:"); break;
    case FieldCount: return;
    }
    m_label[camera][field] = new QLabel(text);
    m_value[camera][field] = new QLineEdit("0");
    m_value[camera][field]->setReadOnly(true);
    m_value[camera][field]->setMaximumWidth(80);
    grid->addWidget(m_label[camera][field], row, column);
    grid->addWidget(m_value[camera][field], row, column + 1);
}

void CRT920RegisterDlg::initEditBoxes()
{
    for (auto& camera : m_value)
        for (QLineEdit* box : camera)
            if (box)
                ShowWholeValue(box, "0");
}

void CRT920RegisterDlg::createSignalSlot()
{
    connect(m_handler, SIGNAL(RawDataFromControllerReceived(int, unsigned char*, int)), this,
            SLOT(processDataFromController(int, unsigned char*, int)), Qt::UniqueConnection);
}

void CRT920RegisterDlg::updateValues()
{
    m_sdkDiag = m_workbench->ZBSDK2Diag();
    m_sdkTest = m_workbench->ZBSDK2Test();
    m_handler = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
    if (!m_sdkDiag || !m_sdkTest || !m_handler)
        return;
    createSignalSlot();
    m_boardNumber = m_workbench->getActiveBoardNumber();
    initEditBoxes();
    m_counter = 0;
    m_timer->start(CZBDiagTiming::period(CZBDiagTiming::PenDisplayRegisterRead));
    m_getValuesBtn->setEnabled(false);
}

void CRT920RegisterDlg::getAllItems()
{
    const unsigned char limit = isCameraBar() ? 9 : 8;
    if (m_counter < limit) {
        ++m_counter;
    } else {
        m_timer->stop();
        m_getValuesBtn->setEnabled(true);
    }
    if (m_counter < limit) {
        unsigned char reg = m_counter;
        if (m_counter == 7)
            reg = isCameraBar() ? 11 : 9;
        else if (m_counter == 8)
            reg = 53;
        getSensorSettings(reg);
    }
    if (m_counter == limit && m_sdkDiag)
        m_sdkDiag->ZBGetCameraSettings(m_boardNumber);
}

void CRT920RegisterDlg::getSensorSettings(unsigned char reg)
{
    if (!m_sdkTest)
        return;
    for (unsigned char camera = 0; camera < 2; ++camera) {
        unsigned char bytes[5] = {rt920_register_dlg::kSensorCommand, cameraFamily(), camera, 0x00, reg};
        m_sdkTest->ZBSDKSendRawDataToController(m_boardNumber, 0, bytes, 5);
    }
}

void CRT920RegisterDlg::processDataFromController(int nMessage, unsigned char* pBuff, int nLen)
{
    if (!pBuff)
        return;
    if (nMessage == rt920_register_dlg::kLensCommand)
        setLensValues(pBuff, nLen);
    else if (nMessage == rt920_register_dlg::kSensorCommand)
        setSensorValues(pBuff, nLen);
}

void CRT920RegisterDlg::setSensorValues(unsigned char* pBuff, int nLen)
{
    using namespace rt920_register_dlg;
    if (nLen < kSensorReplyLength)
        return;
    const unsigned char family = pBuff[0];
    const unsigned char camera = pBuff[1];
    if ((family != kBarFamily && family != kPenDisplayFamily) || camera > 1)
        return;
    const Field field = SensorField(family, CZBDiagUtils::ConvertBytes2UnsignedShort(pBuff + 2));
    if (field == FieldCount || !m_value[camera][field])
        return;
    ShowWholeValue(m_value[camera][field], QString::number(CZBDiagUtils::ConvertBytes2UnsignedShort(pBuff + 4)));
}

void CRT920RegisterDlg::setLensValues(unsigned char* pBuff, int nLen)
{
    using namespace rt920_register_dlg;
    if (nLen < 2)
        return;
    const unsigned char family = pBuff[0];
    const unsigned char camera = pBuff[1];
    if (camera > 1)
        return;
    const LensPlace* places = nullptr;
    if (family == kPenDisplayFamily && nLen >= kPenDisplayLensLength)
        places = kPenDisplayLens;
    else if (family == kBarFamily && nLen >= kBarLensLength)
        places = kBarLens;
    if (!places)
        return;
    for (int i = 0; i < 9; ++i) {
        const double value = CZBDiagUtils::ConvertBytes2Float(pBuff + places[i].offset);
        ShowWholeValue(m_value[camera][places[i].field], QString("%1").arg(value, 0, 'g', -1));
    }
    if (family != kBarFamily || !m_value[camera][Date])
        return;
    const QDate date(CZBDiagUtils::ConvertBytes2UnsignedShort(pBuff + 2), pBuff[4], pBuff[5]);
    if (date.isValid())
        ShowWholeValue(m_value[camera][Date], QLocale().toString(date, QLocale::ShortFormat));
}
