#pragma once
// A back or forward button of the main window's navigation bar. Disabled, it draws its icon faded,
// so that a button with no page to go to looks plainly unlike one that has; enabled, it is a plain
// push button. User-interface thread only.

#include <QIcon>
#include <QPushButton>
#include <QSize>

class NavigationButton : public QPushButton {
    Q_OBJECT
public:
    explicit NavigationButton(QWidget* parent = nullptr);

    // How much of the style's disabled picture of the icon a disabled button shows.
    static constexpr qreal kDisabledOpacity = 0.6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The icon faded for a disabled button at the size, made again when the icon or size changes.
    const QIcon& Faded(const QIcon& icon, const QSize& size);

    qint64 m_fadedFrom = 0;  // cache key of the icon m_faded was made from
    QSize m_fadedSize;
    QIcon m_faded;
};
