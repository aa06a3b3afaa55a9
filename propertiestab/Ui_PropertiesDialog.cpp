#include "Ui_PropertiesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "Artwork.h"
#include "PropertiesTabItemView.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMPatternFillWidget.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace {

template <class Widget, class... Arguments>
Widget* Make(QWidget* parent, const char* name, int x, int y, int width, int height, Arguments... arguments)
{
    auto* widget = new Widget(parent, arguments...);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(QRect(x, y, width, height));
    return widget;
}

template <class Box, class... Arguments>
Box* MakeFlat(QWidget* parent, const char* name, int x, int y, int width, int height, Arguments... arguments)
{
    Box* box = Make<Box>(parent, name, x, y, width, height, arguments...);
    box->setFlat(true);
    return box;
}

QIcon BundleIcon(const char* file)
{
    return artwork::Icon(QString::fromLatin1(":/resources/") + QString::fromLatin1(file));
}

// A 41 x 41 button with an icon that takes focus by tab only.
QPushButton* MakeIconButton(QWidget* parent, const char* name, int x, int y, const char* icon)
{
    auto* button = Make<QPushButton>(parent, name, x, y, 41, 41);
    button->setFocusPolicy(Qt::TabFocus);
    button->setIcon(BundleIcon(icon));
    return button;
}

QPushButton* MakeStyleButton(QWidget* parent, const char* name, int x, int y, const char* icon)
{
    QPushButton* button = MakeIconButton(parent, name, x, y, icon);
    button->setCheckable(true);
    return button;
}

QPushButton* MakeTransparencyButton(QWidget* parent, const char* name, int x, const char* icon)
{
    QPushButton* button = MakeIconButton(parent, name, x, 30, icon);
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    return button;
}

// Sets the font weight, and the point size when given.
void SetFont(QWidget* widget, int weight, int pointSize = -1)
{
    QFont font;
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setWeight(weight);
    widget->setFont(font);
}

QComboBox* MakeAnimationList(QWidget* parent, const char* name, int x, int y, int width)
{
    auto* list = Make<QComboBox>(parent, name, x, y, width, 26);
    QFont font;
    font.setPointSize(9);
    list->setFont(font);
    return list;
}

void SetPolicy(QWidget* widget, QSizePolicy::Policy policy)
{
    QSizePolicy sizePolicy(policy, policy);
    sizePolicy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(sizePolicy);
}

QString Translated(const char* text) { return QApplication::translate("PropertiesDialog", text, nullptr); }

}  // namespace

void Ui_PropertiesDialog::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QString::fromLatin1("PropertiesDialog"));
    dialog->resize(1043, 532);
    SetPolicy(dialog, QSizePolicy::Preferred);
    dialog->setSizeGripEnabled(false);

    FillProperties = Make<PropertiesTabItemView>(dialog, "FillProperties", 250, 10, 250, 501);
    TransparencyBox = MakeFlat<QGroupBox>(FillProperties, "TransparencyBox", 10, 10, 250, 80);
    TransparencyDecrease = MakeTransparencyButton(TransparencyBox, "TransparencyDecrease", 0,
                                                  "Transparency_Fade1_24X24.png");
    TransparencyIncrease = MakeTransparencyButton(TransparencyBox, "TransparencyIncrease", 180,
                                                  "Transparency_Fade5_24X24.png");
    TransparencyPicker = Make<QSlider>(TransparencyBox, "TransparencyPicker", 50, 40, 121, 24);
    TransparencyPicker->setMinimum(0);
    TransparencyPicker->setMaximum(5);
    TransparencyPicker->setSingleStep(1);
    TransparencyPicker->setPageStep(1);
    TransparencyPicker->setValue(0);
    TransparencyPicker->setOrientation(Qt::Horizontal);
    TransparencyPicker->setInvertedAppearance(false);
    TransparencyPicker->setInvertedControls(false);
    TransparencyPicker->setTickPosition(QSlider::TicksBelow);
    TransparencyPicker->setTickInterval(1);
    FillEffectChoiceControl =
        MakeFlat<ZMChoiceButtonsWidget>(FillProperties, "FillEffectChoiceControl", 10, 90, 250, 121);
    SolidFillControl = MakeFlat<ZMSolidFillWidget>(FillProperties, "SolidFillControl", 10, 170, 250, 180);
    GradientFillControl = MakeFlat<ZMGradientFillWidget>(FillProperties, "GradientFillControl", 10, 170, 250, 560);
    PatternFillControl = MakeFlat<ZMPatternFillWidget>(FillProperties, "PatternFillControl", 10, 170, 250, 400);
    ImageFillControl = MakeFlat<ZMImageFillWidget>(FillProperties, "ImageFillControl", 10, 170, 250, 250);

    LineProperties = Make<PropertiesTabItemView>(dialog, "LineProperties", 0, 10, 250, 501);
    LineStyleBox = MakeFlat<QGroupBox>(LineProperties, "LineStyleBox", 0, 320, 250, 50);
    LineStyleCombo = Make<QComboBox>(LineStyleBox, "LineStyleCombo", 50, 20, 100, 22);
    LineStartCapBox = MakeFlat<QGroupBox>(LineProperties, "LineStartCapBox", 0, 380, 250, 50);
    LineStartCapCombo = Make<QComboBox>(LineStartCapBox, "LineStartCapCombo", 50, 20, 100, 22);
    LineEndCapBox = MakeFlat<QGroupBox>(LineProperties, "LineEndCapBox", 0, 440, 250, 50);
    LineEndCapCombo = Make<QComboBox>(LineEndCapBox, "LineEndCapCombo", 50, 20, 100, 22);
    ColorFillControl = MakeFlat<ZMColorFillWidget>(LineProperties, "ColorFillControl", 10, 170, 250, 180);
    LineThicknessPickerBox = MakeFlat<QGroupBox>(LineProperties, "LineThicknessPickerBox", 0, 180, 250, 121);
    LineThicknessPicker = Make<ZMPropertyWidget>(LineThicknessPickerBox, "LineThicknessPicker", 0, 20, 250, 91,
                                                 ZMPropertyWidget::LineWidth, QSize(-1, -1));

    TextStyle = Make<PropertiesTabItemView>(dialog, "TextStyle", 500, 10, 250, 501);
    FontStyleBox = MakeFlat<QGroupBox>(TextStyle, "FontStyleBox", 0, 130, 250, 130);
    FontStyleButtons = Make<QWidget>(FontStyleBox, "FontStyleButtons", 50, 30, 121, 81);
    BoldButton = MakeStyleButton(FontStyleButtons, "BoldButton", 0, 0, "bold.png");
    UnderlineButton = MakeStyleButton(FontStyleButtons, "UnderlineButton", 80, 0, "underline.png");
    SubscriptButton = MakeStyleButton(FontStyleButtons, "SubscriptButton", 0, 40, "subscript.png");
    ItalicButton = MakeStyleButton(FontStyleButtons, "ItalicButton", 40, 0, "italic.png");
    SuperscriptButton = MakeStyleButton(FontStyleButtons, "SuperscriptButton", 40, 40, "superscript.png");
    FontFaceBox = MakeFlat<QGroupBox>(TextStyle, "FontFaceBox", 0, 10, 250, 50);
    FontFaceCombo = Make<QComboBox>(FontFaceBox, "FontFaceCombo", 30, 20, 160, 22);
    FontSizeBox = MakeFlat<QGroupBox>(TextStyle, "FontSizeBox", 0, 70, 250, 50);
    FontSizeCombo = Make<QComboBox>(FontSizeBox, "FontSizeCombo", 30, 20, 50, 22);

    line = Make<QFrame>(dialog, "line", 770, 240, 261, 16);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    ObjectAnimationBox = MakeFlat<QGroupBox>(dialog, "ObjectAnimationBox", 760, 10, 261, 231);
    SetFont(ObjectAnimationBox, 75);
    label_2 = Make<QLabel>(ObjectAnimationBox, "label_2", 20, 20, 57, 17);
    SetFont(label_2, 50);
    label_3 = Make<QLabel>(ObjectAnimationBox, "label_3", 20, 70, 57, 17);
    SetFont(label_3, 50, 9);
    label_4 = Make<QLabel>(ObjectAnimationBox, "label_4", 170, 70, 57, 17);
    SetFont(label_4, 50);
    label_5 = Make<QLabel>(ObjectAnimationBox, "label_5", 20, 120, 57, 17);
    SetFont(label_5, 50, 9);
    label_6 = Make<QLabel>(ObjectAnimationBox, "label_6", 20, 170, 57, 17);
    SetFont(label_6, 50);
    typeCombo = MakeAnimationList(ObjectAnimationBox, "typeCombo", 20, 40, 161);
    directionCombo = MakeAnimationList(ObjectAnimationBox, "directionCombo", 20, 90, 141);
    speedCombo = MakeAnimationList(ObjectAnimationBox, "speedCombo", 170, 90, 81);
    occursCombo = MakeAnimationList(ObjectAnimationBox, "occursCombo", 20, 140, 231);
    repeatsCombo = MakeAnimationList(ObjectAnimationBox, "repeatsCombo", 20, 190, 231);

    PageRecordingBox = MakeFlat<QGroupBox>(dialog, "PageRecordingBox", 770, 260, 261, 131);
    SetFont(PageRecordingBox, 75);
    recordButton = Make<QPushButton>(PageRecordingBox, "recordButton", 30, 30, 91, 61);
    SetPolicy(recordButton, QSizePolicy::Minimum);
    QFont recordFont;
    recordFont.setWeight(50);
    recordFont.setItalic(false);
    recordButton->setFont(recordFont);
    playButton = Make<QPushButton>(PageRecordingBox, "playButton", 130, 30, 71, 61);
    SetFont(playButton, 50);
    playAutomaticallyCheckBox = Make<QCheckBox>(PageRecordingBox, "playAutomaticallyCheckBox", 20, 100, 221, 23);
    SetFont(playAutomaticallyCheckBox, 50);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_PropertiesDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(Translated("Properties"));
    TransparencyBox->setTitle(Translated("Object transparency"));
    TransparencyDecrease->setText(QString());
    TransparencyIncrease->setText(QString());
    LineStyleBox->setTitle(Translated("Style"));
    LineStartCapBox->setTitle(Translated("Start"));
    LineEndCapBox->setTitle(Translated("End"));
    LineThicknessPickerBox->setTitle(Translated("Thickness"));
    FontStyleBox->setTitle(Translated("Style"));
    for (QPushButton* button : {BoldButton, UnderlineButton, SubscriptButton, ItalicButton, SuperscriptButton})
        button->setText(QString());
    FontFaceBox->setTitle(Translated("Font"));
    FontSizeBox->setTitle(Translated("Size"));
    ObjectAnimationBox->setTitle(Translated("Object Animation"));
    label_2->setText(Translated("Type"));
    label_3->setText(Translated("Direction"));
    label_4->setText(Translated("Speed"));
    label_5->setText(Translated("Occurs"));
    label_6->setText(Translated("Repeats"));
    PageRecordingBox->setTitle(Translated("Page Recording"));
    recordButton->setText(Translated("Start Recording"));
    playButton->setText(Translated("Play"));
    playAutomaticallyCheckBox->setText(Translated("Play Automatically"));
}
