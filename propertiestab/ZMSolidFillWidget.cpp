#include "ZMSolidFillWidget.h"

#include <QBoxLayout>
#include <QPushButton>

#include "ZMColorPicker.h"
#include "ZMEyedropper.h"

ZMSolidFillWidget::ZMSolidFillWidget(QWidget* parent) : ZMFillPage(parent, QSize(250, 180), eSDBrushTypeTransparent,
                                                                    eSDBrushTypeSolid)
{
    m_colour = MakeColourControls(this, "SolidFillColorPicker", "SolidEyeDropperButton", "SolidFillMoreButton",
                                  tr("More..."));
    m_noFillButton = MakePageButton(this, "SolidFillNoButton", 45, 26, tr("No Fill"), false);

    QBoxLayout* layout = MakePickerPageBox(this, m_colour.grid);
    layout->addWidget(m_colour.grid);
    layout->addLayout(MakeColourRow(m_noFillButton, m_colour));

    connect(m_colour.grid, &ZMColorPicker::colorChanged, this, &ZMSolidFillWidget::onColorChange);
    connect(m_noFillButton, &QPushButton::clicked, this, &ZMSolidFillWidget::onNoColor);
    connect(m_colour.eyedropperButton, &QPushButton::released, this, &ZMSolidFillWidget::onEyedropper);
    connect(m_colour.moreButton, &QPushButton::clicked, this, &ZMSolidFillWidget::onMoreColors);
    connect(m_colour.eyedropper, &ZMEyedropper::colorPicked, this, &ZMSolidFillWidget::onColorChange);
}

void ZMSolidFillWidget::setSolidFillBrush(const SDBrushConfigure& fill)
{
    *brush() = fill;
    if (fill.GetActiveBrushType() == eSDBrushTypeTransparent)
        m_colour.grid->setCurrentColor(-1);
    else if (fill.GetActiveBrushType() == eSDBrushTypeSolid)
        m_colour.grid->setSelectedColor(OpaqueOf(brush()->solid.colour).rgba());
}

void ZMSolidFillWidget::onColorChange(QColor colour)
{
    const unsigned long triple = TripleOf(colour);
    SDBrushConfigure* fill = brush();
    if (!fill)
        return;
    if (fill->GetActiveBrushType() == eSDBrushTypeTransparent || triple != TripleOf(fill->solid.colour)) {
        fill->SetActiveBrushType(eSDBrushTypeSolid);
        fill->solid.colour = StoredColour(triple);
        announce();
    }
    if (triple != 0xFFFFFFFFul)
        m_noFillButton->setDown(false);
}

void ZMSolidFillWidget::onNoColor()
{
    SDBrushConfigure* fill = brush();
    if (!fill)
        return;
    if (!m_noFillButton->isDown())
        m_noFillButton->setDown(true);
    if (fill->GetActiveBrushType() != eSDBrushTypeTransparent) {
        fill->SetActiveBrushType(eSDBrushTypeTransparent);
        fill->solid.colour = Color(0xFFFFFFFFu);
        m_colour.grid->setCurrentColor(-1);
        announce();
    }
}

void ZMSolidFillWidget::onMoreColors()
{
    ChooseInDialog(this, m_colour.grid, [this](QColor colour) { onColorChange(colour); });
}

void ZMSolidFillWidget::onEyedropper() { m_colour.eyedropper->Activate(); }
