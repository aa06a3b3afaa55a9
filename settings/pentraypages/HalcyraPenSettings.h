#pragma once
// The RT920 tethered pen: what it writes with when activated, and pen touch, finger touch or both.

#include <QList>

#include "CButtonCustomization.h"

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

class Ui_DraviumPenSettings {
public:
    QWidget* horizontalLayout = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* label = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QWidget* penUpButtons = nullptr;
    QRadioButton* lastPenToolRadio = nullptr;
    QRadioButton* blackPenRadio = nullptr;
    QRadioButton* bluePenRadio = nullptr;
    QRadioButton* redPenRadio = nullptr;
    QRadioButton* greenPenRadio = nullptr;
    QRadioButton* mousePointerRadio = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QWidget* touchButtons = nullptr;
    QRadioButton* autoSwitchTouchRadio = nullptr;
    QRadioButton* penTouchRadio = nullptr;
    QRadioButton* fingerTouchRadio = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void setupUi(QWidget* form);
};

class HalcyraPenSettings : public CModalBoardPage {
    Q_OBJECT
public:
    explicit HalcyraPenSettings(QWidget* parent);

    // Shows the board's stored values.
    void SetBoard(boost::shared_ptr<CZentaBoard> board);
    void setControlsToSettings();
    void ResetControls() override;

    // The button at `value` checked, the first one for a value outside the list.
    void setButtonInList(QList<QRadioButton*> list, int value);
    void unCheckAllButtons(QList<QRadioButton*> list);
    // The first checked button's index, -1 for none.
    int getButtonSelected(QList<QRadioButton*> list);

    const Ui_DraviumPenSettings& form() const { return ui; }

private Q_SLOTS:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_helpButton_clicked();

private:
    void RetranslateUI();
    void SetFont();

    Ui_DraviumPenSettings ui;
    QList<QRadioButton*> m_penUpList;
    QList<QRadioButton*> m_touchList;
};
