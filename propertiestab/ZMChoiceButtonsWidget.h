#pragma once
// Four radio buttons choosing the kind of fill, by its kind number.
#include <QGroupBox>

class QRadioButton;

class ZMChoiceButtonsWidget : public QGroupBox {
    Q_OBJECT

public:
    explicit ZMChoiceButtonsWidget(QWidget* parent = nullptr);

    // Stores and shows the choice; no signal.
    void SetFillEffectType(int choice);
    // Stores and shows the choice and announces it, changed or not.
    void ResetFillEffectType(int choice);
    QSize sizeHint() const override { return QSize(250, 80); }

Q_SIGNALS:
    void choiceChanged(int choice);

private Q_SLOTS:
    void onSolidChosen();
    void onGradientChosen();
    void onPatternChosen();
    void onTextureChosen();

private:
    void setSelectedChoice(int choice);
    void choose(int choice);

    QRadioButton* m_solid;
    QRadioButton* m_gradient;
    QRadioButton* m_pattern;
    QRadioButton* m_image;
    int m_choice = 0;
};
