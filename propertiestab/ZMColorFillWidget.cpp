#include "ZMColorFillWidget.h"

#include <QBoxLayout>
#include <QPushButton>

#include "ZMColorPicker.h"
#include "ZMEyedropper.h"
#include "ZMFillPage.h"

ZMColorFillWidget::ZMColorFillWidget(QWidget* parent) : QGroupBox(parent)
{
    setTitle(QString());
    setFixedSize(sizeHint());
    m_grid = new ZMColorPicker(this);
    m_grid->setObjectName(QStringLiteral("ColorFillColorPicker"));
    m_grid->setFixedSize(m_grid->sizeHint());
    m_eyedropperButton = MakeEyedropperButton(this, "ColorEyeDropperButton");
    m_moreButton = MakePageButton(this, "SolidFillMoreButton", 50, 21, tr("More..."), true);
    m_eyedropper = new ZMEyedropper(this);

    QBoxLayout* layout = MakeFixedBox(true, this);
    const int side = (sizeHint().width() - m_grid->sizeHint().width()) / 2;
    layout->setContentsMargins(side, 10, side, 10);
    layout->addWidget(m_grid);
    QBoxLayout* row = MakeFixedBox(false);
    row->addStretch();
    row->addWidget(m_eyedropperButton);
    row->addSpacing(1);
    row->addWidget(m_moreButton);
    layout->addLayout(row);

    connect(m_grid, &ZMColorPicker::colorChanged, this, &ZMColorFillWidget::onColorChange);
    connect(m_moreButton, &QPushButton::clicked, this, &ZMColorFillWidget::onMoreColors);
    connect(m_eyedropperButton, &QPushButton::released, this, &ZMColorFillWidget::onEyedropper);
    connect(m_eyedropper, &ZMEyedropper::colorPicked, this, &ZMColorFillWidget::onColorChange);
}

void ZMColorFillWidget::setColor(const QColor& colour)
{
    m_colour = colour;
    m_grid->setSelectedColor(colour.rgba());
}

void ZMColorFillWidget::onColorChange(QColor color)
{
    m_colour = color;
    Q_EMIT colorChanged(color);
}

void ZMColorFillWidget::onMoreColors()
{
    QColor colour;
    if (!AskColour(this, m_grid->currentColor(), colour))
        return;
    onColorChange(colour);
    m_grid->setSelectedColor(colour.rgba());
}

void ZMColorFillWidget::onEyedropper() { m_eyedropper->Activate(); }
