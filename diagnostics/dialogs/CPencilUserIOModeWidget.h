#pragma once
// The pencil dialog's "Diagnostic Messages" tab: a read-only text box holding the hint or the
// latest pencil message, and "Clear", enabled once a message came.
//
// Threads: GUI thread only.

#include <QWidget>

class CPencilDlg;
class QHBoxLayout;
class QPushButton;
class QTextEdit;

class CPencilUserIOModeWidget : public QWidget {
    Q_OBJECT

public:
    // dialog not owned; text is shown at first.
    CPencilUserIOModeWidget(CPencilDlg* dialog, QString const& text, QWidget* parent);

    QTextEdit* textEdit() const { return m_textEdit; }
    QPushButton* clearButton() const { return m_clearBtn; }

public Q_SLOTS:
    void clearBtnClicked();

private:
    QTextEdit* m_textEdit = nullptr;
    QPushButton* m_clearBtn = nullptr;
    QHBoxLayout* m_layout = nullptr;
};
