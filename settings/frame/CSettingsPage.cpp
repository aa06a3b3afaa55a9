#include "CSettingsPage.h"

#include <QGuiApplication>
#include <QScreen>

#include "CAnnotationArray.h"
#include "CDialogs.h"
#include "CPropertiesTabDlg.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "IAnnotation4Base.h"
#include "SettingsGroups.h"

CSettingsPage::CSettingsPage(QWidget* parent) : QWidget(parent)
{
}

CSettingsPage::CSettingsPage(boost::shared_ptr<CZentaBoard> board, QWidget* parent) : QWidget(parent)
{
    SetBoard(board);
}

CSettingsPage::CSettingsPage(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : QWidget(parent)
{
    SetBoard(board);
    SetTitle(title);
}

CSettingsPage::~CSettingsPage() = default;

void CSettingsPage::SetBoard(boost::shared_ptr<CZentaBoard> board)
{
    m_board = board;
}

void CSettingsPage::show()
{
    SetControlsToSettings();
    if (m_board && m_board->getType() == ZB_BOARD_TYPE(3))
        AdjustControls(ZB_BOARD_TYPE(3));
    QWidget::show();
}

void CSettingsPage::LaunchHelp()
{
    CDialogs::Current().Information(this, CResourceManager::LoadStringFromID(10),
                                    CResourceManager::LoadStringFromID(2005), QMessageBox::Ok);
}

void CSettingsPage::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS)
{
}

void CSettingsPage::SetDefaultSettings(tag_ADVANCED_SETTINGS)
{
}

void CSettingsPage::SetDefaultSettings(tag_ICON_STRIP_SETTINGS)
{
}

void CSettingsPage::SetDefaultSettings(tag_MOUSE_SETTINGS)
{
}

void CSettingsPage::SetDefaultSettings(tag_ORIENT_SETTINGS)
{
}

void CSettingsPage::SetDefaultSettings(tag_VIDEO_OUTPUT_SETTINGS)
{
}

void CSettingsPage::SetDefaultSettings(tag_USB_AND_VIDEO_MAPPING_SETTINGS)
{
}

bool CSettingsPage::customizePen(ZB_BOARD_PEN pen)
{
    boost::shared_ptr<CSettings> settings = m_board ? m_board->getSettings() : boost::shared_ptr<CSettings>();
    if (!settings)
        return false;
    const tag_PEN_AND_BUTTON_SETTINGS group = settings->getPenAndButtonSettings();
    if (!group.PenArray || pen < 0 || static_cast<size_t>(pen) >= group.PenArray->GetCount())
        return false;
    const QRect frame = m_mainWnd ? m_mainWnd->frameGeometry() : QGuiApplication::primaryScreen()->geometry();
    CPropertiesTabDlg dialog;
    const bool accepted = dialog.LaunchPropertiesTab((*group.PenArray)[static_cast<size_t>(pen)], frame);
    if (accepted) {
        settings->setPenAndButtonChanged(true);
        Q_EMIT SettingsChanged(true);
    }
    return accepted;
}
