#include "CSwitchModeSettings.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "OnlineHelp.h"

namespace {

constexpr int kSwitchModePage = 24;
constexpr int kSwitchModeMessage = 11;
// Where the left slider ends and the right one starts.
constexpr int kFingerValue = 350;
constexpr unsigned char kReversedLimitsExceptModel = 152;

QSlider* Slider(QWidget* parent, const char* name, const char* accessible)
{
    auto* slider = NamedChild<QSlider>(parent, name);
    slider->setOrientation(Qt::Horizontal);
    slider->setTracking(false);
    slider->setAccessibleName(QString::fromLatin1(accessible));
    return slider;
}

QLabel* ToolPicture(QWidget* parent, const char* name, const char* accessible)
{
    auto* picture = NamedChild<QLabel>(parent, name);
    picture->setAccessibleName(QString::fromLatin1(accessible));
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

}  // namespace

void Ui_CSwitchModeSettingsClass::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("CSwitchModeSettingsClass"));
    form->resize(751, 517);
    PaintFormWhite(form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(10, 10, 10, 0);

    groupBox = NamedChild<QGroupBox>(form, "groupBox");
    groupBox->setMinimumWidth(730);
    auto* inside = new QVBoxLayout(groupBox);
    descriptionLabel = NamedChild<QLabel>(groupBox, "descriptionLabel");
    descriptionLabel->setWordWrap(true);
    inside->addWidget(descriptionLabel);
    auto* scale = new QHBoxLayout;
    scale->setSpacing(80);
    eraserLabel = NamedChild<QLabel>(groupBox, "eraserLabel");
    fingerLabel = NamedChild<QLabel>(groupBox, "fingerLabel");
    penLabel = NamedChild<QLabel>(groupBox, "penLabel");
    scale->addWidget(eraserLabel);
    scale->addStretch();
    scale->addWidget(fingerLabel);
    scale->addStretch();
    scale->addWidget(penLabel);
    inside->addLayout(scale);
    auto* sliders = new QHBoxLayout;
    eraserToFingerSlider = Slider(groupBox, "eraserToFingerSlider", "Eraser to Finger Sensitivity");
    fingerToPenSlider = Slider(groupBox, "fingerToPenSlider", "Finger to Pen Sensitivity");
    sliders->addWidget(eraserToFingerSlider);
    sliders->addWidget(fingerToPenSlider);
    inside->addLayout(sliders);

    auto* trial = new QHBoxLayout;
    auto* pictures = new QVBoxLayout;
    penImageLabel = ToolPicture(groupBox, "penImageLabel", "Pen Image");
    fingerImageLabel = ToolPicture(groupBox, "fingerImageLabel", "No Tool Image");
    eraserImageLabel = ToolPicture(groupBox, "eraserImageLabel", "Eraser Image");
    for (QLabel* picture : {penImageLabel, fingerImageLabel, eraserImageLabel})
        pictures->addWidget(picture);
    trial->addLayout(pictures);
    testFrame = NamedChild<QFrame>(groupBox, "testFrame");
    testFrame->setFrameShape(QFrame::StyledPanel);
    testFrame->setFrameShadow(QFrame::Raised);
    testFrame->setMinimumSize(300, 250);
    auto* test = new QVBoxLayout(testFrame);
    testInstructionLabel = NamedChild<QLabel>(testFrame, "testInstructionLabel");
    testInstructionLabel->setFrameShape(QFrame::StyledPanel);
    testInstructionLabel->setFrameShadow(QFrame::Sunken);
    testInstructionLabel->setLineWidth(3);
    testInstructionLabel->setWordWrap(true);
    test->addWidget(testInstructionLabel);
    trial->addWidget(testFrame, 1);
    inside->addLayout(trial, 1);
    auto* last = new QHBoxLayout;
    defaultButton = NamedChild<QPushButton>(groupBox, "defaultButton");
    last->addWidget(defaultButton);
    last->addStretch();
    inside->addLayout(last);
    column->addWidget(groupBox, 1);

    frame = NamedChild<QFrame>(form, "frame");
    frame->setFixedHeight(33);
    auto* bar = new QHBoxLayout(frame);
    bar->setContentsMargins(6, 4, 6, 4);
    helpButton = NamedChild<QPushButton>(frame, "helpButton");
    okButton = NamedChild<QPushButton>(frame, "okButton");
    cancelButton = NamedChild<QPushButton>(frame, "cancelButton");
    bar->addWidget(helpButton);
    bar->addStretch();
    bar->addWidget(okButton);
    bar->addWidget(cancelButton);
    column->addWidget(frame);
}

CSwitchModeSettings::CSwitchModeSettings(QWidget* parent) : CPage(parent)
{
    m_bModal = true;
    m_nResourceID = kSwitchModePage;
    m_ui.setupUi(this);
    RetranslateUI();
    SetFont();
    m_bUpdating = true;
    m_ui.eraserToFingerSlider->setRange(0, kFingerValue);
    m_ui.fingerToPenSlider->setRange(kFingerValue, 800);
    m_bUpdating = false;
    for (QLabel* picture : {m_ui.penImageLabel, m_ui.fingerImageLabel, m_ui.eraserImageLabel}) {
        picture->setFrameShape(QFrame::NoFrame);
        picture->setLineWidth(1);
    }
    QMetaObject::connectSlotsByName(this);
}

void CSwitchModeSettings::RetranslateUI()
{
    setWindowTitle(ResourceText(2127));
    m_ui.groupBox->setTitle(ResourceText(2127));
    m_ui.descriptionLabel->setText(ResourceText(2134));
    m_ui.eraserLabel->setText(ResourceText(2135));
    m_ui.fingerLabel->setText(ResourceText(2136));
    m_ui.penLabel->setText(ResourceText(2137));
    m_ui.testInstructionLabel->setText(ResourceText(2138));
    m_ui.defaultButton->setText(ResourceText(2008));
    m_ui.helpButton->setText(ResourceText(2000));
    m_ui.okButton->setText(ResourceText(2001));
    m_ui.cancelButton->setText(ResourceText(2002));
    m_ui.penImageLabel->setPixmap(ResourcePixmap(123));
    m_ui.fingerImageLabel->setPixmap(ResourcePixmap(122));
    m_ui.eraserImageLabel->setPixmap(ResourcePixmap(124));
}

void CSwitchModeSettings::SetFont()
{
    const QFont font = CommonTabFont();
    for (QWidget* each : std::initializer_list<QWidget*>{
             m_ui.defaultButton, m_ui.helpButton, m_ui.okButton, m_ui.cancelButton, m_ui.descriptionLabel,
             m_ui.eraserLabel, m_ui.fingerLabel, m_ui.penLabel, m_ui.testInstructionLabel, m_ui.groupBox})
        each->setFont(font);
}

bool CSwitchModeSettings::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CSwitchModeSettings::ResetControls()
{
    setControlsToSettings();
}

void CSwitchModeSettings::setControlsToSettings()
{
    if (!HasRecord())
        return;
    m_bUpdating = true;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    const tag_MOUSE_SETTINGS mouse = settings->getMouseSettings();
    m_eraserToFinger = mouse.SwitchModeEraserValue;
    m_fingerToPen = mouse.SwitchModePenValue;
    const int fingerEraser = mouse.SwitchModeFingerEraserThresholdLimit;
    const int penFinger = mouse.SwitchModePenFingerThresholdLimit;
    // A VELKA board other than model 152 takes the two limits the other way round.
    const bool velka = m_board->getType() == ZB_BOARD_TYPE(3) &&
                       settings->getHardwareSettings().ModelNumber != kReversedLimitsExceptModel;
    m_ui.eraserToFingerSlider->setRange(velka ? fingerEraser : penFinger, kFingerValue);
    m_ui.fingerToPenSlider->setRange(kFingerValue + 1, velka ? penFinger : fingerEraser);
    m_bUpdating = false;
}

void CSwitchModeSettings::SetSliders()
{
    m_bUpdating = true;
    m_ui.eraserToFingerSlider->setValue(m_eraserToFinger);
    m_ui.fingerToPenSlider->setValue(m_fingerToPen);
    m_bUpdating = false;
}

void CSwitchModeSettings::show()
{
    CPage::show();
    if (HasRecord())
        SetSliders();
}

void CSwitchModeSettings::ToolChange(ZBSDK_BUTTON_ACTION tool)
{
    const struct {
        int tool;
        QLabel* picture;
    } pictures[] = {{12, m_ui.fingerImageLabel}, {13, m_ui.eraserImageLabel}, {14, m_ui.penImageLabel}};
    for (const auto& each : pictures)
        each.picture->setFrameShape(static_cast<int>(tool) == each.tool ? QFrame::Box : QFrame::NoFrame);
}

void CSwitchModeSettings::sendSwitchModeValuesToMain()
{
    const QVariantList values{QVariant(m_board ? m_board->getBoardNumber() : 0), QVariant(m_eraserToFinger),
                              QVariant(m_fingerToPen)};
    Q_EMIT MessageToMain(kSwitchModeMessage, QVariant(values));
}

void CSwitchModeSettings::on_eraserToFingerSlider_valueChanged(int value)
{
    if (m_bUpdating)
        return;
    m_eraserToFinger = value;
    sendSwitchModeValuesToMain();
}

void CSwitchModeSettings::on_fingerToPenSlider_valueChanged(int value)
{
    if (m_bUpdating)
        return;
    m_fingerToPen = value;
    sendSwitchModeValuesToMain();
}

void CSwitchModeSettings::on_okButton_clicked()
{
    if (m_bUpdating || !HasRecord())
        return;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    settings->setMouseSwitchModeEraserValue(m_eraserToFinger);
    settings->setMouseSwitchModePenValue(m_fingerToPen);
    settings->setMouseChanged(true);
    Q_EMIT CloseChildModalPage(true);
}

void CSwitchModeSettings::on_cancelButton_clicked()
{
    if (m_bUpdating)
        return;
    setControlsToSettings();
    sendSwitchModeValuesToMain();
    Q_EMIT CloseChildModalPage(false);
}

void CSwitchModeSettings::on_defaultButton_clicked()
{
    if (!HasRecord())
        return;
    const tag_MOUSE_SETTINGS mouse = m_board->getSettings()->getMouseSettings();
    m_eraserToFinger = mouse.SwitchModeEraserDefault;
    m_fingerToPen = mouse.SwitchModePenDefault;
    SetSliders();
    sendSwitchModeValuesToMain();
}

void CSwitchModeSettings::on_helpButton_clicked()
{
    DisplayHelp(CAtlString("TWTunewell.htm"), 0, 0, CAtlString(""));
}
