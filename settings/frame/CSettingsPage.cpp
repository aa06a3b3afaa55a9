#include "CSettingsPage.h"

#include "CDialogs.h"
#include "CResourceManager.h"
#include "SettingsGroups.h"
#include "CZentaBoard.h"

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
