#pragma once
// What the tests of the projector check, status guide, light chooser and bezel pages share: the
// widgets of a page as a user finds them, clicks on them, and the checks of their pictures.
// GUI thread only.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "Artwork.h"
#include "LinkmedicQt.h"
#include "PictureChecks.h"
#include "QtWizardPage.h"
#include "WidgetChecks.h"

namespace guide2test {

// The visible label of the page whose text is `text`; null when there is none.
inline QLabel* LabelWithText(QWidget& page, const QString& text)
{
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == text && label->isVisible())
            return label;
    return nullptr;
}

// The size a label's picture takes on screen (its pixmap over the pixel ratio).
inline QSize ShownPictureSize(const QLabel& label)
{
    const QPixmap* pixmap = label.pixmap();
    return pixmap ? pixmap->size() / pixmap->devicePixelRatio() : QSize();
}

// Whether the label shows the icon as drawn for `bound`.
inline bool ShowsIcon(const QLabel& label, const QIcon& icon, const QSize& bound)
{
    const QPixmap* shown = label.pixmap();
    if (!shown || shown->isNull())
        return false;
    const QPixmap expected = icon.pixmap(bound * shown->devicePixelRatio(), QIcon::Normal, QIcon::Off);
    return zbtest::Pixels(shown->toImage()) == zbtest::Pixels(expected.toImage());
}

// The radio button of the page with that text; null when there is none.
inline QRadioButton* RadioWithText(QWidget& page, const QString& text)
{
    for (QRadioButton* button : page.findChildren<QRadioButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Clicks the button as a user does: a radio button on its indicator, any other in its middle.
inline void Click(QAbstractButton& button)
{
    QPoint at = button.rect().center();
    if (qobject_cast<QRadioButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(&button);
        at = button.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button).center();
    }
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, at);
}

// Clicks the wizard's Next (or Back) button; the page then current.
inline int Press(LinkmedicQt& wizard, QtWizard::WizardButton which)
{
    QAbstractButton* button = wizard.button(which);
    EXPECT_TRUE(button && button->isVisible() && button->isEnabled()) << "button " << which;
    if (button && button->isVisible() && button->isEnabled())
        Click(*button);
    QApplication::processEvents();
    return wizard.currentId();
}

inline int PressNext(LinkmedicQt& wizard)
{
    return Press(wizard, QtWizard::NextButton);
}

inline int PressBack(LinkmedicQt& wizard)
{
    return Press(wizard, QtWizard::BackButton);
}

// The faults of the resource pictures among `names`: missing, empty or of one colour.
inline QStringList PictureFaults(const QStringList& names)
{
    QStringList faults;
    for (const QString& name : names) {
        const QPixmap shown = artwork::Pixmap(name);
        if (shown.isNull())
            faults << name + ": missing or empty";
        else if (zbtest::OneColour(shown.toImage()))
            faults << name + ": of one colour";
    }
    return faults;
}

}  // namespace guide2test
