#include "ZMGradientFillWidget.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ZMColorPicker.h"
#include "ZMEyedropper.h"

namespace {

constexpr int kDirections = 4;
const Color kNoColour(0xFFFFFFFFu);

}  // namespace

ZMGradientFillWidget::ZMGradientFillWidget(QWidget* parent)
    : ZMFillPage(parent, QSize(250, 560), eSDBrushTypeLinearGradient)
{
    m_labelOne = new QLabel(tr("Color one"), this);
    m_one = MakeColourControls(this, "GradientColorOnePicker", "GradientEyeDropperButtonOne",
                               "GradientColorOneMoreButton", tr("More..."));
    m_labelTwo = new QLabel(tr("Color two"), this);
    m_two = MakeColourControls(this, "GradientColorTwoPicker", "GradientEyeDropperButtonTwo",
                               "GradientColorTwoMoreButton", tr("More..."));
    m_noFillButtonTwo = MakePageButton(this, "GradientColorTwoNoButton", 45, 26, tr("No Fill"), false);
    m_styleLabel = new QLabel(tr("Style"), this);
    m_style = new QComboBox(this);
    m_style->setFocusPolicy(Qt::TabFocus);
    m_style->addItems({tr("Horizontal"), tr("Vertical"), tr("Forward diagonal"), tr("Backward diagonal")});

    QBoxLayout* layout = MakePickerPageBox(this, m_one.grid);
    layout->addWidget(m_labelOne);
    layout->addWidget(m_one.grid);
    layout->addLayout(MakeColourRow(nullptr, m_one));
    layout->addSpacing(0);
    layout->addWidget(m_labelTwo);
    layout->addWidget(m_two.grid);
    layout->addLayout(MakeColourRow(m_noFillButtonTwo, m_two));
    layout->addSpacing(0);
    layout->addWidget(m_styleLabel);
    layout->addWidget(m_style);

    resetLayout();

    connect(m_one.grid, &ZMColorPicker::colorChanged, this, &ZMGradientFillWidget::onColorOneChange);
    connect(m_two.grid, &ZMColorPicker::colorChanged, this, &ZMGradientFillWidget::onColorTwoChange);
    connect(m_one.moreButton, &QPushButton::clicked, this, &ZMGradientFillWidget::onMoreColorsOne);
    connect(m_two.moreButton, &QPushButton::clicked, this, &ZMGradientFillWidget::onMoreColorsTwo);
    connect(m_noFillButtonTwo, &QPushButton::clicked, this, &ZMGradientFillWidget::onNoColorTwo);
    connect(m_style, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ZMGradientFillWidget::onStyleChange);
    connect(m_one.eyedropperButton, &QPushButton::released, this, &ZMGradientFillWidget::onEyedropperOne);
    connect(m_two.eyedropperButton, &QPushButton::released, this, &ZMGradientFillWidget::onEyedropperTwo);
    connect(m_one.eyedropper, &ZMEyedropper::colorPicked, this, &ZMGradientFillWidget::onColorOneChange);
    connect(m_two.eyedropper, &ZMEyedropper::colorPicked, this, &ZMGradientFillWidget::onColorTwoChange);
}

void ZMGradientFillWidget::setGradientFillBrush(const SDBrushConfigure& fill)
{
    *brush() = fill;
    resetLayout();
}

void ZMGradientFillWidget::resetLayout()
{
    const SDBrushConfigure* fill = brush();
    if (fill && fill->GetActiveBrushType() == eSDBrushTypeLinearGradient) {
        m_one.grid->setSelectedColor(OpaqueOf(fill->gradient.first).rgba());
        m_two.grid->setSelectedColor(OpaqueOf(fill->gradient.second).rgba());
        const int direction = fill->gradient.mode;
        m_style->setCurrentIndex(direction >= 0 && direction < kDirections ? direction : -1);
    } else {
        m_one.grid->setCurrentColor(-1);
        m_two.grid->setCurrentColor(-1);
        m_style->setCurrentIndex(-1);
    }
}

void ZMGradientFillWidget::changeColour(Color SDLinearGradientBrushConfigure::*mine,
                                        Color SDLinearGradientBrushConfigure::*other, const QColor& colour)
{
    const unsigned long triple = TripleOf(colour);
    SDBrushConfigure* fill = brush();
    if (!fill)
        return;
    SDLinearGradientBrushConfigure& gradient = fill->gradient;
    if (fill->GetActiveBrushType() == eSDBrushTypeLinearGradient) {
        if (triple == TripleOf(gradient.*mine))
            return;
        gradient.*mine = StoredColour(triple);
        announce();
        return;
    }
    fill->SetActiveBrushType(eSDBrushTypeLinearGradient);
    gradient.*mine = StoredColour(triple);
    gradient.*other = kNoColour;
    gradient.mode = 0;
    resetLayout();
    announce();
}

void ZMGradientFillWidget::onColorOneChange(QColor colour)
{
    changeColour(&SDLinearGradientBrushConfigure::first, &SDLinearGradientBrushConfigure::second, colour);
}

void ZMGradientFillWidget::onColorTwoChange(QColor colour)
{
    changeColour(&SDLinearGradientBrushConfigure::second, &SDLinearGradientBrushConfigure::first, colour);
    if (TripleOf(colour) != 0xFFFFFFFFul)
        m_noFillButtonTwo->setDown(false);
}

void ZMGradientFillWidget::onNoColorTwo()
{
    SDBrushConfigure* fill = brush();
    if (!fill)
        return;
    m_noFillButtonTwo->setDown(true);
    if (fill->GetActiveBrushType() != eSDBrushTypeLinearGradient)
        return;
    fill->gradient.second = kNoColour;
    m_two.grid->setCurrentColor(-1);
    announce();
}

void ZMGradientFillWidget::onMoreColorsOne()
{
    ChooseInDialog(this, m_one.grid, [this](QColor colour) { onColorOneChange(colour); });
}

void ZMGradientFillWidget::onMoreColorsTwo()
{
    ChooseInDialog(this, m_two.grid, [this](QColor colour) { onColorTwoChange(colour); });
}

void ZMGradientFillWidget::onStyleChange(int nIndex)
{
    SDBrushConfigure* fill = brush();
    if (!fill || nIndex < 0 || nIndex >= kDirections)
        return;
    if (fill->GetActiveBrushType() == eSDBrushTypeLinearGradient) {
        if (fill->gradient.mode == nIndex)
            return;
        fill->gradient.mode = nIndex;
        announce();
        return;
    }
    fill->SetActiveBrushType(eSDBrushTypeLinearGradient);
    fill->gradient.first = fill->gradient.second = kNoColour;
    fill->gradient.mode = nIndex;
    resetLayout();
    announce();
}

void ZMGradientFillWidget::onEyedropperOne() { m_one.eyedropper->Activate(); }

void ZMGradientFillWidget::onEyedropperTwo() { m_two.eyedropper->Activate(); }
