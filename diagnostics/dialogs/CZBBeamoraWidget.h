#pragma once
// Tool bar panel of the interactive projector (model 167): statistics, errors, firmware update, touch detection.
// Answers are not shown here: the service decodes them into the log the workbench shows.
//
// Threads: GUI thread only.

#include <QFrame>

class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class CZBDiagUtils;
class CZBDiagWorkbench;

class CZBBeamoraWidget : public QFrame {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    CZBBeamoraWidget(CZBDiagWorkbench* workbench, QWidget* parent);

    QPushButton* statisticsButton() const { return m_statisticsBtn; }
    QPushButton* errorsButton() const { return m_errorsBtn; }
    QPushButton* flashButton() const { return m_flashBtn; }
    QPushButton* touchDetectionButton() const { return m_touchDetectionBtn; }

private Q_SLOTS:
    // Each reads the active board at the press.
    void runStatistics();
    void runErrors();
    void runFlashWizard();
    void runTouchDetection();

private:
    CZBDiagWorkbench* m_workbench;
    CZBDiagUtils* m_utils;
    int m_boardNumber = 0;
    QVBoxLayout* m_layout;
    QGroupBox* m_group;
    QHBoxLayout* m_groupLayout;
    QPushButton* m_statisticsBtn;
    QPushButton* m_errorsBtn;
    QPushButton* m_flashBtn;
    QPushButton* m_touchDetectionBtn;
};
