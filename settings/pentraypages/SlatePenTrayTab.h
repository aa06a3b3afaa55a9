#pragma once
// What the wireless slates' pen and button tabs share: the pen's and the slate's button actions
// chosen by their titles, Customize... for the eraser and pen actions, the tip feel, the
// program-wide calligraphic ink and Defaults replacing the whole group.

#include <QMap>
#include <QString>

#include "CSettingsPage.h"
#include "SettingsGroups.h"

class CSettings;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QSlider;
class QWidget;

// Children of a slate form at fixed places, with their object names.
namespace slate_form {

// A box with its accessible name translated in the form's context.
QComboBox* Box(QWidget* form, const char* name, const QRect& place, const char* context, const char* accessible);
QPushButton* Button(QWidget* form, const char* name, const QRect& place);
QLabel* Label(QWidget* form, const char* name, const QRect& place);
QLabel* Picture(QWidget* form, const char* name, const QRect& place, const char* picture);
// A plain line, across when wider than tall.
QFrame* Line(QWidget* form, const char* name, const QRect& place);
// The check box, a stretch and the defaults button in one row.
void BottomRow(QWidget* form, const QRect& place, QCheckBox*& checkbox, QPushButton*& defaults);

}  // namespace slate_form

// The controls each slate form places in its own way; a pen box has its Customize... button.
struct SlatePenTrayControls {
    struct PenBox {
        QComboBox* box;
        QPushButton* customize;
        void (CSettings::*store)(ZBSDK_BUTTON_ACTION);
        ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*field;
    };
    struct ButtonBox {
        QComboBox* box;
        void (CSettings::*store)(ZBSDK_BUTTON_ACTION);
        ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*field;
    };
    // In the order they are filled.
    QList<PenBox> penBoxes;
    QList<ButtonBox> buttonBoxes;
    QSlider* tipFeelSlider = nullptr;
    QCheckBox* calligraphicInkCheckbox = nullptr;
    QPushButton* defaultsButton = nullptr;
};

class CSlatePenTrayTab : public CSettingsPage {
    Q_OBJECT
public:
    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    using CSettingsPage::SetDefaultSettings;
    void SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults) override;
    // The factory record kept for Defaults.
    const tag_PEN_AND_BUTTON_SETTINGS& DefaultSettings() const { return m_defaults; }

    // The pen list for a pen box, the slate's button list for any other.
    const QMap<int, QString>& getMapListForComboBox(const QComboBox* box) const;
    // The smallest action of the box's list with the box's text; 0 for none.
    ZBSDK_BUTTON_ACTION getCurrentSelection(int index, const QComboBox* box) const;
    // The item of the action's title, none for an action the list lacks.
    void selectItemInComboBox(ZBSDK_BUTTON_ACTION action, QComboBox* box);
    void enableAndDisableButtons(QComboBox* box);
    static void setCustomizeButton(QPushButton* button, int action);
    // The eraser page for Eraser, a pen's properties for the pen actions.
    void customizePenButtons(QComboBox* box);

protected:
    CSlatePenTrayTab(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    // The texts and fonts of the tip feel's labels and of the controls.
    void SetTexts(QLabel* tipFeel, QLabel* soft, QLabel* firm, const SlatePenTrayControls& controls);

    // After the form, its texts and fonts: the lists, the boxes filled and the handlers.
    void SetUpControls(const SlatePenTrayControls& controls);
    // Defaults: the kept record written over the group, then the controls refilled.
    virtual void RestoreDefaults();
    tag_PEN_AND_BUTTON_SETTINGS& KeptDefaults() { return m_defaults; }
    bool HasRecord() const;

private:
    void initializePenStringsList();
    void initializeButtonStringsList();
    static void initializeComboBoxWithList(QComboBox* box, const QList<QString>& titles);
    static void clearComboBox(QComboBox* box);
    const SlatePenTrayControls::PenBox* PenBoxOf(const QComboBox* box) const;
    // A box's action stored with the group's setter; the group marked and the main window told.
    void StoreAction(QComboBox* box, void (CSettings::*store)(ZBSDK_BUTTON_ACTION));
    void StoreTipFeel(int value);
    void StoreInkDefault(bool checked);

    SlatePenTrayControls m_controls;
    QMap<int, QString> m_penActions;
    QMap<int, QString> m_buttonActions;
    tag_PEN_AND_BUTTON_SETTINGS m_defaults = {};
    bool m_bUpdating = false;
};
