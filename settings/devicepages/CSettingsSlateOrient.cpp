#include "CSettingsSlateOrient.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cstdlib>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "SettingsGroups.h"

void Ui_SlateOrientForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("SlateOrientForm"));
    form->resize(514, 289);
    PaintFormWhite(form);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(9, 9, 9, 9);
    grid->setSpacing(6);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    auto* pair = new QVBoxLayout;
    pair->setSpacing(6);
    label = NamedChild<QLabel>(form, "label");
    pair->addWidget(label);
    displayComboBox = NamedChild<QComboBox>(form, "displayComboBox");
    pair->addWidget(displayComboBox);
    grid->addLayout(pair, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    QMetaObject::connectSlotsByName(form);
}

CSettingsSlateOrient::CSettingsSlateOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    m_ui.setupUi(this);
    RetranslateUI();
    SetFont();
    fillComboBoxWithScreens();
}

void CSettingsSlateOrient::RetranslateUI()
{
    const boost::shared_ptr<CSettings> settings = m_board ? m_board->getSettings() : boost::shared_ptr<CSettings>();
    const bool skyquill = settings && settings->getHardwareSettings().ModelNumber == 64;
    m_ui.label->setText(CResourceManager::LoadStringFromID(skyquill ? 205 : 206));
}

void CSettingsSlateOrient::SetFont()
{
    const QFont font = CommonTabFont();
    m_ui.label->setFont(font);
    m_ui.displayComboBox->setFont(font);
}

void CSettingsSlateOrient::clearComboBox(QComboBox* box)
{
    for (int i = box->count() - 1; i >= 0; --i)
        box->removeItem(i);
}

void CSettingsSlateOrient::fillComboBoxWithScreens()
{
    clearComboBox(m_ui.displayComboBox);
    m_displayRects.RemoveAll();
    const QDesktopWidget* desktop = QApplication::desktop();
    const int screens = desktop->numScreens();
    QRect surface;
    for (int i = 1; i <= screens; ++i) {
        m_ui.displayComboBox->addItem(QStringLiteral("%1 %2").arg(CResourceManager::LoadStringFromID(122)).arg(i));
        const QRect screen = desktop->screenGeometry(i - 1);
        m_displayRects.Add(CRect(screen.left(), screen.top(), screen.right(), screen.bottom()));
        surface = surface.united(screen);
    }
    if (screens >= 2) {
        m_ui.displayComboBox->addItem(CResourceManager::LoadStringFromID(123));
        m_displayRects.Add(CRect(surface.left(), surface.top(), surface.right(), surface.bottom()));
    }
}

void CSettingsSlateOrient::SetControlsToSettings()
{
    if (!m_board || !m_board->getSettings())
        return;
    const CRect stored = m_board->getSettings()->getOrientSettings().DisplayRect;
    int match = -1;
    for (size_t i = 0; i < m_displayRects.GetCount(); ++i) {
        const CRect& entry = m_displayRects[i];
        if (std::abs(entry.left - stored.left) < 5 && std::abs(entry.right - stored.right) < 5 &&
            std::abs(entry.bottom - stored.bottom) < 5 && std::abs(entry.top - stored.top) < 5)
            match = static_cast<int>(i);
    }
    m_ui.displayComboBox->setCurrentIndex(match);
}

void CSettingsSlateOrient::EnableAllControls(bool on)
{
    m_ui.displayComboBox->setEnabled(on);
}

void CSettingsSlateOrient::on_displayComboBox_currentIndexChanged(int index)
{
    if (!m_board || !m_board->getSettings() || index < 0 || static_cast<size_t>(index) >= m_displayRects.GetCount())
        return;
    m_board->getSettings()->setOrientDisplayRect(m_displayRects[static_cast<size_t>(index)]);
    m_board->getSettings()->setOrientChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSettingsSlateOrient::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWTunewell.htm"));
}
