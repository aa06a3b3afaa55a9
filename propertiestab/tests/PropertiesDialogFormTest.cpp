// The properties dialog form on a real dialog: every control's name, class, parent, place, icon
// and text.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <vector>

#include "PropertiesTabItemView.h"
#include "PropertiesTabTestSupport.h"
#include "Ui_PropertiesDialog.h"
#include "ZMChoiceButtonsWidget.h"
#include "ZMColorFillWidget.h"
#include "ZMGradientFillWidget.h"
#include "ZMImageFillWidget.h"
#include "ZMPatternFillWidget.h"
#include "ZMPropertyWidget.h"
#include "ZMSolidFillWidget.h"

namespace properties_dialog_form_test {

class PropertiesDialogFormTest : public OffscreenWidgetTest {
protected:
    PropertiesDialogFormTest() { m_form.setupUi(&m_dialog); }

    QDialog m_dialog;
    Ui_PropertiesDialog m_form;
};

struct Placed {
    QWidget* member;
    const char* name;
    const char* className;
    const char* parent;
    QRect geometry;
};

TEST_F(PropertiesDialogFormTest, EveryControlHasItsNameClassParentAndPlace)
{
    const Ui_PropertiesDialog& f = m_form;
    const std::vector<Placed> kControls = {
        {f.FillProperties, "FillProperties", "PropertiesTabItemView", "PropertiesDialog", {250, 10, 250, 501}},
        {f.TransparencyBox, "TransparencyBox", "QGroupBox", "FillProperties", {10, 10, 250, 80}},
        {f.TransparencyDecrease, "TransparencyDecrease", "QPushButton", "TransparencyBox", {0, 30, 41, 41}},
        {f.TransparencyIncrease, "TransparencyIncrease", "QPushButton", "TransparencyBox", {180, 30, 41, 41}},
        {f.TransparencyPicker, "TransparencyPicker", "QSlider", "TransparencyBox", {50, 40, 121, 24}},
        {f.FillEffectChoiceControl, "FillEffectChoiceControl", "ZMChoiceButtonsWidget", "FillProperties",
         {10, 90, 250, 121}},
        {f.SolidFillControl, "SolidFillControl", "ZMSolidFillWidget", "FillProperties", {10, 170, 250, 180}},
        {f.GradientFillControl, "GradientFillControl", "ZMGradientFillWidget", "FillProperties", {10, 170, 250, 560}},
        {f.PatternFillControl, "PatternFillControl", "ZMPatternFillWidget", "FillProperties", {10, 170, 250, 400}},
        {f.ImageFillControl, "ImageFillControl", "ZMImageFillWidget", "FillProperties", {10, 170, 250, 250}},
        {f.LineProperties, "LineProperties", "PropertiesTabItemView", "PropertiesDialog", {0, 10, 250, 501}},
        {f.LineStyleBox, "LineStyleBox", "QGroupBox", "LineProperties", {0, 320, 250, 50}},
        {f.LineStyleCombo, "LineStyleCombo", "QComboBox", "LineStyleBox", {50, 20, 100, 22}},
        {f.LineStartCapBox, "LineStartCapBox", "QGroupBox", "LineProperties", {0, 380, 250, 50}},
        {f.LineStartCapCombo, "LineStartCapCombo", "QComboBox", "LineStartCapBox", {50, 20, 100, 22}},
        {f.LineEndCapBox, "LineEndCapBox", "QGroupBox", "LineProperties", {0, 440, 250, 50}},
        {f.LineEndCapCombo, "LineEndCapCombo", "QComboBox", "LineEndCapBox", {50, 20, 100, 22}},
        {f.ColorFillControl, "ColorFillControl", "ZMColorFillWidget", "LineProperties", {10, 170, 250, 180}},
        {f.LineThicknessPickerBox, "LineThicknessPickerBox", "QGroupBox", "LineProperties", {0, 180, 250, 121}},
        {f.LineThicknessPicker, "LineThicknessPicker", "ZMPropertyWidget", "LineThicknessPickerBox",
         {0, 20, 250, 91}},
        {f.TextStyle, "TextStyle", "PropertiesTabItemView", "PropertiesDialog", {500, 10, 250, 501}},
        {f.FontStyleBox, "FontStyleBox", "QGroupBox", "TextStyle", {0, 130, 250, 130}},
        {f.FontStyleButtons, "FontStyleButtons", "QWidget", "FontStyleBox", {50, 30, 121, 81}},
        {f.BoldButton, "BoldButton", "QPushButton", "FontStyleButtons", {0, 0, 41, 41}},
        {f.UnderlineButton, "UnderlineButton", "QPushButton", "FontStyleButtons", {80, 0, 41, 41}},
        {f.SubscriptButton, "SubscriptButton", "QPushButton", "FontStyleButtons", {0, 40, 41, 41}},
        {f.ItalicButton, "ItalicButton", "QPushButton", "FontStyleButtons", {40, 0, 41, 41}},
        {f.SuperscriptButton, "SuperscriptButton", "QPushButton", "FontStyleButtons", {40, 40, 41, 41}},
        {f.FontFaceBox, "FontFaceBox", "QGroupBox", "TextStyle", {0, 10, 250, 50}},
        {f.FontFaceCombo, "FontFaceCombo", "QComboBox", "FontFaceBox", {30, 20, 160, 22}},
        {f.FontSizeBox, "FontSizeBox", "QGroupBox", "TextStyle", {0, 70, 250, 50}},
        {f.FontSizeCombo, "FontSizeCombo", "QComboBox", "FontSizeBox", {30, 20, 50, 22}},
        {f.line, "line", "QFrame", "PropertiesDialog", {770, 240, 261, 16}},
        {f.ObjectAnimationBox, "ObjectAnimationBox", "QGroupBox", "PropertiesDialog", {760, 10, 261, 231}},
        {f.label_2, "label_2", "QLabel", "ObjectAnimationBox", {20, 20, 57, 17}},
        {f.label_3, "label_3", "QLabel", "ObjectAnimationBox", {20, 70, 57, 17}},
        {f.label_4, "label_4", "QLabel", "ObjectAnimationBox", {170, 70, 57, 17}},
        {f.label_5, "label_5", "QLabel", "ObjectAnimationBox", {20, 120, 57, 17}},
        {f.label_6, "label_6", "QLabel", "ObjectAnimationBox", {20, 170, 57, 17}},
        {f.typeCombo, "typeCombo", "QComboBox", "ObjectAnimationBox", {20, 40, 161, 26}},
        {f.directionCombo, "directionCombo", "QComboBox", "ObjectAnimationBox", {20, 90, 141, 26}},
        {f.speedCombo, "speedCombo", "QComboBox", "ObjectAnimationBox", {170, 90, 81, 26}},
        {f.occursCombo, "occursCombo", "QComboBox", "ObjectAnimationBox", {20, 140, 231, 26}},
        {f.repeatsCombo, "repeatsCombo", "QComboBox", "ObjectAnimationBox", {20, 190, 231, 26}},
        {f.PageRecordingBox, "PageRecordingBox", "QGroupBox", "PropertiesDialog", {770, 260, 261, 131}},
        {f.recordButton, "recordButton", "QPushButton", "PageRecordingBox", {30, 30, 91, 61}},
        {f.playButton, "playButton", "QPushButton", "PageRecordingBox", {130, 30, 71, 61}},
        {f.playAutomaticallyCheckBox, "playAutomaticallyCheckBox", "QCheckBox", "PageRecordingBox",
         {20, 100, 221, 23}},
    };
    for (const Placed& c : kControls) {
        ASSERT_NE(c.member, nullptr) << c.name;
        EXPECT_EQ(c.member->objectName(), c.name);
        EXPECT_STREQ(c.member->metaObject()->className(), c.className) << c.name;
        EXPECT_EQ(c.member->parentWidget()->objectName(), c.parent) << c.name;
        EXPECT_EQ(c.member->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(m_dialog.objectName(), "PropertiesDialog");
    EXPECT_EQ(m_dialog.size(), QSize(1043, 532));
    EXPECT_EQ(m_dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(m_dialog.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    EXPECT_FALSE(m_dialog.isSizeGripEnabled());
    EXPECT_EQ(f.recordButton->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
}

TEST_F(PropertiesDialogFormTest, ADialogWithANameKeepsIt)
{
    QDialog named;
    named.setObjectName("Mine");
    Ui_PropertiesDialog form;
    form.setupUi(&named);
    EXPECT_EQ(named.objectName(), "Mine");
    EXPECT_EQ(form.FillProperties->parentWidget(), &named);
}

TEST_F(PropertiesDialogFormTest, TheSliderHasSixPositionsFromZeroWithTicksBelow)
{
    QSlider* slider = m_form.TransparencyPicker;
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 5);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 1);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(slider->tickInterval(), 1);
    EXPECT_FALSE(slider->invertedAppearance());
    EXPECT_FALSE(slider->invertedControls());
}

TEST_F(PropertiesDialogFormTest, ButtonsShowBundleIconsAndTakeFocusByTabOnly)
{
    const Ui_PropertiesDialog& f = m_form;
    const QSize kStyleIcon = QPushButton().iconSize();  // Qt's default
    const struct {
        QPushButton* button;
        bool checkable, flat;
        QSize iconSize;
        const char* icon;
    } kButtons[] = {
        {f.TransparencyDecrease, false, true, QSize(24, 24), "Transparency_Fade1_24X24.png"},
        {f.TransparencyIncrease, false, true, QSize(24, 24), "Transparency_Fade5_24X24.png"},
        {f.BoldButton, true, false, kStyleIcon, "bold.png"},
        {f.UnderlineButton, true, false, kStyleIcon, "underline.png"},
        {f.SubscriptButton, true, false, kStyleIcon, "subscript.png"},
        {f.ItalicButton, true, false, kStyleIcon, "italic.png"},
        {f.SuperscriptButton, true, false, kStyleIcon, "superscript.png"},
    };
    for (const auto& b : kButtons) {
        const QString name = b.button->objectName();
        const QImage icon = b.button->icon().pixmap(24, 24).toImage();
        EXPECT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_EQ(icon, QIcon(QString(":/resources/") + b.icon).pixmap(24, 24).toImage()) << name.toStdString();
        EXPECT_EQ(b.button->focusPolicy(), Qt::TabFocus) << name.toStdString();
        EXPECT_EQ(b.button->isCheckable(), b.checkable) << name.toStdString();
        EXPECT_EQ(b.button->isFlat(), b.flat) << name.toStdString();
        EXPECT_EQ(b.button->iconSize(), b.iconSize) << name.toStdString();
        EXPECT_TRUE(b.button->text().isEmpty()) << name.toStdString();
    }
    for (QGroupBox* box : {f.TransparencyBox, f.LineStyleBox, f.FontFaceBox, f.ObjectAnimationBox,
                           static_cast<QGroupBox*>(f.SolidFillControl), static_cast<QGroupBox*>(f.ColorFillControl)})
        EXPECT_TRUE(box->isFlat()) << box->objectName().toStdString();
    EXPECT_EQ(f.LineThicknessPicker->propertyType(), ZMPropertyWidget::LineWidth);
}

TEST_F(PropertiesDialogFormTest, TextsAndFonts)
{
    const Ui_PropertiesDialog& f = m_form;
    EXPECT_EQ(m_dialog.windowTitle(), "Properties");
    const std::vector<std::pair<QGroupBox*, const char*>> kTitles = {
        {f.TransparencyBox, "Object transparency"}, {f.LineStyleBox, "Style"},
        {f.LineStartCapBox, "Start"},               {f.LineEndCapBox, "End"},
        {f.LineThicknessPickerBox, "Thickness"},    {f.FontStyleBox, "Style"},
        {f.FontFaceBox, "Font"},                    {f.FontSizeBox, "Size"},
        {f.ObjectAnimationBox, "Object Animation"}, {f.PageRecordingBox, "Page Recording"},
    };
    for (const auto& title : kTitles)
        EXPECT_EQ(title.first->title(), title.second);
    const std::vector<std::pair<QString, const char*>> kTexts = {
        {f.label_2->text(), "Type"},
        {f.label_3->text(), "Direction"},
        {f.label_4->text(), "Speed"},
        {f.label_5->text(), "Occurs"},
        {f.label_6->text(), "Repeats"},
        {f.recordButton->text(), "Start Recording"},
        {f.playButton->text(), "Play"},
        {f.playAutomaticallyCheckBox->text(), "Play Automatically"},
    };
    for (const auto& text : kTexts)
        EXPECT_EQ(text.first, text.second);
    EXPECT_EQ(f.ObjectAnimationBox->font().weight(), 75);
    EXPECT_EQ(f.PageRecordingBox->font().weight(), 75);
    EXPECT_EQ(f.label_2->font().weight(), 50);
    EXPECT_EQ(f.label_3->font().pointSize(), 9);
    EXPECT_EQ(f.typeCombo->font().pointSize(), 9);
    EXPECT_EQ(f.recordButton->font().weight(), 50);
    EXPECT_EQ(f.line->frameShape(), QFrame::HLine);
    EXPECT_EQ(f.line->frameShadow(), QFrame::Sunken);
    for (QComboBox* list : {f.LineStyleCombo, f.FontFaceCombo, f.typeCombo, f.repeatsCombo})
        EXPECT_EQ(list->count(), 0) << "the window fills the lists";
}

}  // namespace properties_dialog_form_test
