#pragma once
// The orientation tab: the precision of the next orientation with its target picture, projected
// or whiteboard mode, a camera board's cropping, and the factory orientation.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class Ui_OrientForm {
public:
    QLabel* orientImage;
    QRadioButton* quickButton;
    QRadioButton* standardButton;
    QRadioButton* radioButton_2;
    QRadioButton* fineButton;
    QRadioButton* precisionButton;
    QCheckBox* chkCroppingEnabled;
    QLabel* modeLbl;
    QRadioButton* projectedRadioButton;
    QRadioButton* nonProjectedRadioButton;
    QPushButton* defaultsButton;

    void setupUi(QWidget* form);
};

class CSettingsOrient : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_ORIENT_SETTINGS defaults) override;
    void AdjustControls(ZB_BOARD_TYPE type) override;

private Q_SLOTS:
    void on_quickButton_clicked();
    void on_standardButton_clicked();
    void on_radioButton_2_clicked();
    void on_fineButton_clicked();
    void on_precisionButton_clicked();
    void on_chkCroppingEnabled_clicked();
    void on_projectedRadioButton_clicked();
    void on_nonProjectedRadioButton_clicked();
    void on_defaultsButton_clicked();
    void onTimer();

private:
    void RetranslateUI();
    void SetFont();
    void SetDraviumImages();
    void EnableProjectedControls(bool on);
    void projectionModeChanged(bool projected);
    // Stores a precision code, marks the group and shows it again.
    void ChoosePrecision(int code, int points);
    bool IsCamera() const;
    bool Current80PointFlag() const;
    void AdjustControlsForDravium();
    void AdjustControlsForRK180();
    void AdjustControlsForRT920();
    void AdjustControlsForVELKA();
    void AdjustControlsForCorvex();

    Ui_OrientForm m_ui;
    tag_ORIENT_SETTINGS m_defaultSettings{};
    QList<QPixmap> m_orientImages;
    int m_corvexCalibrationType = 0;
    QButtonGroup m_precisionGroup;
    QButtonGroup m_modeGroup;
};
