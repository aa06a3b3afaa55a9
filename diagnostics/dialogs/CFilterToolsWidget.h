#pragma once
// The "Filter Tools" tab of the advanced board-settings dialog: switches the contact filters of
// one board in three groups — the lesson-document program's two ink filters (user preferences),
// the board service's own filters (int settings of the board) and the controller's firmware
// filter (hardware parameter 32 read, writable parameter 0 written). Model 159 has only the first
// group.
//
// The firmware value arrives as an answer of the service, possibly after the user has changed
// boxes, and then overwrites the firmware box. Apply writes every control, whatever changed.
//
// Threads: GUI thread only.

#include <QList>

#include "CSettingTabComponentWidget.h"
#include "ZBSDKHardwareParameters.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;

class CFilterToolsWidget : public CSettingTabComponentWidget {
    Q_OBJECT

public:
    CFilterToolsWidget(CZBDiagWorkbench* workbench, CAdvancedBoardSettingsDlg* dialog, QWidget* parent);

    void applyChanges() override;

    // Where the ink filters' preferences live (user scope).
    static const wchar_t* const kQuillonKey;

    QGroupBox* quillonFiltersGrp() const { return m_quillonGrp; }
    QGroupBox* zbFiltersGrp() const { return m_zbGrp; }
    QGroupBox* fwFiltersGrp() const { return m_fwGrp; }
    QCheckBox* inkSmoothingChk() const { return m_inkSmoothingChk; }
    QCheckBox* antiAliasingChk() const { return m_antiAliasingChk; }
    QCheckBox* dragAssistChk() const { return m_dragAssistChk; }
    QCheckBox* colinearChk() const { return m_colinearChk; }
    QCheckBox* mouseAssistChk() const { return m_mouseAssistChk; }
    QCheckBox* edgeFilterChk() const { return m_edgeFilterChk; }
    QCheckBox* headFilterChk() const { return m_headFilterChk; }
    QCheckBox* spikeFilterChk() const { return m_spikeFilterChk; }
    QCheckBox* zb6FWFilterChk() const { return m_zb6FWFilterChk; }
    QPushButton* defaultBtn() const { return m_defaultBtn; }
    int firmwareFilterValue() const { return m_fwFilterValue; }

public Q_SLOTS:
    void setDefaultValues();
    // A user click on a group's own check box: all its boxes follow.
    void checkQuillonFiltersGrp(bool bChecked);
    void checkZBFiltersGrp(bool bChecked);
    void checkFWFiltersGrp(bool bChecked);
    // A box turned on turns its group on (without touching the group's other boxes).
    void checkInkSmoothingChk(int nState);
    void checkAntiAliasingChk(int nState);
    void checkDragAssistChk(int nState);
    void checkColinearChk(int nState);
    void checkMouseAssistChk(int nState);
    void checkEdgeFilterChk(int nState);
    void checkHeadFilterChk(int nState);
    void checkSpikeFilterChk(int nState);
    // Also turns the firmware group off, leaving the box clickable, when the box goes off.
    void checkZB6FWFilterChk(int nState);
    // The firmware filter's answer; only parameter 32 of this page's board counts.
    void retrieveHardwareParemeter(int nBoardNum, ZBSDK_HARDWARE_PARAMETER nParameter, double dValue);

private:
    void init();
    void initUI();
    void updateZB6FWFilterChk();
    void connectControls();
    bool readSetting(int setting) const;
    void writeSetting(int setting, unsigned int value) const;
    // Unchecks a group, leaving its boxes clickable.
    static void uncheckKeepingEnabled(QGroupBox* group, const QList<QCheckBox*>& boxes);
    QList<QCheckBox*> zbBoxes() const;

    CZBSDK2BoardSettings* m_boardSettings = nullptr;
    CZBSDK2Diag* m_diag = nullptr;
    unsigned char m_model = 0;
    // Collinear threshold, dead zone, first- and second-point time-outs written when on.
    int m_colinearThreshold = 0;
    int m_deadZone = 0;
    int m_point1Timeout = 0;
    int m_point2Timeout = 0;
    int m_fwFilterValue = 0;

    QGroupBox* m_quillonGrp = nullptr;
    QGroupBox* m_zbGrp = nullptr;
    QGroupBox* m_fwGrp = nullptr;
    QCheckBox* m_inkSmoothingChk = nullptr;
    QCheckBox* m_antiAliasingChk = nullptr;
    QCheckBox* m_dragAssistChk = nullptr;
    QCheckBox* m_colinearChk = nullptr;
    QCheckBox* m_mouseAssistChk = nullptr;
    QCheckBox* m_edgeFilterChk = nullptr;
    QCheckBox* m_headFilterChk = nullptr;
    QCheckBox* m_spikeFilterChk = nullptr;
    QCheckBox* m_zb6FWFilterChk = nullptr;
    QPushButton* m_defaultBtn = nullptr;
};
