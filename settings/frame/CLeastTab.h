#pragma once
// The base of the tabs whose controls are still to come: each call the frame makes of such a tab
// is written down, and turning its controls off turns the tab off.

#include <QStringList>

#include "CSettingsPage.h"

class CLeastTab : public CSettingsPage {
    Q_OBJECT
public:
    CLeastTab(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    // In order, e.g. "SetDefaultSettings orient", "AdjustControls 3", "EnableAllControls 0".
    QStringList Calls() const { return m_calls; }

    void EnableAllControls(bool on) override;
    void AdjustControls(ZB_BOARD_TYPE type) override;
    void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults) override;
    void SetDefaultSettings(tag_ADVANCED_SETTINGS defaults) override;
    void SetDefaultSettings(tag_ICON_STRIP_SETTINGS defaults) override;
    void SetDefaultSettings(tag_MOUSE_SETTINGS defaults) override;
    void SetDefaultSettings(tag_ORIENT_SETTINGS defaults) override;
    void SetDefaultSettings(tag_VIDEO_OUTPUT_SETTINGS defaults) override;
    void SetDefaultSettings(tag_USB_AND_VIDEO_MAPPING_SETTINGS defaults) override;

protected:
    void Record(const QString& call) { m_calls << call; }

private:
    QStringList m_calls;
};
