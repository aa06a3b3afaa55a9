#pragma once
// A link label that the keyboard reaches too; its clicks carry a number.

#include <QCursor>
#include <QLabel>

#include "WinDefs.h"

class QKeyEvent;
class QPainter;

// Reached by Tab; the mouse, Return, Enter and the space bar activate it. A focused link draws a
// dashed frame round its text, or a blue frame round its picture.
class QClickableUrl : public QLabel {
    Q_OBJECT
public:
    explicit QClickableUrl(QWidget* parent = nullptr);
    QClickableUrl(UINT id, QWidget* parent);

    void setUniqueID(UINT id) { m_uniqueID = id; }
    UINT uniqueID() const { return m_uniqueID; }
    // Whether the pointer turns into a hand over the enabled link.
    void setCheckEnableState(bool check) { m_checkEnableState = check; }

    // Whether `event` activates a focused link: Return, Enter or the space bar.
    static bool IsActivationKey(const QKeyEvent& event);
    // The blue frame a focused picture link or button draws round `widget`.
    static void DrawFocusFrame(QPainter& painter, const QWidget& widget);

    // Hides QLabel::setText. A plain text is laid out and drawn as by a label that takes no focus,
    // where TextRect lies: a label that takes the focus would build a text document for it, which
    // costs a window of many links a good part of its start. A rich text keeps its document. Set
    // through a QLabel pointer, or by setTextFormat, a plain text gets a document too.
    void setText(const QString& text);

Q_SIGNALS:
    void clicked();
    void clicked(QClickableUrl* url);
    void clicked(UINT id);

protected:
    // The rectangle the label's text takes within `within` (label coordinates), aligned and word
    // wrapped as the label aligns and wraps it.
    QRect TextRect(const QRect& within) const;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A plain text gets no text document when the link is polished or takes the focus either.
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Activate();
    bool HasPlainText() const;
    // Runs `step` of the label's own as if the link took no focus.
    template <class Step>
    auto WithoutFocus(Step step);

    UINT m_uniqueID = 0;
    QCursor m_savedCursor;
    bool m_checkEnableState = true;
};
