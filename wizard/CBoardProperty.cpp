#include "CBoardProperty.h"

#include <QObject>

#include "CZBDiagUtils.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"

namespace CBoardPropertyFile {

struct ModelNames {
    unsigned char model;
    const char* modelName;
    const char* productName;  // translated in the context "QObject"; empty: none
};

const ModelNames kModelTable[] = {
    {64, "QT310", QT_TRANSLATE_NOOP("QObject", "ZENTA Slate QT310 wireless slate")},
    {65, "RK180", QT_TRANSLATE_NOOP("QObject", "ZENTA Podium RK180 interactive pen display")},
    {66, "RK260", QT_TRANSLATE_NOOP("QObject", "ZENTA Podium RK260 interactive pen display")},
    {67, "RK270", QT_TRANSLATE_NOOP("QObject", "ZENTA Podium RK270 interactive pen display")},
    {69, "RK318W", QT_TRANSLATE_NOOP("QObject", "ZENTA Podium RK318w interactive pen display")},
    {70, "QT410", QT_TRANSLATE_NOOP("QObject", "ZENTA Slate QT410 wireless slate")},
    {128, "QC4", QT_TRANSLATE_NOOP("QObject", "Front projection ZENTA Board interactive whiteboard")},
    {129, "QC5", QT_TRANSLATE_NOOP("QObject", "Front projection ZENTA Board interactive whiteboard")},
    {130, "QC6", QT_TRANSLATE_NOOP("QObject", "Front projection ZENTA Board interactive whiteboard")},
    {131, "QC4 Plasma", QT_TRANSLATE_NOOP("QObject", "ZENTA Board interactive display")},
    {133, "QC7", QT_TRANSLATE_NOOP("QObject", "Front projection ZENTA Board interactive whiteboard")},
    {139, "Kavio", QT_TRANSLATE_NOOP("QObject", "ZENTA Board interactive display")},
    {142, "RT920", QT_TRANSLATE_NOOP("QObject", "ZENTA Podium RT920 interactive pen display")},
    {143, "ZB6", QT_TRANSLATE_NOOP("QObject", "ZENTA Board 600 rodize interactive whiteboard")},
    {144, "QC11", QT_TRANSLATE_NOOP("QObject", "ZENTA Board interactive display frame")},
    {147, "LARGE WALL", QT_TRANSLATE_NOOP("QObject", "ZENTA Wall interactive display")},
    {148, "LARGE WALL", QT_TRANSLATE_NOOP("QObject", "ZENTA Wall interactive display")},
    {149, "LARGE WALL", QT_TRANSLATE_NOOP("QObject", "ZENTA Wall interactive display")},
    {150, "W510", QT_TRANSLATE_NOOP("QObject", "ZENTA Board W510 series interactive whiteboard")},
    {152, "ZBD350", QT_TRANSLATE_NOOP("QObject", "Front Projection ZENTA Board 600 rodize")},
    {153, "ZBX520", QT_TRANSLATE_NOOP("QObject", "ZENTA Board 800 roroze interactive whiteboard")},
    {154, "ZB350", QT_TRANSLATE_NOOP("QObject", "Front Projection ZENTA Board 600 rodize")},
    {155, "QC11", QT_TRANSLATE_NOOP("QObject", "ZENTA Board interactive display frame")},
    {156, "ZBX520 Zor5-OD", QT_TRANSLATE_NOOP("QObject", "ZENTA Board 800 roroze interactive whiteboard")},
    {157, "ZBID 4260i", QT_TRANSLATE_NOOP("QObject", "ZENTA Board 8000 ruveva interactive display")},
    {158, "ZBX520 (KQ8)", ""},
    {159, "ZB270", QT_TRANSLATE_NOOP("QObject", "ZENTA Board 270 interactive whiteboard")},
    {160, "VP712", QT_TRANSLATE_NOOP("QObject", "ZENTA Podium VP712 interactive pen display")},
    {161, "VP718", QT_TRANSLATE_NOOP("QObject", "ZENTA Podium VP718 interactive pen display")},
    {162, "ZBID Overlay 230 series",
     QT_TRANSLATE_NOOP("QObject", "ZENTA Board interactive display overlay 230 series")},
    {165, "ZBID 4240i", QT_TRANSLATE_NOOP("QObject", "ZENTA Board 8000 ruveva interactive display")},
    {166, "Beamora 50xe", QT_TRANSLATE_NOOP("QObject", "Beamora 50xe interactive projector")},
    {167, "Beamora 70xe", QT_TRANSLATE_NOOP("QObject", "Beamora 70xe interactive projector")},
    {168, "ZBID 4250i", QT_TRANSLATE_NOOP("QObject", "ZENTA Board 8000 ruveva interactive display")},
    {169, "ST617i", QT_TRANSLATE_NOOP("QObject", "ZENTA Table ST617i interactive learning center")},
};

const ModelNames* Find(unsigned char model)
{
    for (const ModelNames& row : kModelTable)
        if (row.model == model)
            return &row;
    return nullptr;
}

}  // namespace CBoardPropertyFile

CBoardProperty::CBoardProperty(int boardNumber, CZBSDK2* sdk, CZBSDK2Advanced* advanced,
                               CZBSDK2BoardSettings* boardSettings, CZBSDK2Diag* diag, CZBSDK2Test* test)
    : m_pSDK(sdk),
      m_pSDKBoardSettings(boardSettings),
      m_pSDKAdvanced(advanced),
      m_pSDKDiag(diag),
      m_pSDKTest(test),
      m_boardNumber(boardNumber)
{
    init();
}

CBoardProperty::~CBoardProperty()
{
    delete m_iconLabel.data();
    delete m_textLabel.data();
    delete m_statusLabel.data();
}

bool CBoardProperty::init()
{
    m_model = 0;
    m_boardStatus = ZB_BOARD_CLOSED;
    m_isProjected = false;
    m_isUsb = false;
    m_icon = QIcon();
    m_statusIcon = QIcon();
    if (!m_iconLabel)
        m_iconLabel = new QLabel;
    if (!m_textLabel)
        m_textLabel = new QLabel;
    if (!m_statusLabel)
        m_statusLabel = new QLabel;
    return getBoardProperties();
}

bool CBoardProperty::getBoardProperties()
{
    if (!m_pSDKAdvanced || !m_pSDKAdvanced->ZBSDKIsConnected())
        return false;
    m_boardStatus = m_pSDKAdvanced->ZBSDKGetBoardStatus(m_boardNumber);
    m_model = static_cast<unsigned char>(m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(m_boardNumber) & 0xFF);
    m_isUsb = m_pSDKBoardSettings->ZBSDKGetBoardIsUSB(m_boardNumber);
    CZBSDKStringT<wchar_t> name;
    m_pSDKBoardSettings->ZBSDKGetBoardFriendlyPortNameW(m_boardNumber, name);
    m_portName = CZBDiagUtils::convertZBSDKStringW2QString(name);
    m_isProjected = m_pSDK->ZBSDKIsBoardProjected(m_boardNumber);
    // A right-to-left label would show "(COM1)" as ")COM1(": the closing parenthesis moves in front.
    if (m_textLabel && m_textLabel->layoutDirection() == Qt::RightToLeft && m_portName.endsWith(')')) {
        m_portName.chop(1);
        m_portName.prepend('(');
    }
    m_isWorking = m_boardStatus == ZB_BOARD_OPEN || m_boardStatus == ZB_BOARD_CALIBRATION_NEEDED;
    m_modelName = modelNameOf(m_model);
    m_productName = productNameOf(m_model);
    return true;
}

QString CBoardProperty::modelNameOf(unsigned char model)
{
    const CBoardPropertyFile::ModelNames* row = CBoardPropertyFile::Find(model);
    return row ? QString::fromLatin1(row->modelName) : QString();
}

QString CBoardProperty::productNameOf(unsigned char model)
{
    const CBoardPropertyFile::ModelNames* row = CBoardPropertyFile::Find(model);
    if (!row || !*row->productName)
        return QString();
    return QObject::tr(row->productName);
}

void CBoardProperty::setIcon(QString path) const
{
    m_icon.addFile(path);
    if (m_iconLabel)
        m_iconLabel->setPixmap(m_icon.pixmap(70, 50, QIcon::Normal, QIcon::Off));
}

void CBoardProperty::setStatus(QString path) const
{
    m_statusIcon.addFile(path);
    if (m_statusLabel)
        m_statusLabel->setPixmap(m_statusIcon.pixmap(20, 20, QIcon::Normal, QIcon::Off));
}

void CBoardProperty::setLabel(QString text) const
{
    if (m_textLabel)
        m_textLabel->setText(text);
}
