#pragma once
// The marker's message dialog about the capture: a text and a centred "Ok" that closes it. It
// stays on top as a tool window, titled "ZENTA Marker". GUI thread.

#include <QDialog>

class QLabel;
class QPushButton;

class CCaptureMsg : public QDialog {
    Q_OBJECT

public:
    explicit CCaptureMsg(QWidget* parent);

    void SetText(const QString& text);
    // The plain QDialog::accept (still the slot "Ok" calls).
    void accept() override;

private:
    void InitUI();
    void LayoutUI();

    QLabel* m_pLabel = nullptr;
    QPushButton* m_pOkButton = nullptr;
};
