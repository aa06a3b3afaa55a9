#pragma once
// The find bar bound to a QTextEdit: a match becomes the view's selection, searches wrap at the
// document's ends, "Highlight all" marks every match in yellow. Escape in the bound view hides
// a visible bar (and is consumed).
//
// Threads: GUI thread only.

#include "AbstractFindWidget.h"

class QTextEdit;

class TextEditFindWidget : public AbstractFindWidget {
    Q_OBJECT

public:
    explicit TextEditFindWidget(FindFlags flags = FindFlags(), QWidget* parent = nullptr);

    // Moves the event filter from the previous view (if any) to textEdit; not owned.
    void setTextEdit(QTextEdit* textEdit);
    QTextEdit* textEdit() const { return m_textEdit; }

public Q_SLOTS:
    // Gives the focus back to the view, then hides the bar.
    void deactivate() override;

protected:
    void find(const QString& text, bool skipCurrent, bool backward, bool* found,
              bool* wrapped) override;
    void findAll(const QString& text, bool highlightAll) override;

private:
    QTextEdit* m_textEdit = nullptr;
};
