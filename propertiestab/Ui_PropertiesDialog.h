#pragma once
// The form of the properties tab window: every control of the tab, placed pane by pane.
class PropertiesTabItemView;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;
class ZMChoiceButtonsWidget;
class ZMColorFillWidget;
class ZMGradientFillWidget;
class ZMImageFillWidget;
class ZMPatternFillWidget;
class ZMPropertyWidget;
class ZMSolidFillWidget;

class Ui_PropertiesDialog {
public:
    PropertiesTabItemView* FillProperties;
    QGroupBox* TransparencyBox;
    QPushButton* TransparencyDecrease;
    QPushButton* TransparencyIncrease;
    QSlider* TransparencyPicker;
    ZMChoiceButtonsWidget* FillEffectChoiceControl;
    ZMSolidFillWidget* SolidFillControl;
    ZMGradientFillWidget* GradientFillControl;
    ZMPatternFillWidget* PatternFillControl;
    ZMImageFillWidget* ImageFillControl;
    PropertiesTabItemView* LineProperties;
    QGroupBox* LineStyleBox;
    QComboBox* LineStyleCombo;
    QGroupBox* LineStartCapBox;
    QComboBox* LineStartCapCombo;
    QGroupBox* LineEndCapBox;
    QComboBox* LineEndCapCombo;
    ZMColorFillWidget* ColorFillControl;
    QGroupBox* LineThicknessPickerBox;
    ZMPropertyWidget* LineThicknessPicker;
    PropertiesTabItemView* TextStyle;
    QGroupBox* FontStyleBox;
    QWidget* FontStyleButtons;
    QPushButton* BoldButton;
    QPushButton* UnderlineButton;
    QPushButton* SubscriptButton;
    QPushButton* ItalicButton;
    QPushButton* SuperscriptButton;
    QGroupBox* FontFaceBox;
    QComboBox* FontFaceCombo;
    QGroupBox* FontSizeBox;
    QComboBox* FontSizeCombo;
    QFrame* line;
    QGroupBox* ObjectAnimationBox;
    QLabel* label_2;
    QLabel* label_3;
    QLabel* label_4;
    QLabel* label_5;
    QLabel* label_6;
    QComboBox* typeCombo;
    QComboBox* directionCombo;
    QComboBox* speedCombo;
    QComboBox* occursCombo;
    QComboBox* repeatsCombo;
    QGroupBox* PageRecordingBox;
    QPushButton* recordButton;
    QPushButton* playButton;
    QCheckBox* playAutomaticallyCheckBox;

    // Creates the controls on the dialog, sets their texts and connects the dialog's slots by name.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
