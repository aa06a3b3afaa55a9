#include "CSettingsMouse.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

#include "AppInfoHelper.h"
#include "CFontInfoProp.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "QClickableLabel.h"
#include "QClickableUrl.h"
#include "UsageTrackingHelper.h"

namespace {

constexpr int kMouseTabArea = 269;
constexpr int kTestAreaOpenMs = 1500;
constexpr unsigned char kTouchRecognitionAlwaysModel = 152;

QPixmap Picture(int id)
{
    return ResourcePixmap(id);
}

QClickableLabel* ZoneLabel(QWidget* parent, const char* name)
{
    auto* zone = NamedChild<QClickableLabel>(parent, name);
    zone->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return zone;
}

}  // namespace

void Ui_MouseForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("MouseForm"));
    form->resize(590, 347);
    PaintFormWhite(form);
    auto* column = new QVBoxLayout(form);
    auto* columns = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    mouseAssistCheckbox = NamedChild<QCheckBox>(form, "mouseAssistCheckbox");
    hoverCheckbox = NamedChild<QCheckBox>(form, "hoverCheckbox");
    multipleTouchCheckbox = NamedChild<QCheckBox>(form, "multipleTouchCheckbox");
    mouseGesturesCheckbox = NamedChild<QCheckBox>(form, "mouseGesturesCheckbox");
    touchAndHoldCheckbox = NamedChild<QCheckBox>(form, "touchAndHoldCheckbox");
    popupMessagesCheckbox = NamedChild<QCheckBox>(form, "popupMessagesCheckbox");
    penFingerEraserCheckbox = NamedChild<QCheckBox>(form, "penFingerEraserCheckbox");
    for (QCheckBox* box : {mouseAssistCheckbox, hoverCheckbox, multipleTouchCheckbox, mouseGesturesCheckbox,
                           touchAndHoldCheckbox, popupMessagesCheckbox, penFingerEraserCheckbox})
        left->addWidget(box);
    for (QCheckBox* off : {hoverCheckbox, multipleTouchCheckbox, mouseGesturesCheckbox, penFingerEraserCheckbox})
        off->setEnabled(false);
    touchAndHoldCheckbox->setChecked(true);
    popupMessagesCheckbox->setChecked(true);
    penFingerEraserSettingsBtn = NamedChild<QPushButton>(form, "penFingerEraserSettingsBtn");
    penFingerEraserSettingsBtn->setEnabled(false);
    left->addWidget(penFingerEraserSettingsBtn, 0, Qt::AlignLeft);
    aboutTouchLbl = NamedChild<QClickableUrl>(form, "aboutTouchLbl");
    QPalette link = aboutTouchLbl->palette();
    link.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
    link.setColor(QPalette::Inactive, QPalette::WindowText, Qt::blue);
    link.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    aboutTouchLbl->setPalette(link);
    left->addWidget(aboutTouchLbl);
    left->addStretch();
    columns->addLayout(left);

    stackedWidget = NamedChild<QStackedWidget>(form, "stackedWidget");
    stackedWidget->setMinimumWidth(230);
    page = NamedChild<QWidget>(stackedWidget, "page");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    groupBox = NamedChild<QGroupBox>(page, "groupBox");
    groupBox->setFixedSize(230, 220);
    auto* grid = new QGridLayout(groupBox);
    sizeSlider = NamedChild<QSlider>(groupBox, "sizeSlider");
    sizeSlider->setOrientation(Qt::Horizontal);
    sizeSlider->setMaximum(40);
    sizeSlider->setPageStep(5);
    sizeSlider->setValue(27);
    grid->addWidget(sizeSlider, 0, 0, 1, 6);
    line = NamedChild<QFrame>(groupBox, "line");
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0);
    zone1 = ZoneLabel(groupBox, "zone1");
    zone2 = ZoneLabel(groupBox, "zone2");
    zone3 = ZoneLabel(groupBox, "zone3");
    zone4 = ZoneLabel(groupBox, "zone4");
    zone5 = ZoneLabel(groupBox, "zone5");
    grid->addWidget(zone1, 1, 1);
    grid->addWidget(zone2, 1, 2);
    grid->addWidget(zone3, 1, 3, 2, 1);
    grid->addWidget(zone4, 1, 4, 2, 1);
    grid->addWidget(zone5, 1, 5, 2, 1);
    zone0 = NamedChild<QClickableLabel>(groupBox, "zone0");
    zone0->setWordWrap(true);
    zone0->setScaledContents(true);
    grid->addWidget(zone0, 2, 0, 1, 3);
    label_2 = NamedChild<QLabel>(groupBox, "label_2");
    label_2->setWordWrap(true);
    grid->addWidget(label_2, 3, 0, 1, 3);
    frame = NamedChild<QFrame>(groupBox, "frame");
    frame->setFrameShape(QFrame::NoFrame);
    frame->setMinimumSize(16, 80);
    testFolder = NamedChild<QLabel>(frame, "testFolder");
    testFolder->setGeometry(0, 0, 81, 70);
    testFolder->setAlignment(Qt::AlignCenter);
    clickTest = NamedChild<QClickableLabel>(frame, "clickTest");
    clickTest->setGeometry(20, 20, 41, 41);
    clickTest->setAlignment(Qt::AlignCenter);
    grid->addWidget(frame, 3, 3, 1, 3);
    pageLayout->addWidget(groupBox);
    pageLayout->addStretch();
    stackedWidget->addWidget(page);

    page_2 = NamedChild<QWidget>(stackedWidget, "page_2");
    launchDoubleClickConfig = NamedChild<QClickableUrl>(page_2, "launchDoubleClickConfig");
    launchDoubleClickConfig->setGeometry(0, 10, 230, 31);
    launchDoubleClickConfig->setWordWrap(true);
    launchDoubleClickConfig->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    stackedWidget->addWidget(page_2);
    stackedWidget->setCurrentWidget(page_2);
    columns->addWidget(stackedWidget);
    column->addLayout(columns);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    defaultsButton = NamedChild<QPushButton>(form, "defaultsButton");
    bottom->addWidget(defaultsButton);
    column->addLayout(bottom);
}

CSettingsMouse::CSettingsMouse(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    m_ui.setupUi(this);
    RetranslateUI();
    SetFont();
    AdjustControlsForOS();
    m_ui.mouseAssistCheckbox->hide();
    m_ui.sizeSlider->setRange(0, 40);
    connect(m_ui.clickTest, &QClickableLabel::doubleClicked, this, &CSettingsMouse::testClick);
    connect(m_ui.aboutTouchLbl, static_cast<void (QClickableUrl::*)()>(&QClickableUrl::clicked), this,
            &CSettingsMouse::aboutTouchHelpClicked);
    // The zone labels are shortcuts for the slider.
    const std::pair<QClickableLabel*, int> zones[] = {{m_ui.zone0, 0},  {m_ui.zone1, 5},  {m_ui.zone2, 10},
                                                      {m_ui.zone3, 17}, {m_ui.zone4, 27}, {m_ui.zone5, 40}};
    for (const auto& zone : zones)
        connect(zone.first, &QClickableLabel::clicked, this,
                [this, value = zone.second](QMouseEvent*) { on_sizeSlider_valueChanged(value); });
    QMetaObject::connectSlotsByName(this);
}

void CSettingsMouse::RetranslateUI()
{
    m_ui.mouseAssistCheckbox->setText(ResourceText(180));
    m_ui.hoverCheckbox->setText(ResourceText(181));
    m_ui.multipleTouchCheckbox->setText(ResourceText(182));
    m_ui.mouseGesturesCheckbox->setText(ResourceText(183));
    m_ui.touchAndHoldCheckbox->setText(ResourceText(184));
    m_ui.popupMessagesCheckbox->setText(ResourceText(185));
    m_ui.penFingerEraserCheckbox->setText(ResourceText(4200));
    m_ui.penFingerEraserSettingsBtn->setText(ResourceText(2127));
    m_ui.aboutTouchLbl->setText(ResourceText(4201));
    m_ui.groupBox->setTitle(ResourceText(186));
    m_ui.label_2->setText(ResourceText(187));
    m_ui.zone0->setText(ResourceText(188));
    m_ui.launchDoubleClickConfig->setText(ResourceText(4233));
    m_ui.defaultsButton->setText(ResourceText(2008));
    int id = 183;
    for (QLabel* zone : {m_ui.zone1, m_ui.zone2, m_ui.zone3, m_ui.zone4, m_ui.zone5})
        zone->setPixmap(Picture(id++));
}

void CSettingsMouse::SetFont()
{
    const QFont font = CommonTabFont();
    for (QWidget* each : std::initializer_list<QWidget*>{
             m_ui.mouseAssistCheckbox, m_ui.hoverCheckbox, m_ui.multipleTouchCheckbox, m_ui.mouseGesturesCheckbox,
             m_ui.touchAndHoldCheckbox, m_ui.popupMessagesCheckbox, m_ui.penFingerEraserCheckbox,
             m_ui.penFingerEraserSettingsBtn, m_ui.defaultsButton, m_ui.groupBox, m_ui.label_2, m_ui.zone0})
        each->setFont(font);
    m_ui.aboutTouchLbl->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    QFont link = m_ui.aboutTouchLbl->font();
    link.setPixelSize(11);
    m_ui.aboutTouchLbl->setFont(link);
    m_ui.stackedWidget->setFont(link);
}

bool CSettingsMouse::HasRecord() const
{
    return m_board && m_board->getSettings();
}

unsigned char CSettingsMouse::ModelNumber() const
{
    return HasRecord() ? m_board->getSettings()->getHardwareSettings().ModelNumber : 0;
}

void CSettingsMouse::SetDefaultSettings(tag_MOUSE_SETTINGS defaults)
{
    m_defaultSettings = defaults;
}

void CSettingsMouse::ReadFirmwareVersion()
{
    const CAtlString version = m_board->getSettings()->getHardwareSettings().FirmwareVersion;
    int position = 0;
    const auto number = [](const CAtlString& token) { return ConvertCAtlStringToQString(token).toInt(nullptr, 10); };
    m_firmwareMajor = number(version.Tokenize(L".", position));
    for (int* each : {&m_firmwareMinor, &m_firmwareBuild, &m_firmwareFourth}) {
        if (position < 0)
            break;
        const CAtlString token = version.Tokenize(L".", position);
        if (!token.IsEmpty())
            *each = number(token);
    }
}

void CSettingsMouse::SetControlsToSettings()
{
    m_bUpdating = true;
    if (HasRecord()) {
        ReadFirmwareVersion();
        if (m_board->getType() == ZB_BOARD_TYPE_FULCRA)
            AdjustControlsForFulcra();
        const tag_MOUSE_SETTINGS mouse = m_board->getSettings()->getMouseSettings();
        m_ui.mouseAssistCheckbox->setChecked(mouse.EnableMouseAssist);
        m_ui.hoverCheckbox->setChecked(mouse.EnableHover);
        if (m_multiTouchBox)
            m_ui.multipleTouchCheckbox->setChecked(mouse.MultipleTouch);
        m_ui.mouseGesturesCheckbox->setChecked(mouse.EnableGestures);
        m_ui.touchAndHoldCheckbox->setChecked(mouse.EnableTouchAndHold);
        m_ui.popupMessagesCheckbox->setChecked(mouse.EnablePopupMessages);
        m_ui.sizeSlider->setValue(mouse.DoubleClickZone);
    }
    m_bUpdating = false;
}

void CSettingsMouse::EnableAllControls(bool on)
{
    for (QWidget* each : std::initializer_list<QWidget*>{
             m_ui.mouseAssistCheckbox, m_ui.hoverCheckbox, m_ui.multipleTouchCheckbox, m_ui.mouseGesturesCheckbox,
             m_ui.touchAndHoldCheckbox, m_ui.popupMessagesCheckbox, m_ui.penFingerEraserCheckbox,
             m_ui.penFingerEraserSettingsBtn, m_ui.sizeSlider, m_ui.zone0, m_ui.zone1, m_ui.zone2, m_ui.zone3,
             m_ui.zone4, m_ui.zone5})
        each->setEnabled(on);
}

void CSettingsMouse::show()
{
    ResetTestArea();
    CSettingsPage::show();
}

void CSettingsMouse::LaunchHelp()
{
    UsageTrackingCreateEvent(kMouseTabArea, 1, 105, 1);
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingMouseSettings.htm"));
}

void CSettingsMouse::aboutTouchHelpClicked()
{
    UsageTrackingCreateEvent(kMouseTabArea, 1, 105, 2);
    const QString page = GetSupportPage("/support/touchrecognition");
    if (page.isEmpty()) {
        std::fprintf(stderr, "Tunewell: the installation gives no \"Support Web Address\"; the touch recognition "
                             "page cannot be opened\n");
        return;
    }
    zbsettings::ShowWebPage(page);
}

void CSettingsMouse::launchDoubleClickConfig()
{
}

void CSettingsMouse::Changed(int event, int value)
{
    m_board->getSettings()->setMouseChanged(true);
    Q_EMIT SettingsChanged(false);
    UsageTrackingCreateEvent(kMouseTabArea, 1, event, value);
}

void CSettingsMouse::on_mouseAssistCheckbox_clicked(bool checked)
{
    if (!HasRecord())
        return;
    m_board->getSettings()->setMouseEnableMouseAssist(checked);
    Changed(116, checked);
}

void CSettingsMouse::on_hoverCheckbox_clicked(bool checked)
{
    if (!HasRecord())
        return;
    m_board->getSettings()->setMouseEnableHover(checked);
    Changed(117, checked);
}

void CSettingsMouse::on_multipleTouchCheckbox_clicked(bool checked)
{
    if (!HasRecord())
        return;
    m_board->getSettings()->setMouseMultipleTouch(checked);
    // Gestures need multitouch.
    if (!checked && m_board->getSettings()->getMouseSettings().EnableGestures) {
        m_ui.mouseGesturesCheckbox->setChecked(false);
        on_mouseGesturesCheckbox_clicked(false);
    }
    Changed(118, checked);
}

void CSettingsMouse::on_mouseGesturesCheckbox_clicked(bool checked)
{
    if (!HasRecord())
        return;
    m_board->getSettings()->setMouseEnableGestures(checked);
    if (checked && !m_board->getSettings()->getMouseSettings().MultipleTouch) {
        if (m_multiTouchBox)
            m_ui.multipleTouchCheckbox->setChecked(true);
        on_multipleTouchCheckbox_clicked(true);
    } else if (!checked && !m_multiTouchBox) {
        on_multipleTouchCheckbox_clicked(false);
    }
    Changed(119, checked);
}

void CSettingsMouse::on_touchAndHoldCheckbox_clicked(bool checked)
{
    if (!HasRecord())
        return;
    m_board->getSettings()->setMouseEnableTouchAndHold(checked);
    m_board->getSettings()->setMouseChanged(true);
    Q_EMIT MessageToMain(9, m_board->getBoardNumber());
    Changed(120, checked);
}

void CSettingsMouse::on_popupMessagesCheckbox_clicked(bool checked)
{
    if (!HasRecord())
        return;
    m_board->getSettings()->setMouseEnablePopupMessages(checked);
    m_board->getSettings()->setMouseChanged(true);
    Q_EMIT MessageToMain(8, m_board->getBoardNumber());
    Changed(121, checked);
}

void CSettingsMouse::on_penFingerEraserCheckbox_stateChanged(int state)
{
    if (!HasRecord())
        return;
    // Model 152 keeps its settings button as it is.
    const bool ownsButton =
        m_board->getType() == ZB_BOARD_TYPE_VELKA && ModelNumber() != kTouchRecognitionAlwaysModel;
    const bool on = state == Qt::Checked;
    if ((state == Qt::Unchecked || on) && ownsButton)
        m_ui.penFingerEraserSettingsBtn->setEnabled(on);
    m_board->getSettings()->setMouseEnableSwitchMode(on);
    m_board->getSettings()->setMouseChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsMouse::on_penFingerEraserSettingsBtn_clicked(bool checked)
{
    if (!m_board)
        return;
    Q_EMIT ControlSelected(24, m_board->getBoardNumber());
    UsageTrackingCreateEvent(kMouseTabArea, 1, 123, checked);
}

void CSettingsMouse::on_sizeSlider_valueChanged(int value)
{
    if (m_bUpdating || !HasRecord())
        return;
    m_ui.sizeSlider->setValue(value);
    m_ui.clickTest->show();
    m_ui.clickTest->setPixmap(drawTestAreaImage(value, value));
    m_ui.testFolder->setPixmap(Picture(180));
    m_board->getSettings()->setMouseDoubleClickZone(m_ui.sizeSlider->value());
    m_board->getSettings()->setMouseChanged(true);
    Q_EMIT SettingsChanged(false);
}

QPixmap CSettingsMouse::drawTestAreaImage(int w, int h)
{
    QPixmap square(w, h);
    if (w > 0 && h > 0) {
        square.fill(Qt::darkCyan);
        QPainter painter(&square);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, w - 1, h - 1);
    }
    return square;
}

void CSettingsMouse::ResetTestArea()
{
    const int zone = HasRecord() ? m_board->getSettings()->getMouseSettings().DoubleClickZone : 0;
    m_ui.clickTest->show();
    m_ui.clickTest->setPixmap(drawTestAreaImage(zone, zone));
    m_ui.testFolder->setPixmap(Picture(180));
}

void CSettingsMouse::testClick(QMouseEvent* event)
{
    const auto size = [](const QLabel* label) { return label->pixmap() ? label->pixmap()->size() : QSize(); };
    const QSize target = size(m_ui.zone5);
    const QSize square = size(m_ui.clickTest);
    const QPoint centre(target.width() / 2, target.height() / 2);
    const int halfWidth = square.width() / 2;
    const int halfHeight = square.height() / 2;
    const QPoint at = event->pos();
    if (at.x() < centre.x() - halfWidth || at.x() > centre.x() + halfWidth || at.y() < centre.y() - halfHeight ||
        at.y() > centre.y() + halfHeight)
        return;
    m_ui.clickTest->hide();
    m_ui.testFolder->setPixmap(Picture(181));
    QTimer::singleShot(kTestAreaOpenMs, this, &CSettingsMouse::onTestAreaTimer);
}

void CSettingsMouse::onTestAreaTimer()
{
    ResetTestArea();
}

void CSettingsMouse::on_defaultsButton_clicked()
{
    if (!HasRecord())
        return;
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    // The switch-mode values are the board's and its dialog's, not factory values.
    const tag_MOUSE_SETTINGS current = settings->getMouseSettings();
    m_defaultSettings.SwitchModeEraserValue = current.SwitchModeEraserValue;
    m_defaultSettings.SwitchModePenValue = current.SwitchModePenValue;
    m_defaultSettings.SwitchModePenFingerThresholdLimit = current.SwitchModePenFingerThresholdLimit;
    m_defaultSettings.SwitchModeFingerEraserThresholdLimit = current.SwitchModeFingerEraserThresholdLimit;
    m_defaultSettings.SwitchModePenDefault = current.SwitchModePenDefault;
    m_defaultSettings.SwitchModeEraserDefault = current.SwitchModeEraserDefault;
    const ZB_BOARD_TYPE type = m_board->getType();
    m_defaultSettings.EnableSwitchMode = type != ZB_BOARD_TYPE_VELKA;
    settings->setMouseSettings(m_defaultSettings);
    settings->setMouseChanged(true);
    SetControlsToSettings();
    ResetTestArea();
    switch (type) {
    case ZB_BOARD_TYPE_VELKA: AdjustControlsForOrvane(); break;
    case ZB_BOARD_TYPE_PELLION: AdjustControlsForPellion(); break;
    case ZB_BOARD_TYPE_TOUCH: AdjustControlsForKraitanOrKoleon(); break;
    default: break;
    }
    Q_EMIT SettingsChanged(false);
    UsageTrackingCreateEvent(kMouseTabArea, 1, 109, 1);
}

void CSettingsMouse::AdjustControls(ZB_BOARD_TYPE type)
{
    switch (type) {
    case ZB_BOARD_TYPE_TOUCH: AdjustControlsForKraitanOrKoleon(); break;
    case ZB_BOARD_TYPE_KAVIO: AdjustControlsForKavio(); break;
    case ZB_BOARD_TYPE_SKYQUILL: AdjustControlsForSkyquill(); break;
    case ZB_BOARD_TYPE_VELKA: AdjustControlsForOrvane(); break;
    case ZB_BOARD_TYPE_DRAVIUM_LECTERN:
    case ZB_BOARD_TYPE_PEN_DISPLAY: AdjustControlsForDravium(); break;
    case ZB_BOARD_TYPE_RT920: AdjustControlsForRT920(); break;
    case ZB_BOARD_TYPE_FULCRA: AdjustControlsForFulcra(); break;
    case ZB_BOARD_TYPE_CORVEX: AdjustControlsForCorvex(); break;
    case ZB_BOARD_TYPE_PELLION: AdjustControlsForPellion(); break;
    case ZB_BOARD_TYPE_CALVENNE: AdjustControlsForCalvenne(); break;
    case ZB_BOARD_TYPE_BEAMORA60: AdjustControlsForIPJ(); break;
    case ZB_BOARD_TYPE_ZBR: AdjustControlsForZBR(); break;
    default: break;
    }
}

void CSettingsMouse::AdjustControlsForOS()
{
    m_ui.stackedWidget->setCurrentIndex(0);
}

void CSettingsMouse::AdjustControlsForKraitanOrKoleon()
{
    const unsigned char model = ModelNumber();
    if (model != 146 && model != 151)
        return;
    m_ui.penFingerEraserCheckbox->setEnabled(true);
    m_ui.penFingerEraserCheckbox->setChecked(m_board->getSettings()->getMouseSettings().EnableSwitchMode);
    m_ui.penFingerEraserSettingsBtn->setEnabled(false);
}

void CSettingsMouse::AdjustControlsForKavio()
{
    m_ui.hoverCheckbox->setEnabled(true);
    m_ui.multipleTouchCheckbox->setEnabled(true);
    m_ui.mouseGesturesCheckbox->setEnabled(true);
}

void CSettingsMouse::AdjustControlsForSkyquill()
{
    m_ui.hoverCheckbox->setEnabled(true);
}

void CSettingsMouse::AdjustControlsForOrvane()
{
    if (!HasRecord())
        return;
    const tag_MOUSE_SETTINGS mouse = m_board->getSettings()->getMouseSettings();
    const bool supported = mouse.SwitchModeIsAvailable || ModelNumber() == 154;
    m_ui.aboutTouchLbl->setVisible(supported);
    m_ui.penFingerEraserCheckbox->setEnabled(supported);
    m_ui.penFingerEraserCheckbox->setChecked(supported && mouse.EnableSwitchMode);
    m_ui.penFingerEraserSettingsBtn->setEnabled(supported && mouse.EnableSwitchMode);
    m_defaultSettings.SwitchModeIsAvailable = mouse.SwitchModeIsAvailable;
}

void CSettingsMouse::AdjustControlsForDravium()
{
    m_ui.hoverCheckbox->setEnabled(true);
}

void CSettingsMouse::AdjustControlsForRT920()
{
    m_ui.hoverCheckbox->setEnabled(false);
}

void CSettingsMouse::AdjustControlsForFulcra()
{
    // 1.9.83 and later; the fourth number plays no part.
    const bool newer = m_firmwareMajor > 1 || (m_firmwareMajor == 1 && m_firmwareMinor > 9) ||
                       (m_firmwareMajor == 1 && m_firmwareMinor == 9 && m_firmwareBuild > 82);
    if (!newer && ModelNumber() != 155)
        return;
    m_ui.multipleTouchCheckbox->setEnabled(false);
    m_ui.mouseGesturesCheckbox->setEnabled(true);
    m_multiTouchBox = false;
}

void CSettingsMouse::AdjustControlsForCorvex()
{
    m_ui.hoverCheckbox->setEnabled(false);
    m_ui.multipleTouchCheckbox->setEnabled(false);
    m_ui.mouseGesturesCheckbox->setEnabled(false);
}

void CSettingsMouse::AdjustControlsForPellion()
{
    m_ui.hoverCheckbox->setEnabled(false);
    m_ui.multipleTouchCheckbox->setEnabled(false);
    m_ui.mouseGesturesCheckbox->setEnabled(true);
    if (HasRecord()) {
        const boost::shared_ptr<CSettings> settings = m_board->getSettings();
        if (!settings->getMouseSettings().MultipleTouch) {
            m_ui.multipleTouchCheckbox->setChecked(true);
            settings->setMouseMultipleTouch(true);
            settings->setMouseChanged(true);
            Q_EMIT SettingsChanged(false);
        }
        m_ui.penFingerEraserCheckbox->setEnabled(true);
        m_ui.penFingerEraserCheckbox->setChecked(settings->getMouseSettings().EnableSwitchMode);
    }
    m_ui.penFingerEraserSettingsBtn->setEnabled(false);
    m_ui.aboutTouchLbl->show();
}

void CSettingsMouse::AdjustControlsForCalvenne()
{
    m_ui.hoverCheckbox->setEnabled(false);
    m_ui.multipleTouchCheckbox->setEnabled(true);
    m_ui.penFingerEraserCheckbox->setEnabled(false);
    m_ui.penFingerEraserCheckbox->setChecked(false);
    m_ui.penFingerEraserSettingsBtn->setEnabled(false);
    m_ui.aboutTouchLbl->show();
}

void CSettingsMouse::AdjustControlsForIPJ()
{
    m_ui.aboutTouchLbl->hide();
    m_ui.mouseAssistCheckbox->setEnabled(false);
    m_ui.penFingerEraserCheckbox->setEnabled(false);
    m_ui.penFingerEraserCheckbox->setChecked(false);
    m_ui.penFingerEraserSettingsBtn->setEnabled(false);
}

void CSettingsMouse::AdjustControlsForZBR()
{
    m_ui.hoverCheckbox->setEnabled(false);
    m_ui.multipleTouchCheckbox->setEnabled(false);
    m_ui.mouseGesturesCheckbox->setEnabled(true);
    m_ui.penFingerEraserCheckbox->setEnabled(false);
    if (HasRecord()) {
        const tag_MOUSE_SETTINGS mouse = m_board->getSettings()->getMouseSettings();
        m_ui.multipleTouchCheckbox->setChecked(mouse.MultipleTouch);
        m_ui.penFingerEraserCheckbox->setChecked(mouse.EnableSwitchMode);
    }
    m_ui.penFingerEraserSettingsBtn->setEnabled(false);
    m_ui.aboutTouchLbl->show();
}
