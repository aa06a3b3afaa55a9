#pragma once
// The about box's link label: underlined blue text, a pointing hand while hovered, clicked() on a
// mouse release. GUI thread only.

#include <QLabel>

namespace aboutbox {

class QClickableUrl : public QLabel {
    Q_OBJECT
public:
    explicit QClickableUrl(QWidget* parent);

Q_SIGNALS:
    void clicked();

public Q_SLOTS:
    // Opens the text as a web address ("http://" put before a text without "http:" or "https:");
    // empty: nothing.
    void weblinkclicked();
    // Opens the text as a mail address ("mailto:" put before a text without "mailto:"); empty: nothing.
    void emailLinkClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Opens the text, or pattern filled with it when the text lacks the scheme.
    void openWithScheme(const QString& scheme, const QString& pattern);
};

}  // namespace aboutbox
