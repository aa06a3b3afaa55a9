#include "ZMChoiceButtonsWidget.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "SDBrushConfigure.h"

ZMChoiceButtonsWidget::ZMChoiceButtonsWidget(QWidget* parent) : QGroupBox(parent)
{
    setTitle(QString());
    m_solid = new QRadioButton(tr("Solid fill"), this);
    m_gradient = new QRadioButton(tr("Gradient fill"), this);
    m_pattern = new QRadioButton(tr("Pattern fill"), this);
    m_image = new QRadioButton(tr("Image fill"), this);
    auto* layout = new QVBoxLayout(this);
    for (QRadioButton* button : {m_solid, m_gradient, m_pattern, m_image})
        layout->addWidget(button);
    setSelectedChoice(m_choice);

    connect(m_solid, &QRadioButton::clicked, this, &ZMChoiceButtonsWidget::onSolidChosen);
    connect(m_gradient, &QRadioButton::clicked, this, &ZMChoiceButtonsWidget::onGradientChosen);
    connect(m_pattern, &QRadioButton::clicked, this, &ZMChoiceButtonsWidget::onPatternChosen);
    connect(m_image, &QRadioButton::clicked, this, &ZMChoiceButtonsWidget::onTextureChosen);
}

void ZMChoiceButtonsWidget::SetFillEffectType(int choice)
{
    m_choice = choice;
    setSelectedChoice(choice);
}

void ZMChoiceButtonsWidget::ResetFillEffectType(int choice)
{
    SetFillEffectType(choice);
    Q_EMIT choiceChanged(choice);
}

void ZMChoiceButtonsWidget::setSelectedChoice(int choice)
{
    switch (choice) {
    case eSDBrushTypeSolid:
    case eSDBrushTypeTransparent: m_solid->setChecked(true); break;
    case eSDBrushTypeTexture: m_image->setChecked(true); break;
    case eSDBrushTypeLinearGradient: m_gradient->setChecked(true); break;
    case eSDBrushTypeHatch: m_pattern->setChecked(true); break;
    default: break;
    }
}

void ZMChoiceButtonsWidget::choose(int choice)
{
    if (m_choice == choice)
        return;
    ResetFillEffectType(choice);
}

void ZMChoiceButtonsWidget::onSolidChosen()
{
    if (m_choice != eSDBrushTypeTransparent)
        choose(eSDBrushTypeSolid);
}

void ZMChoiceButtonsWidget::onGradientChosen() { choose(eSDBrushTypeLinearGradient); }

void ZMChoiceButtonsWidget::onPatternChosen() { choose(eSDBrushTypeHatch); }

void ZMChoiceButtonsWidget::onTextureChosen() { choose(eSDBrushTypeTexture); }
