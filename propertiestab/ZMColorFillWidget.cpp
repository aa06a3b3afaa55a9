#include "ZMColorFillWidget.h"

#include <QBoxLayout>
#include <QPushButton>

#include "ZMColorPicker.h"
#include "ZMEyedropper.h"

ZMColorFillWidget::ZMColorFillWidget(QWidget* parent) : QGroupBox(parent)
{
    setTitle(QString());
    setFixedSize(sizeHint());
    m_controls = MakeColourControls(this, "ColorFillColorPicker", "ColorEyeDropperButton", "SolidFillMoreButton",
                                    tr("More..."));
    QBoxLayout* layout = MakePickerPageBox(this, m_controls.grid);
    layout->addWidget(m_controls.grid);
    layout->addLayout(MakeColourRow(nullptr, m_controls));

    connect(m_controls.grid, &ZMColorPicker::colorChanged, this, &ZMColorFillWidget::onColorChange);
    connect(m_controls.moreButton, &QPushButton::clicked, this, &ZMColorFillWidget::onMoreColors);
    connect(m_controls.eyedropperButton, &QPushButton::released, this, &ZMColorFillWidget::onEyedropper);
    connect(m_controls.eyedropper, &ZMEyedropper::colorPicked, this, &ZMColorFillWidget::onColorChange);
}

void ZMColorFillWidget::setColor(const QColor& colour)
{
    m_colour = colour;
    m_controls.grid->setSelectedColor(colour.rgba());
}

void ZMColorFillWidget::onColorChange(QColor color)
{
    m_colour = color;
    Q_EMIT colorChanged(color);
}

void ZMColorFillWidget::onMoreColors()
{
    ChooseInDialog(this, m_controls.grid, [this](QColor colour) { onColorChange(colour); });
}

void ZMColorFillWidget::onEyedropper() { m_controls.eyedropper->Activate(); }
