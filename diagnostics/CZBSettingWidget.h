#pragma once
// The strip across the diagnostics main window: the table of the boards the service reports
// (connection icon, friendly port name, mode icon), the "Serial Ports" group that adds a board on
// a serial line or disables the selected one, the "Status" sentence of the selected board, the
// "Mode" group that switches it between projected and non-projected use, and "Veraze", which
// starts orientation for it. Its selection is the workbench's active board.
//
// The workbench connects updateListForTableWidget() to its boardListChanged() and
// updateIconForTableWidget() to its boardStatusChanged(). The records shown are the workbench's;
// between two list refreshes the table keeps those of the last one.
//
// Threads: GUI thread only. SDK calls are sent without waiting for the service; what they change
// shows at the next refresh.

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "ZBSDKEnums.h"
#include "ZBSDKTypes.h"

class QGroupBox;
class QHBoxLayout;
class QItemSelectionModel;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

class CComPortDlg;
class CZBDiagBoardProperty;
class CZBDiagUtils;
class CZBDiagWorkbench;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;

class CZBSettingWidget : public QFrame {
    Q_OBJECT

public:
    // workbench: not owned, outlives the strip. parent: also the parent of the mode-switch
    // warning box.
    CZBSettingWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CZBSettingWidget() override;
    CZBSettingWidget(const CZBSettingWidget&) = delete;
    CZBSettingWidget& operator=(const CZBSettingWidget&) = delete;

public Q_SLOTS:
    // The rows again from the workbench's records; selects the first row.
    void updateListForTableWidget();
    // The mode icons of the rows again; the rows stay.
    void updateIconForTableWidget();
    // The user's choice of a row (current, else previous), as the selection model tells it.
    void updateBoardSelection(QModelIndex current, QModelIndex previous);

private Q_SLOTS:
    void ignoreDoubleClick(const QModelIndex& index);
    void runOrient();
    void changeProjectedMode();
    void launchComPortDlg();
    void removeComPort();

private:
    void createLayout();
    void fillStatusTexts();
    void updateStatusAndModeGroups();
    void updateBoardStatus();
    void updateBoardMode();
    // The sentence of a board status for the selected board's family; a status outside 0 to 14
    // gives the general sentence 14.
    QString getBoardStatusMessage(ZB_BOARD_STATUS status) const;
    bool launchTableOrient();
    // The record of the selected row; null when the row is outside the boards list.
    CZBDiagBoardProperty* selectedBoard() const;
    // Its model number; 0 without a selected record.
    unsigned char selectedModel() const;
    static QString modeIconName(const CZBDiagBoardProperty& board);

    QWidget* m_parent;
    CZBDiagWorkbench* m_workbench;
    CZBSDK2BoardSettings* m_boardSettings;
    CZBSDK2Advanced* m_advanced;
    CZBDiagUtils* m_utils;
    QList<CZBDiagBoardProperty*> m_boards;
    QPointer<CComPortDlg> m_comPortDlg;  // deletes itself when closed
    QHBoxLayout* m_layout = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QItemSelectionModel* m_selectionModel = nullptr;
    int m_boardCount = 0;
    int m_selectedBoardNumber = 0;
    int m_selectedRow = 0;
    const int m_stripHeight = 80;
    QGroupBox* m_serialPortsGroup = nullptr;
    QVBoxLayout* m_serialPortsLayout = nullptr;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_disconnectButton = nullptr;
    QGroupBox* m_statusGroup = nullptr;
    QLabel* m_statusLabel = nullptr;
    QStringList m_statusTexts;
    QStringList m_largeCameraStatusTexts;
    QStringList m_cameraBarStatusTexts;
    QGroupBox* m_modeGroup = nullptr;
    QRadioButton* m_projectedButton = nullptr;
    QRadioButton* m_nonProjectedButton = nullptr;
    QPushButton* m_orientButton = nullptr;
};
