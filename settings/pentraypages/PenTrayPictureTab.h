#pragma once
// What the Pellion and ZBR pen tray tabs share: a tray of picture buttons (keyboard, four pens,
// right-click, eraser) mirrored right to left, with pressed pictures while a button is held.

#include <QMap>
#include <QString>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

// The tray's buttons, which each form places in its own way.
struct PenTrayButtons {
    QPushButton* eraserButton = nullptr;
    QPushButton* keyboardButton = nullptr;
    QPushButton* blackPenButton = nullptr;
    QPushButton* redPenButton = nullptr;
    QPushButton* greenPenButton = nullptr;
    QPushButton* bluePenButton = nullptr;
    QPushButton* rightClickButton = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;
    QLabel* label = nullptr;
};

// A flat picture button of the tray with its accessible name translated in the form's context;
// the element buttons hide their frame while pressed.
QPushButton* TrayPictureButton(QWidget* parent, const char* name, QSize size, QSize iconSize, const char* context,
                               const char* accessible, bool element);
// A pen button of 70 x 53.
QPushButton* TrayPenButton(QWidget* parent, const char* name, const char* context, const char* accessible);
QSpacerItem* TrayStretch();
// The calligraphic ink box, a stretch and the defaults button in a new row of the form.
QHBoxLayout* InkAndDefaultsRow(QWidget* form, QCheckBox*& checkbox, QPushButton*& defaults);
// The program-wide calligraphic ink default from a tab's box: marks the board's group and is
// false, writing nothing, without a board or record.
bool StoreCalligraphicInk(const boost::shared_ptr<CZentaBoard>& board, bool checked);
// The right and keyboard button actions that Defaults give a board projected or not: 5 and 8, or
// 1 and 2.
void SetProjectedButtonActions(tag_PEN_AND_BUTTON_SETTINGS& record, bool projected);
// The smallest action of the list with the title; 0 for none.
ZBSDK_BUTTON_ACTION ActionWithTitle(const QMap<int, QString>& actions, const QString& title);

class CPenTrayPictureTab : public CSettingsPage {
    Q_OBJECT
public:
    enum Element { Keyboard, RightClick, Eraser };

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults) override;
    // The factory record kept for Defaults.
    const tag_PEN_AND_BUTTON_SETTINGS& DefaultSettings() const { return m_defaults; }

    // The mirror rule, read from the layout direction now: the pen slot a pen button stands for and
    // the element the keyboard and right-click buttons show.
    ZB_BOARD_PEN PenSlot(const QPushButton* button) const;
    Element ButtonElement(const QPushButton* button) const;

    void setButtonWithImage(QPushButton* button, QPixmap picture, ZB_BOARD_PEN pen);

protected:
    CPenTrayPictureTab(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    // The family's picture of an element, normal or pressed.
    virtual int ElementPicture(Element element, bool pressed) const = 0;
    // After the form: its texts, fonts and the pens' highlights, then the keyboard, right-click and
    // eraser pictures.
    void SetUpTray(const PenTrayButtons& buttons);
    const PenTrayButtons& Buttons() const { return m_buttons; }

private Q_SLOTS:
    void on_defaultsButton_clicked();
    void on_calligraphicInkCheckbox_clicked(bool checked);
    void on_blackPenButton_clicked();
    void on_blackPenButton_pressed();
    void on_blackPenButton_released();
    void on_redPenButton_clicked();
    void on_redPenButton_pressed();
    void on_redPenButton_released();
    void on_greenPenButton_clicked();
    void on_greenPenButton_pressed();
    void on_greenPenButton_released();
    void on_bluePenButton_clicked();
    void on_bluePenButton_pressed();
    void on_bluePenButton_released();
    void on_keyboardButton_clicked();
    void on_keyboardButton_pressed();
    void on_keyboardButton_released();
    void on_rightClickButton_clicked();
    void on_rightClickButton_pressed();
    void on_rightClickButton_released();
    void on_eraserButton_clicked();
    void on_eraserButton_pressed();
    void on_eraserButton_released();

private:
    bool HasRecord() const;
    void PaintPen(QPushButton* button);
    void CustomizePen(QPushButton* button);
    void PressPen(QPushButton* button);
    void ShowElement(QPushButton* button, bool pressed);
    void SelectElement(Element element);

    PenTrayButtons m_buttons;
    tag_PEN_AND_BUTTON_SETTINGS m_defaults = {};
};

