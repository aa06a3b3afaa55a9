#include "SettingDialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "KeyboardSettings.h"

CSettingDialog::CSettingDialog(const QString& title, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(title);
    setModal(false);
    SetupGUI();
    LoadSettings();
    layout()->setMargin(10);
    layout()->setSpacing(2);
    const QSize size = layout()->minimumSize();
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

CSettingDialog::~CSettingDialog() = default;

void CSettingDialog::SetupGUI()
{
    auto* column = new QVBoxLayout(this);

    auto* soundBox = new QGroupBox(tr("Sound:"), this);
    auto* soundRow = new QHBoxLayout(soundBox);
    m_radioClick = new QRadioButton(tr("click"), soundBox);
    m_radioNoSound = new QRadioButton(tr("No sound"), soundBox);
    soundRow->addWidget(m_radioClick);
    soundRow->addWidget(m_radioNoSound);
    column->addWidget(soundBox);

    auto* keysBox = new QGroupBox(tr("Number of keys in Classic view:"), this);
    auto* keysRow = new QHBoxLayout(keysBox);
    m_radio101 = new QRadioButton(tr("101"), keysBox);
    m_radio102 = new QRadioButton(tr("102"), keysBox);
    keysRow->addWidget(m_radio101);
    keysRow->addWidget(m_radio102);
    // The group's title is not part of its size hint: the box grows to show it whole.
    const int titleWidth = QFontMetrics(font()).width(keysBox->title()) + 20;
    if (titleWidth > keysBox->minimumWidth())
        keysBox->setMinimumWidth(titleWidth);
    column->addWidget(keysBox);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CSettingDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CSettingDialog::OnCancel);
}

void CSettingDialog::LoadSettings()
{
    m_classicKeyCount = ReadKeyboardSetting(L"ClassicNumber", 101);
    m_soundSetting = ReadKeyboardSetting(L"IfHasSound", 4);
    m_layoutKind = ReadKeyboardSetting(L"KeyboardLayout", 0);
    UpdateSettingsGUI();
}

void CSettingDialog::SaveSettings()
{
    WriteKeyboardSetting(L"ClassicNumber", m_classicKeyCount);
    WriteKeyboardSetting(L"IfHasSound", m_soundSetting);
}

void CSettingDialog::UpdateSettingsGUI()
{
    if (!m_radio101 || !m_radio102 || !m_radioClick || !m_radioNoSound)
        return;
    const bool classic = m_layoutKind == 0;
    if (classic) {
        if (m_classicKeyCount == 101)
            m_radio101->setChecked(true);
        else if (m_classicKeyCount == 102)
            m_radio102->setChecked(true);
    }
    m_radio101->setEnabled(classic);
    m_radio102->setEnabled(classic);
    if (m_soundSetting == 4)
        m_radioNoSound->setChecked(true);
    else if (m_soundSetting == 5)
        m_radioClick->setChecked(true);
}

void CSettingDialog::UpdateSettingsLocal()
{
    if (m_radio101 && m_radio101->isChecked())
        m_classicKeyCount = 101;
    else if (m_radio102 && m_radio102->isChecked())
        m_classicKeyCount = 102;
    if (m_radioClick && m_radioClick->isChecked())
        m_soundSetting = 5;
    else if (m_radioNoSound && m_radioNoSound->isChecked())
        m_soundSetting = 4;
}

void CSettingDialog::OnOK()
{
    UpdateSettingsLocal();
    SaveSettings();
    accept();
}

void CSettingDialog::OnCancel()
{
    reject();
}
