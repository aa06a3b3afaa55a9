#pragma once
// The base of every tab of one board's settings.

#include <QString>
#include <QVariant>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include "WinDefs.h"
#include "ZBBoardType.h"

class CZentaBoard;
struct tag_PEN_AND_BUTTON_SETTINGS;
struct tag_ADVANCED_SETTINGS;
struct tag_ICON_STRIP_SETTINGS;
struct tag_MOUSE_SETTINGS;
struct tag_ORIENT_SETTINGS;
struct tag_VIDEO_OUTPUT_SETTINGS;
struct tag_USB_AND_VIDEO_MAPPING_SETTINGS;
enum ZB_BOARD_PEN : int32_t;

class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit CSettingsPage(QWidget* parent = nullptr);
    CSettingsPage(boost::shared_ptr<CZentaBoard> board, QWidget* parent);
    CSettingsPage(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
    ~CSettingsPage() override;

    void SetBoard(boost::shared_ptr<CZentaBoard> board);
    void SetTitle(QString title) { m_title = title; }
    QString Title() const { return m_title; }
    void setMainWnd(QWidget* mainWnd) { m_mainWnd = mainWnd; }

    virtual void SetControlsToSettings() {}
    virtual void EnableAllControls(bool) {}
    virtual void show();
    virtual void LaunchHelp();
    virtual void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults);
    virtual void SetDefaultSettings(tag_ADVANCED_SETTINGS defaults);
    virtual void SetDefaultSettings(tag_ICON_STRIP_SETTINGS defaults);
    virtual void SetDefaultSettings(tag_MOUSE_SETTINGS defaults);
    virtual void SetDefaultSettings(tag_ORIENT_SETTINGS defaults);
    virtual void SetDefaultSettings(tag_VIDEO_OUTPUT_SETTINGS defaults);
    virtual void SetDefaultSettings(tag_USB_AND_VIDEO_MAPPING_SETTINGS defaults);
    virtual void AdjustControls(ZB_BOARD_TYPE) {}

    // Edits one pen of the board's pens in the properties window, placed by the main window (the
    // primary screen without one); when the user accepts, the pen group is marked and applied at
    // once. False for a pen the board lacks.
    bool customizePen(ZB_BOARD_PEN pen);

Q_SIGNALS:
    void ControlSelected(UINT resourceID, UINT index);
    void MessageToMain(UINT messageID, QVariant data);
    void SettingsChanged(bool bAutoSave = false);

protected:
    boost::shared_ptr<CZentaBoard> m_board;
    QString m_title;
    QWidget* m_mainWnd = nullptr;
};
