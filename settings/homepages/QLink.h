#pragma once
// A label that opens a web address or file when activated by the mouse, Return, Enter or the space
// bar; reached by Tab, it shows the style's focus frame.

#include <QLabel>

class QLink : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString link READ link WRITE setLink)
public:
    explicit QLink(QWidget* parent = nullptr);

    QString link() const { return m_link; }

public Q_SLOTS:
    void setLink(QString link) { m_link = link; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Open();

    QString m_link;
};
