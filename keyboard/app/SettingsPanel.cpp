#include "SettingsPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRect>

#include "HelpButton.h"
#include "KeyboardController.h"
#include "SettingDialog.h"

namespace {

// The room the dialog keeps between itself and the keyboard when it sits above it.
const int kGapAbove = 28;

// The start that centres a span of `inner` edges over the span of `outer` edges (inclusive
// edges, division truncated toward zero).
int CentredStart(int outerFirst, int outerLast, int innerFirst, int innerLast)
{
    return outerFirst + (outerLast + innerFirst - innerLast - outerFirst) / 2;
}

}  // namespace

CSettingsPanel::CSettingsPanel(CKeyboardController* controller) : m_controller(controller)
{
    m_layoutChoice = new QComboBox(this);
    m_layoutChoice->addItem(tr("Classic"));
    m_layoutChoice->addItem(tr("Simple"));
    m_layoutChoice->addItem(tr("Simple Caps"));
    m_layoutChoice->addItem(tr("Number Pad"));
    const int kind = m_controller ? m_controller->m_layoutKind : 0;
    m_layoutChoice->setCurrentIndex(kind >= 0 && kind < 4 ? kind : 0);
    if (m_controller)
        connect(m_layoutChoice, SIGNAL(activated(int)), m_controller, SLOT(OnLayoutChange(int)));

    m_settingsButton = new QPushButton(tr("Settings"), this);
    connect(m_settingsButton, &QPushButton::clicked, this, &CSettingsPanel::OnSettingsClicked);

    m_helpButton = new CHelpButton(nullptr, m_controller);
    m_helpButton->setParent(this);

    m_rowLayout = new QHBoxLayout();
    m_rowLayout->setMargin(0);
    m_rowLayout->setSpacing(2);
    m_rowLayout->addWidget(m_layoutChoice);
    m_rowLayout->addWidget(m_settingsButton);
    m_rowLayout->addWidget(m_helpButton);
    m_rowLayout->addStretch();
    setLayout(m_rowLayout);

    CreateDialog();
}

CSettingsPanel::~CSettingsPanel()
{
    delete m_settingDialog;
}

void CSettingsPanel::CreateDialog()
{
    if (m_settingDialog)
        return;
    m_settingDialog = new CSettingDialog(tr("Keyboard Settings"), this);
    connect(m_settingDialog, &QDialog::accepted, this, &CSettingsPanel::OnSettingChange);
}

void CSettingsPanel::CloseDialog()
{
    if (m_settingDialog)
        m_settingDialog->hide();
}

void CSettingsPanel::OnSettingsClicked()
{
    CreateDialog();
    if (m_settingDialog->isVisible())
        m_settingDialog->hide();
    else
        LaunchSettingDialog();
}

void CSettingsPanel::LaunchSettingDialog()
{
    if (!m_controller)
        return;
    m_configMode = m_controller->IsConfigMode();
    const QRect keyboard = window()->frameGeometry();
    CreateDialog();
    m_settingDialog->LoadSettings();
    m_settingDialog->show();

    const QRect frame = m_settingDialog->frameGeometry();
    int x = 0;
    int y = 0;
    if (m_configMode) {
        const QRect screen = QApplication::desktop()->screenGeometry(m_settingDialog);
        x = CentredStart(screen.left(), screen.right(), frame.left(), frame.right());
        y = CentredStart(screen.top(), screen.bottom(), frame.top(), frame.bottom());
    } else {
        const int height = frame.bottom() - frame.top() + 1;
        x = CentredStart(keyboard.left(), keyboard.right(), frame.left(), frame.right());
        y = keyboard.top() > height + kGapAbove ? keyboard.top() - height - kGapAbove : keyboard.bottom() + 1;
    }
    m_settingDialog->move(x, y);
}

void CSettingsPanel::OnSettingChange()
{
    if (m_configMode || !m_controller || !m_settingDialog)
        return;
    if (m_controller->m_layoutKind == 0)
        m_controller->OnLayoutChange(m_settingDialog->ClassicKeyCount());
    m_controller->m_soundSetting = m_settingDialog->SoundSetting();
}
