#pragma once
// The "Edit Advanced Board Settings" dialog: four tab pages editing advanced settings of the
// workbench's active board. Each page reads its values when built and writes them only when the
// dialog applies it; the dialog keeps one changed flag per tab and applies a tab only when its
// flag is set. Pages report a user edit through applyButtonEnabled(), which marks the tab on
// show. Deletes itself when it closes.
//
// Tabs, in order: 0 points per second, 1 calibration and orientation, 2 mode switch, 3 filters.
//
// Threads: GUI thread only.

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QTabWidget;
class QVBoxLayout;

class CZBDiagWorkbench;
class CZBDiagUtils;
class CSettingTabComponentWidget;
class CPointsPerSecondWidget;
class COrientCalWidget;
class CZB6ModeSwitchWidget;
class CFilterToolsWidget;

class CAdvancedBoardSettingsDlg : public QDialog {
    Q_OBJECT

public:
    enum Tab { PointsPerSecondTab = 0, OrientCalTab = 1, ModeSwitchTab = 2, FilterToolsTab = 3 };

    // workbench: not owned, outlives the dialog. With a parent the dialog is 400 by 380, centred
    // on it. Tabs are enabled by the active board's model.
    CAdvancedBoardSettingsDlg(CZBDiagWorkbench* workbench, QWidget* parent);
    ~CAdvancedBoardSettingsDlg() override;

    // Applies the page at index when its changed flag is set; the flag stays.
    void confirmChanges(int index);

    int currentTabIndex() const { return m_currentTab; }
    int previousTabIndex() const { return m_previousTab; }
    // False for an index outside the tabs.
    bool isTabChanged(int index) const;

    QTabWidget* tabWidget() const { return m_tabWidget; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    CPointsPerSecondWidget* pointsPerSecondWidget() const { return m_pointsPerSecondWidget; }
    COrientCalWidget* orientCalWidget() const { return m_orientCalWidget; }
    CZB6ModeSwitchWidget* modeSwitchWidget() const { return m_modeSwitchWidget; }
    CFilterToolsWidget* filterToolsWidget() const { return m_filterToolsWidget; }

public Q_SLOTS:
    // Applies every changed tab, first to last, then closes.
    void okBtnClicked();
    // Applies the tab on show, clears its flag and disables Apply.
    void applyBtnClicked();
    // A page's control changed: marks the tab on show and enables Apply.
    void applyButtonEnabled();
    // Apply follows the changed flag of the tab now on show.
    void tabWidgetChanged(int index);
    // Opens the online help when the utility object is there.
    void launchHelpPage();

private:
    void initUI();
    void addPage(CSettingTabComponentWidget* page, const QString& title);
    void enableTabsByModel();

    CZBDiagWorkbench* m_workbench;
    CZBDiagUtils* m_utils = nullptr;
    int m_currentTab = 0;
    int m_previousTab = 0;
    // One per tab, in tab order.
    QList<bool> m_changed;
    QList<CSettingTabComponentWidget*> m_pages;
    QTabWidget* m_tabWidget = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QVBoxLayout* m_layout = nullptr;
    CPointsPerSecondWidget* m_pointsPerSecondWidget = nullptr;
    COrientCalWidget* m_orientCalWidget = nullptr;
    CZB6ModeSwitchWidget* m_modeSwitchWidget = nullptr;
    CFilterToolsWidget* m_filterToolsWidget = nullptr;
};
