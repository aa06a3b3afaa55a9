#include "ZMSolidFillWidget.h"

#include <QBoxLayout>
#include <QPushButton>

#include "ZMColorPicker.h"
#include "ZMEyedropper.h"

ZMSolidFillWidget::ZMSolidFillWidget(QWidget* parent) : ZMFillPage(parent, QSize(250, 180), eSDBrushTypeSolid,
                                                                    eSDBrushTypeTransparent)
{
    brush()->SetActiveBrushType(eSDBrushTypeTransparent);
    m_grid = new ZMColorPicker(this);
    m_grid->setObjectName(QStringLiteral("SolidFillColorPicker"));
    m_grid->setFixedSize(m_grid->sizeHint());
    m_eyedropperButton = MakeEyedropperButton(this, "SolidEyeDropperButton");
    m_moreButton = MakePageButton(this, "SolidFillMoreButton", 50, 21, tr("More..."), true);
    m_noFillButton = MakePageButton(this, "SolidFillNoButton", 45, 26, tr("No Fill"), false);
    m_eyedropper = new ZMEyedropper(this);

    QBoxLayout* layout = MakeFixedBox(true, this);
    const int side = (sizeHint().width() - m_grid->sizeHint().width()) / 2;
    layout->setContentsMargins(side, 10, side, 10);
    layout->addWidget(m_grid);
    QBoxLayout* row = MakeFixedBox(false);
    row->addWidget(m_noFillButton);
    row->addStretch();
    row->addWidget(m_eyedropperButton);
    row->addSpacing(1);
    row->addWidget(m_moreButton);
    layout->addLayout(row);

    connect(m_grid, &ZMColorPicker::colorChanged, this, &ZMSolidFillWidget::onColorChange);
    connect(m_noFillButton, &QPushButton::clicked, this, &ZMSolidFillWidget::onNoColor);
    connect(m_eyedropperButton, &QPushButton::released, this, &ZMSolidFillWidget::onEyedropper);
    connect(m_moreButton, &QPushButton::clicked, this, &ZMSolidFillWidget::onMoreColors);
    connect(m_eyedropper, &ZMEyedropper::colorPicked, this, &ZMSolidFillWidget::onColorChange);
}

void ZMSolidFillWidget::setSolidFillBrush(const SDBrushConfigure& fill)
{
    *brush() = fill;
    if (fill.GetActiveBrushType() == eSDBrushTypeTransparent)
        m_grid->setCurrentColor(-1);
    else if (fill.GetActiveBrushType() == eSDBrushTypeSolid)
        m_grid->setSelectedColor(OpaqueOf(brush()->solid.colour).rgba());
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
        m_grid->setCurrentColor(-1);
        announce();
    }
}

void ZMSolidFillWidget::onMoreColors()
{
    QColor colour;
    if (!AskColour(this, m_grid->currentColor(), colour))
        return;
    onColorChange(colour);
    m_grid->setSelectedColor(colour.rgba());
}

void ZMSolidFillWidget::onEyedropper() { m_eyedropper->Activate(); }
