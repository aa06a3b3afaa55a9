#pragma once
// The touch recognition dialog: a modal page for one board whose two sliders set where it switches
// from eraser to finger and from finger to pen. Every released slider is tried on the board at
// once; OK keeps the pair in the record, Cancel sends the stored pair back. The picture of the
// tool the board reports is framed.

#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "CPage.h"
#include "ZBSDKEnums.h"

class CZentaBoard;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

class Ui_CSwitchModeSettingsClass {
public:
    QGroupBox* groupBox;
    QLabel* descriptionLabel;
    QLabel* eraserLabel;
    QLabel* fingerLabel;
    QLabel* penLabel;
    QSlider* eraserToFingerSlider;
    QSlider* fingerToPenSlider;
    QLabel* penImageLabel;
    QLabel* fingerImageLabel;
    QLabel* eraserImageLabel;
    QFrame* testFrame;
    QLabel* testInstructionLabel;
    QPushButton* defaultButton;
    QFrame* frame;
    QPushButton* helpButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

    void setupUi(QWidget* form);
};

class CSwitchModeSettings : public CPage {
    Q_OBJECT
public:
    explicit CSwitchModeSettings(QWidget* parent);

    void ResetControls() override;
    void show() override;

    void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }
    boost::shared_ptr<CZentaBoard> GetBoard() const { return m_board; }
    // Frames the picture of the tool: 12 no tool (a finger), 13 eraser, 14 pen; none for others.
    void ToolChange(ZBSDK_BUTTON_ACTION tool);

Q_SIGNALS:
    void CloseChildModalPage(bool saved);
    void MessageToMain(UINT messageID, QVariant data);

private Q_SLOTS:
    void on_eraserToFingerSlider_valueChanged(int value);
    void on_fingerToPenSlider_valueChanged(int value);
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_defaultButton_clicked();
    void on_helpButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    bool HasRecord() const;
    // The ranges by family and the stored pair; the sliders follow on show().
    void setControlsToSettings();
    void SetSliders();
    // Message 11: board number (0 without one), eraser-to-finger, finger-to-pen.
    void sendSwitchModeValuesToMain();

    Ui_CSwitchModeSettingsClass m_ui;
    boost::shared_ptr<CZentaBoard> m_board;
    int m_eraserToFinger = 0;
    int m_fingerToPen = 0;
    bool m_bUpdating = false;
};
