#pragma once
// One page of the properties tab: stacks its shown controls, scrolls them when they do not fit and
// paints a soft rounded frame behind them.
#include <QWidget>

class QPushButton;

// Orders widgets by their top edge.
bool yLocationLessThan(const QObject* a, const QObject* b);

class PropertiesTabItemView : public QWidget {
    Q_OBJECT

public:
    explicit PropertiesTabItemView(QWidget* parent = nullptr);
    ~PropertiesTabItemView() override;

    void setScrollIncrement(int increment) { m_scrollIncrement = increment; }
    int getScrollIncrement() const { return m_scrollIncrement; }
    void setSuppressLayout(bool suppress) { m_suppressLayout = suppress; }
    bool isSuppressingLayout() const { return m_suppressLayout; }
    void doLayout();

public Q_SLOTS:
    void scrollUpPressed();
    void scrollDownPressed();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { doLayout(); }
    void showEvent(QShowEvent* event) override;

private:
    bool m_suppressLayout = false;
    bool m_scrollButtonsShown = false;
    QPushButton* m_scrollUp;
    QPushButton* m_scrollDown;
    int m_contentHeight = 0;
    int m_scrollOffset = 0;
    int m_scrollIncrement = 150;
};
