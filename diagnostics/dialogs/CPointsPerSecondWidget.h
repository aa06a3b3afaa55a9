#pragma once
// "Points Per Second" tab of the advanced board-settings dialog: a slider from 2 to 9 for the
// older controllers, int setting 13 for models up to 132 ("QC5 - QC6"), 14 for model 133 ("QC7").
// The page's value follows the slider only when the user releases the handle or presses
// "Default"; keys, wheel and groove clicks move the slider without changing the value.
//
// Threads: GUI thread only.

#include "CSettingTabComponentWidget.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class CZBSDK2BoardSettings;

class CPointsPerSecondWidget : public CSettingTabComponentWidget {
    Q_OBJECT

public:
    // Reads the stored value of the page's board (models up to 133); workbench and dialog are
    // not owned.
    CPointsPerSecondWidget(CZBDiagWorkbench* workbench, CAdvancedBoardSettingsDlg* dialog,
                           QWidget* parent);

    // Writes the value to int setting 13 for models up to 132, to 14 otherwise.
    void applyChanges() override;

    int pointsPerSecond() const { return m_pointsPerSecond; }
    unsigned char modelNumber() const { return m_model; }
    QSlider* slider() const { return m_slider; }
    QGroupBox* groupBox() const { return m_groupBox; }
    QPushButton* defaultButton() const { return m_defaultBtn; }

Q_SIGNALS:
    // The user set the value (handle released or "Default").
    void pointsPerSecondValueChanged();

public Q_SLOTS:
    // Takes the slider's position as the value.
    void changePPSSetting();
    // 4 for models up to 132, 2 for 133, unchanged otherwise; moves the slider to it.
    void setPPSDefault();

private:
    void initUI();

    CZBSDK2BoardSettings* m_boardSettings;
    unsigned char m_model;
    int m_pointsPerSecond;
    QLabel* m_description;
    QGroupBox* m_groupBox;
    QSlider* m_slider;
    QPushButton* m_defaultBtn;
};
