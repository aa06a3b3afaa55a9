#include "CKavioRegisterDlg.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"

CKavioRegisterDlg::CKavioRegisterDlg(CZBDiagWorkbench* workbench, QWidget* parent) : QDialog(parent), m_workbench(workbench)
{
    m_systemType = m_workbench->getCameraSysType();
    initUI();
    setWindowTitle(tr("Camera Sensor Settings"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(minimumSizeFor(QApplication::desktop()->availableGeometry(parent ? parent : this).size()));
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_getValuesBtn, SIGNAL(clicked()), this, SLOT(getValue()));
}

QSize CKavioRegisterDlg::minimumSizeFor(const QSize& available)
{
    const bool wide = available.width() >= 800;
    const bool tall = available.height() >= 900;
    if (wide)
        return QSize(700, tall ? 850 : 500);
    return QSize(500, tall ? 850 : 600);
}

QLineEdit* CKavioRegisterDlg::valueBox(int camera, Field field) const
{
    if (camera < 0 || camera >= kCameras || field < 0 || field >= FieldCount)
        return nullptr;
    return m_value[camera][field];
}

QGroupBox* CKavioRegisterDlg::cameraBox(int camera) const
{
    return camera >= 0 && camera < kCameras ? m_cameraBox[camera] : nullptr;
}

void CKavioRegisterDlg::initUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_scrollArea = new QScrollArea;
    m_scrollArea->setWidgetResizable(true);
    m_container = new QWidget;
    auto* cameras = new QVBoxLayout(m_container);
    for (int camera = 0; camera < kCameras; ++camera)
        cameras->addWidget(buildCamera(camera));
    m_scrollArea->setWidget(m_container);
    m_buttonBox = new QDialogButtonBox;
    m_getValuesBtn = m_buttonBox->addButton(tr("Get Values"), QDialogButtonBox::ActionRole);
    m_closeBtn = m_buttonBox->addButton(tr("Close"), QDialogButtonBox::ActionRole);
    m_mainLayout->addWidget(m_scrollArea);
    m_mainLayout->addWidget(m_buttonBox);
    setItemsFromSystemType(m_systemType);
}

QGroupBox* CKavioRegisterDlg::buildCamera(int camera)
{
    static const char* const kTitles[kCameras] = {QT_TR_NOOP("Camera 0"), QT_TR_NOOP("Camera 1"),
                                                  QT_TR_NOOP("Camera 2"), QT_TR_NOOP("Camera 3")};
    m_cameraBox[camera] = new QGroupBox(tr(kTitles[camera]));
    auto* row = new QHBoxLayout(m_cameraBox[camera]);
    auto* exposure = new QGroupBox(tr("Exposure"));
    auto* exposureGrid = new QGridLayout(exposure);
    addField(exposureGrid, camera, Gain, 0);
    addField(exposureGrid, camera, AtoD, 1);
    addField(exposureGrid, camera, IntegrationTime, 2);
    auto* frameRate = new QGroupBox(tr("Frame Rate"));
    auto* frameGrid = new QGridLayout(frameRate);
    addField(frameGrid, camera, RowDelay, 0);
    addField(frameGrid, camera, FrameDelay, 1);
    auto* window = new QGroupBox(tr("Window Settings"));
    auto* windowGrid = new QGridLayout(window);
    addField(windowGrid, camera, StartColumn, 0);
    addField(windowGrid, camera, StartRow, 1);
    row->addWidget(exposure);
    row->addWidget(frameRate);
    row->addWidget(window);
    return m_cameraBox[camera];
}

void CKavioRegisterDlg::addField(QGridLayout* grid, int camera, Field field, int row)
{
    QString text;
    switch (field) {
    case Gain: text = tr("Gain:"); break;
    case AtoD: text = tr("AtoD:"); break;
    case IntegrationTime: text = tr("Integration Time:"); break;
    case RowDelay: text = tr("Row Delay:"); break;
    case FrameDelay: text = tr("Frame Delay:"); break;
    case StartColumn: text = tr("Start Column:"); break;
    case StartRow: text = tr("Start Row:"); break;
    case FieldCount: return;
    }
    QLabel* label = new QLabel(text);
    if (field == IntegrationTime) {
        label->setFixedWidth(80);
        label->setWordWrap(true);
    }
    QLineEdit* value = new QLineEdit(QStringLiteral("0"));
    value->setReadOnly(true);
    value->setMaximumWidth(80);
    m_label[camera][field] = label;
    m_value[camera][field] = value;
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
}

void CKavioRegisterDlg::setItemsFromSystemType(int type)
{
    m_cameraBox[1]->setEnabled(true);
    m_cameraBox[2]->setEnabled(true);
    m_cameraBox[0]->setEnabled(type == 3 || type == 4);
    m_cameraBox[3]->setEnabled(type == 4);
}

void CKavioRegisterDlg::createSignalSlot()
{
    connect(m_handler, SIGNAL(RowDelayReceived(int, int)), this, SLOT(setRowDelay(int, int)), Qt::UniqueConnection);
    connect(m_handler, SIGNAL(FrameDelayReceived(int, int)), this, SLOT(setFrameDelay(int, int)), Qt::UniqueConnection);
    connect(m_handler, SIGNAL(StartColReceived(int, int)), this, SLOT(setStartCol(int, int)), Qt::UniqueConnection);
    connect(m_handler, SIGNAL(StartRowReceived(int, int)), this, SLOT(setStartRow(int, int)), Qt::UniqueConnection);
    connect(m_handler, SIGNAL(AtodGainReceived(int, unsigned char, unsigned char)), this,
            SLOT(setAtodGain(int, unsigned char, unsigned char)), Qt::UniqueConnection);
    connect(m_handler, SIGNAL(RowIntegrationReceived(int, int)), this, SLOT(setRowIntegration(int, int)),
            Qt::UniqueConnection);
}

void CKavioRegisterDlg::initEditBoxes()
{
    for (auto& camera : m_value)
        for (QLineEdit* value : camera)
            value->setText(QStringLiteral("0"));
}

void CKavioRegisterDlg::getValue()
{
    CZBSDK2Diag* diag = m_workbench->ZBSDK2Diag();
    m_handler = m_workbench->ZBSDK2HandlerImp();
    if (!diag || !m_handler)
        return;
    createSignalSlot();
    m_boardNumber = m_workbench->getActiveBoardNumber();
    initEditBoxes();
    diag->ZBGetCameraSettings(m_boardNumber);
}

void CKavioRegisterDlg::setField(int camera, Field field, int value)
{
    if (QLineEdit* box = valueBox(camera, field))
        box->setText(QStringLiteral("%1").arg(value));
}

void CKavioRegisterDlg::setRowIntegration(int camera, int value)
{
    setField(camera, IntegrationTime, value);
}

void CKavioRegisterDlg::setStartRow(int camera, int value)
{
    setField(camera, StartRow, value);
}

void CKavioRegisterDlg::setStartCol(int camera, int value)
{
    setField(camera, StartColumn, value);
}

void CKavioRegisterDlg::setFrameDelay(int camera, int value)
{
    setField(camera, FrameDelay, value);
}

void CKavioRegisterDlg::setRowDelay(int camera, int value)
{
    setField(camera, RowDelay, value);
}

void CKavioRegisterDlg::setAtodGain(int camera, unsigned char first, unsigned char second)
{
    setField(camera, AtoD, first);
    setField(camera, Gain, second);
}
