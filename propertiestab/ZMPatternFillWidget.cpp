#include "ZMPatternFillWidget.h"

#include <QBoxLayout>
#include <QPushButton>

#include "SDHatchBrush.h"
#include "ZMPatternPicker.h"

ZMPatternFillWidget::ZMPatternFillWidget(QWidget* parent) : ZMFillPage(parent, QSize(250, 400), eSDBrushTypeHatch)
{
    m_colourButton = MakePageButton(this, "PatternColorButton", 50, 21, tr("Color"), true);
    m_picker = new ZMPatternPicker(this);
    m_picker->setObjectName(QStringLiteral("PatternFillPicker"));
    m_picker->setFixedSize(m_picker->sizeHint());

    QBoxLayout* layout = MakePickerPageBox(this, m_picker);
    layout->addWidget(m_colourButton);
    layout->addWidget(m_picker);

    SetLayout();
    connect(m_picker, &ZMPatternPicker::patternChanged, this, &ZMPatternFillWidget::onPatternChange);
    connect(m_colourButton, &QPushButton::clicked, this, &ZMPatternFillWidget::onColor);
}

void ZMPatternFillWidget::setPatternFillBrush(const SDBrushConfigure& fill)
{
    *brush() = fill;
    SetLayout();
}

void ZMPatternFillWidget::SetLayout()
{
    const SDBrushConfigure* fill = brush();
    if (fill && fill->GetActiveBrushType() == eSDBrushTypeHatch) {
        m_picker->setSelectedPattern(SDHatchBrush::GetCompatibleStyleIndex(eSDHatchStyle(fill->hatch.style)));
        m_picker->setColor(OpaqueOf(fill->hatch.fore));
    } else {
        m_picker->setSelectedPattern(-1);
        m_picker->setColor(QColor());
    }
}

void ZMPatternFillWidget::onPatternChange(int nIndex)
{
    SDBrushConfigure* fill = brush();
    if (!fill)
        return;
    fill->hatch.style = SDHatchBrush::GetStyle(nIndex);
    if (fill->GetActiveBrushType() != eSDBrushTypeHatch)
        fill->SetActiveBrushType(eSDBrushTypeHatch);
    announce();
}

void ZMPatternFillWidget::onColor()
{
    SDBrushConfigure* fill = brush();
    if (!fill || fill->GetActiveBrushType() != eSDBrushTypeHatch)
        return;
    QColor colour;
    if (!AskColour(this, m_picker->currentColor(), colour))
        return;
    m_picker->setColor(colour);
    fill->hatch.fore = StoredColour(TripleOf(colour));
    announce();
}
