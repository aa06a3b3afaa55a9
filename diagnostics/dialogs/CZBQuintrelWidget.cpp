#include "CZBQuintrelWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"

namespace quintrel_widget {

constexpr int kPowerOff = 0;
constexpr int kPowerOn = 1;
constexpr int kPowerToggle = 2;
constexpr int kPictureMute = 3;

QSlider* Slider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, 100);
    slider->setValue(50);
    slider->setMinimumWidth(30);
    return slider;
}

}  // namespace quintrel_widget

CZBQuintrelWidget::CZBQuintrelWidget(CZBDiagWorkbench* workbench, QWidget* parent)
    : QFrame(parent),
      m_workbench(workbench),
      m_sdkDiag(workbench->ZBSDK2Diag()),
      m_boardNumber(workbench->getActiveBoardNumber())
{
    initUI();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setMinimumSize(sizeHint());
}

QPushButton* CZBQuintrelWidget::queryButton(int type) const
{
    return type >= 0 && type < 13 ? m_queryBtns[type] : nullptr;
}

void CZBQuintrelWidget::initUI()
{
    m_layout = new QVBoxLayout(this);
    auto* first = new QHBoxLayout;
    first->addWidget(createQueryGroup());
    first->addWidget(createGetGroup());
    first->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(createSetGroup());
    second->addStretch();
    m_layout->addLayout(first);
    m_layout->addLayout(second);
    createSignalSlot();
}

QGroupBox* CZBQuintrelWidget::createQueryGroup()
{
    m_queryGroup = new QGroupBox(tr("Tunewell Query"), this);
    m_queryGroup->setFixedSize(750, 115);
    auto* grid = new QGridLayout(m_queryGroup);
    // Row by row, left to right: (query type, text).
    const std::pair<int, QString> buttons[] = {
        {ZBSDK_QBAR_QUERY_PRESENCE, tr("Presence")},
        {ZBSDK_QBAR_QUERY_CHECKSUM, tr("Checksum")},
        {ZBSDK_QBAR_QUERY_FW_VERSION, tr("FW Ver")},
        {ZBSDK_QBAR_QUERY_HW_MODEL, tr("HW Mod")},
        {ZBSDK_QBAR_QUERY_POWER_STATE, tr("Power")},
        {ZBSDK_QBAR_QUERY_LAMP_HOURS, tr("Lamp")},
        {ZBSDK_QBAR_QUERY_XPORT20_MODULE, tr("X-Port 20 Unit")},
        {ZBSDK_QBAR_QUERY_VOLUME, tr("Volume")},
        {ZBSDK_QBAR_QUERY_BRIGHTNESS, tr("Brightness")},
        {ZBSDK_QBAR_QUERY_CONTRAST, tr("Contrast")},
        {ZBSDK_QBAR_QUERY_MODE, tr("Mode")},
        {ZBSDK_QBAR_QUERY_OPERATIONAL_MODE, tr("Operational Mode")},
    };
    int place = 0;
    for (const auto& [type, text] : buttons) {
        m_queryBtns[type] = new QPushButton(text, m_queryGroup);
        grid->addWidget(m_queryBtns[type], place / 6, place % 6);
        ++place;
    }
    return m_queryGroup;
}

QGroupBox* CZBQuintrelWidget::createGetGroup()
{
    m_getGroup = new QGroupBox(tr("Tunewell Get"), this);
    m_getGroup->setFixedSize(200, 100);
    auto* layout = new QVBoxLayout(m_getGroup);
    m_getAllBtn = new QPushButton(tr("Get All Current Settings"), m_getGroup);
    m_getAllBtn->setMinimumHeight(50);
    layout->addWidget(m_getAllBtn);
    return m_getGroup;
}

QGroupBox* CZBQuintrelWidget::createSetGroup()
{
    using quintrel_widget::Slider;
    m_setGroup = new QGroupBox(tr("Tunewell Set"), this);
    m_setGroup->setFixedSize(960, 115);
    auto* rows = new QVBoxLayout(m_setGroup);
    auto* first = new QHBoxLayout;
    m_inputBox = new QComboBox(m_setGroup);
    m_inputBox->addItems({tr("Toggle"), tr("RGB 1"), tr("RGB 2"), tr("RGB 3"), tr("Video 1"), tr("Video 2"), tr("DVD"),
                          tr("PCCARD"), tr("COMPONENT"), tr("A"), tr("B"), tr("C"), tr("D"), tr("DVI")});
    m_inputBox->setCurrentIndex(1);
    m_volumeSlider = Slider(m_setGroup);
    // No request carries an audio mute: the box stays, disabled.
    m_muteBox = new QCheckBox(tr("Mute"), m_setGroup);
    m_muteBox->setEnabled(false);
    m_brightnessSlider = Slider(m_setGroup);
    m_contrastSlider = Slider(m_setGroup);
    m_onBtn = new QPushButton(tr("On"), m_setGroup);
    m_onBtn->setMinimumWidth(30);
    m_offBtn = new QPushButton(tr("Off"), m_setGroup);
    m_offBtn->setMinimumWidth(40);
    m_toggleBtn = new QPushButton(tr("Toggle"), m_setGroup);
    m_picMuteBtn = new QPushButton(tr("Pic Mute"), m_setGroup);
    first->addWidget(new QLabel(tr("Input"), m_setGroup));
    first->addWidget(m_inputBox);
    first->addWidget(new QLabel(tr("Volume"), m_setGroup));
    first->addWidget(m_volumeSlider);
    first->addWidget(m_muteBox);
    first->addWidget(new QLabel(tr("Brightness"), m_setGroup));
    first->addWidget(m_brightnessSlider);
    first->addWidget(new QLabel(tr("Contrast"), m_setGroup));
    first->addWidget(m_contrastSlider);
    for (QPushButton* button : {m_onBtn, m_offBtn, m_toggleBtn, m_picMuteBtn})
        first->addWidget(button);
    auto* second = new QHBoxLayout;
    m_opModeBox = new QComboBox(m_setGroup);
    m_opModeBox->addItems({tr("Video Conferencing"), tr("Control PC"), tr("PC Direct"), tr("S-Video")});
    second->addWidget(new QLabel(tr("Operational Mode"), m_setGroup));
    second->addWidget(m_opModeBox);
    second->addStretch();
    rows->addLayout(first);
    rows->addLayout(second);
    return m_setGroup;
}

void CZBQuintrelWidget::createSignalSlot()
{
    using Slot = void (CZBQuintrelWidget::*)();
    const std::pair<int, Slot> queries[] = {
        {ZBSDK_QBAR_QUERY_PRESENCE, &CZBQuintrelWidget::queryPresence},
        {ZBSDK_QBAR_QUERY_CHECKSUM, &CZBQuintrelWidget::queryChecksum},
        {ZBSDK_QBAR_QUERY_FW_VERSION, &CZBQuintrelWidget::queryFWVerion},
        {ZBSDK_QBAR_QUERY_HW_MODEL, &CZBQuintrelWidget::queryHWMod},
        {ZBSDK_QBAR_QUERY_POWER_STATE, &CZBQuintrelWidget::queryPower},
        {ZBSDK_QBAR_QUERY_LAMP_HOURS, &CZBQuintrelWidget::queryLamp},
        {ZBSDK_QBAR_QUERY_XPORT20_MODULE, &CZBQuintrelWidget::queryXPort20Unit},
        {ZBSDK_QBAR_QUERY_VOLUME, &CZBQuintrelWidget::queryVolume},
        {ZBSDK_QBAR_QUERY_BRIGHTNESS, &CZBQuintrelWidget::queryBrightness},
        {ZBSDK_QBAR_QUERY_CONTRAST, &CZBQuintrelWidget::queryConstrast},
        {ZBSDK_QBAR_QUERY_MODE, &CZBQuintrelWidget::queryMode},
        {ZBSDK_QBAR_QUERY_OPERATIONAL_MODE, &CZBQuintrelWidget::queryOpMode},
    };
    for (const auto& [type, slot] : queries)
        connect(m_queryBtns[type], &QPushButton::clicked, this, slot);
    connect(m_getAllBtn, &QPushButton::clicked, this, &CZBQuintrelWidget::getAllQBarSettings);
    connect(m_inputBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CZBQuintrelWidget::changeInputSource);
    connect(m_opModeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CZBQuintrelWidget::changeOpMode);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &CZBQuintrelWidget::changeVolume);
    connect(m_brightnessSlider, &QSlider::valueChanged, this, &CZBQuintrelWidget::changeBrightness);
    connect(m_contrastSlider, &QSlider::valueChanged, this, &CZBQuintrelWidget::changeContrast);
    connect(m_onBtn, &QPushButton::clicked, this, &CZBQuintrelWidget::setPowerOn);
    connect(m_offBtn, &QPushButton::clicked, this, &CZBQuintrelWidget::setPowerOff);
    connect(m_toggleBtn, &QPushButton::clicked, this, &CZBQuintrelWidget::setPowerToggle);
    connect(m_picMuteBtn, &QPushButton::clicked, this, &CZBQuintrelWidget::setPowerMute);
}

void CZBQuintrelWidget::query(int type)
{
    if (m_sdkDiag)
        m_sdkDiag->ZBSDKQBarQueryValue(static_cast<ZBSDK_QBAR_QUERY_TYPE>(type), m_boardNumber);
}

void CZBQuintrelWidget::set(int type, int value)
{
    if (m_sdkDiag)
        m_sdkDiag->ZBSDKQBarSetValue(static_cast<ZBSDK_QBAR_SET_TYPE>(type), m_boardNumber, value);
}

int CZBQuintrelWidget::get(int type)
{
    return m_sdkDiag ? m_sdkDiag->ZBSDKQBarGetValue(static_cast<ZBSDK_QBAR_GET_TYPE>(type), m_boardNumber) : 0;
}

void CZBQuintrelWidget::queryPresence() { query(ZBSDK_QBAR_QUERY_PRESENCE); }
void CZBQuintrelWidget::queryChecksum() { query(ZBSDK_QBAR_QUERY_CHECKSUM); }
void CZBQuintrelWidget::queryFWVerion() { query(ZBSDK_QBAR_QUERY_FW_VERSION); }
void CZBQuintrelWidget::queryHWMod() { query(ZBSDK_QBAR_QUERY_HW_MODEL); }
void CZBQuintrelWidget::queryPower() { query(ZBSDK_QBAR_QUERY_POWER_STATE); }
void CZBQuintrelWidget::queryLamp() { query(ZBSDK_QBAR_QUERY_LAMP_HOURS); }
void CZBQuintrelWidget::queryXPort20Unit() { query(ZBSDK_QBAR_QUERY_XPORT20_MODULE); }
void CZBQuintrelWidget::queryVolume() { query(ZBSDK_QBAR_QUERY_VOLUME); }
void CZBQuintrelWidget::queryBrightness() { query(ZBSDK_QBAR_QUERY_BRIGHTNESS); }
void CZBQuintrelWidget::queryConstrast() { query(ZBSDK_QBAR_QUERY_CONTRAST); }
void CZBQuintrelWidget::queryMode() { query(ZBSDK_QBAR_QUERY_MODE); }
void CZBQuintrelWidget::queryOpMode() { query(ZBSDK_QBAR_QUERY_OPERATIONAL_MODE); }

void CZBQuintrelWidget::getAllQBarSettings()
{
    m_volume = get(ZBSDK_QBAR_GET_VOLUME);
    m_volumeSlider->setValue(m_volume);
    m_brightness = get(ZBSDK_QBAR_GET_BRIGHTNESS);
    m_brightnessSlider->setValue(m_brightness);
    m_contrast = get(ZBSDK_QBAR_GET_CONTRAST);
    m_contrastSlider->setValue(m_contrast);
    m_inputSource = get(ZBSDK_QBAR_GET_INPUT_MODE);
    m_inputBox->setCurrentIndex(m_inputSource);
    m_opMode = get(ZBSDK_QBAR_GET_OPERATIONAL_MODE);
    m_opModeBox->setCurrentIndex(m_opMode - 1);
}

// A box left without a selection (a read value outside its items) has nothing to set.
void CZBQuintrelWidget::changeInputSource(int index)
{
    if (index >= 0)
        set(ZBSDK_QBAR_SET_MODE, index);
}

void CZBQuintrelWidget::changeOpMode(int index)
{
    if (index >= 0)
        set(ZBSDK_QBAR_SET_OPERATIONAL_MODE, index + 1);
}

void CZBQuintrelWidget::changeVolume(int value) { set(ZBSDK_QBAR_SET_VOLUME, value); }
void CZBQuintrelWidget::changeBrightness(int value) { set(ZBSDK_QBAR_SET_BRIGHTNESS, value); }
void CZBQuintrelWidget::changeContrast(int value) { set(ZBSDK_QBAR_SET_CONTRAST, value); }
void CZBQuintrelWidget::setPowerOn() { set(ZBSDK_QBAR_SET_POWER_STATE, quintrel_widget::kPowerOn); }
void CZBQuintrelWidget::setPowerOff() { set(ZBSDK_QBAR_SET_POWER_STATE, quintrel_widget::kPowerOff); }
void CZBQuintrelWidget::setPowerToggle() { set(ZBSDK_QBAR_SET_POWER_STATE, quintrel_widget::kPowerToggle); }
void CZBQuintrelWidget::setPowerMute() { set(ZBSDK_QBAR_SET_POWER_STATE, quintrel_widget::kPictureMute); }
