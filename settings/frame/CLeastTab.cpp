#include "CLeastTab.h"

#include "SettingsGroups.h"

CLeastTab::CLeastTab(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
}

void CLeastTab::EnableAllControls(bool on)
{
    Record(QStringLiteral("EnableAllControls %1").arg(on ? 1 : 0));
    setEnabled(on);
}

void CLeastTab::AdjustControls(ZB_BOARD_TYPE type)
{
    Record(QStringLiteral("AdjustControls %1").arg(static_cast<int>(type)));
}

void CLeastTab::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings pen and button"));
}

void CLeastTab::SetDefaultSettings(tag_ADVANCED_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings advanced"));
}

void CLeastTab::SetDefaultSettings(tag_ICON_STRIP_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings icon strip"));
}

void CLeastTab::SetDefaultSettings(tag_MOUSE_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings mouse"));
}

void CLeastTab::SetDefaultSettings(tag_ORIENT_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings orient"));
}

void CLeastTab::SetDefaultSettings(tag_VIDEO_OUTPUT_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings output"));
}

void CLeastTab::SetDefaultSettings(tag_USB_AND_VIDEO_MAPPING_SETTINGS)
{
    Record(QStringLiteral("SetDefaultSettings usb and video"));
}
