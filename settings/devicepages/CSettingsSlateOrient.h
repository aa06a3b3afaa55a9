#pragma once
// The wireless slate's orientation tab: the display the slate works on, one of the desktop's
// screens or, with two or more, the whole surface.

#include <QComboBox>
#include <QLabel>

#include "CAtlArray.h"
#include "CRect.h"
#include "CSettingsPage.h"

class Ui_SlateOrientForm {
public:
    QLabel* label;
    QComboBox* displayComboBox;

    void setupUi(QWidget* form);
};

class CSettingsSlateOrient : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsSlateOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;

private Q_SLOTS:
    void on_displayComboBox_currentIndexChanged(int index);

private:
    void RetranslateUI();
    void SetFont();
    void fillComboBoxWithScreens();
    static void clearComboBox(QComboBox* box);

    Ui_SlateOrientForm m_ui;
    CAtlArray<CRect, CElementTraits<CRect>> m_displayRects;
};
