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

ZMColorPicker* MakeGrid(QWidget* parent, const char* name)
{
    auto* grid = new ZMColorPicker(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setFixedSize(grid->sizeHint());
    return grid;
}

}  // namespace

ZMGradientFillWidget::ZMGradientFillWidget(QWidget* parent)
    : ZMFillPage(parent, QSize(250, 560), eSDBrushTypeLinearGradient)
{
    m_labelOne = new QLabel(tr("Color one"), this);
    m_gridOne = MakeGrid(this, "GradientColorOnePicker");
    m_eyedropperButtonOne = MakeEyedropperButton(this, "GradientEyeDropperButtonOne");
    m_moreButtonOne = MakePageButton(this, "GradientColorOneMoreButton", 50, 21, tr("More..."), true);
    m_labelTwo = new QLabel(tr("Color two"), this);
    m_gridTwo = MakeGrid(this, "GradientColorTwoPicker");
    m_noFillButtonTwo = MakePageButton(this, "GradientColorTwoNoButton", 45, 26, tr("No Fill"), false);
    m_eyedropperButtonTwo = MakeEyedropperButton(this, "GradientEyeDropperButtonTwo");
    m_moreButtonTwo = MakePageButton(this, "GradientColorTwoMoreButton", 50, 21, tr("More..."), true);
    m_styleLabel = new QLabel(tr("Style"), this);
    m_style = new QComboBox(this);
    m_style->setFocusPolicy(Qt::TabFocus);
    m_style->addItems({tr("Horizontal"), tr("Vertical"), tr("Forward diagonal"), tr("Backward diagonal")});
    m_eyedropperOne = new ZMEyedropper(this);
    m_eyedropperTwo = new ZMEyedropper(this);

    QBoxLayout* layout = MakeFixedBox(true, this);
    const int side = (sizeHint().width() - m_gridOne->sizeHint().width()) / 2;
    layout->setContentsMargins(side, 10, side, 10);
    layout->addWidget(m_labelOne);
    layout->addWidget(m_gridOne);
    QBoxLayout* rowOne = MakeFixedBox(false);
    rowOne->addStretch();
    rowOne->addWidget(m_eyedropperButtonOne);
    rowOne->addSpacing(1);
    rowOne->addWidget(m_moreButtonOne);
    layout->addLayout(rowOne);
    layout->addSpacing(0);
    layout->addWidget(m_labelTwo);
    layout->addWidget(m_gridTwo);
    QBoxLayout* rowTwo = MakeFixedBox(false);
    rowTwo->addWidget(m_noFillButtonTwo);
    rowTwo->addStretch();
    rowTwo->addWidget(m_eyedropperButtonTwo);
    rowTwo->addSpacing(1);
    rowTwo->addWidget(m_moreButtonTwo);
    layout->addLayout(rowTwo);
    layout->addSpacing(0);
    layout->addWidget(m_styleLabel);
    layout->addWidget(m_style);

    resetLayout();

    connect(m_gridOne, &ZMColorPicker::colorChanged, this, &ZMGradientFillWidget::onColorOneChange);
    connect(m_gridTwo, &ZMColorPicker::colorChanged, this, &ZMGradientFillWidget::onColorTwoChange);
    connect(m_moreButtonOne, &QPushButton::clicked, this, &ZMGradientFillWidget::onMoreColorsOne);
    connect(m_moreButtonTwo, &QPushButton::clicked, this, &ZMGradientFillWidget::onMoreColorsTwo);
    connect(m_noFillButtonTwo, &QPushButton::clicked, this, &ZMGradientFillWidget::onNoColorTwo);
    connect(m_style, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ZMGradientFillWidget::onStyleChange);
    connect(m_eyedropperButtonOne, &QPushButton::released, this, &ZMGradientFillWidget::onEyedropperOne);
    connect(m_eyedropperButtonTwo, &QPushButton::released, this, &ZMGradientFillWidget::onEyedropperTwo);
    connect(m_eyedropperOne, &ZMEyedropper::colorPicked, this, &ZMGradientFillWidget::onColorOneChange);
    connect(m_eyedropperTwo, &ZMEyedropper::colorPicked, this, &ZMGradientFillWidget::onColorTwoChange);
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
        m_gridOne->setSelectedColor(OpaqueOf(fill->gradient.first).rgba());
        m_gridTwo->setSelectedColor(OpaqueOf(fill->gradient.second).rgba());
        const int direction = fill->gradient.mode;
        m_style->setCurrentIndex(direction >= 0 && direction < kDirections ? direction : -1);
    } else {
        m_gridOne->setCurrentColor(-1);
        m_gridTwo->setCurrentColor(-1);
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
    m_gridTwo->setCurrentColor(-1);
    announce();
}

void ZMGradientFillWidget::askColour(ZMColorPicker* grid, void (ZMGradientFillWidget::*slot)(QColor))
{
    QColor colour;
    if (!AskColour(this, grid->currentColor(), colour))
        return;
    (this->*slot)(colour);
    grid->setSelectedColor(colour.rgba());
}

void ZMGradientFillWidget::onMoreColorsOne() { askColour(m_gridOne, &ZMGradientFillWidget::onColorOneChange); }

void ZMGradientFillWidget::onMoreColorsTwo() { askColour(m_gridTwo, &ZMGradientFillWidget::onColorTwoChange); }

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

void ZMGradientFillWidget::onEyedropperOne() { m_eyedropperOne->Activate(); }

void ZMGradientFillWidget::onEyedropperTwo() { m_eyedropperTwo->Activate(); }
