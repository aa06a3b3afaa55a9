#pragma once
// Spin box choosing a wall panel's position by name: -1 "Single", 0 "Left", 1 "Middle",
// 2 "Right". Typed text is accepted only when it is a whole name; otherwise the arrows choose.
//
// Threads: GUI thread only.

#include <QSpinBox>

class CPositionSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit CPositionSpinBox(QWidget* parent);

protected:
    // Acceptable for exactly one of the four names, Invalid for anything else.
    QValidator::State validate(QString& text, int& pos) const override;
    // 0 "Left", 1 "Middle", 2 "Right", -1 for any other text.
    int valueFromText(const QString& text) const override;
    // "Single" for any value other than 0, 1 and 2.
    QString textFromValue(int value) const override;
};
