#pragma once
// The caption's own buttons: close, minimise and collapse. None has a tool model; each paints its
// whole face through a graphics context. GUI thread only.

#include <QSize>
#include <QVector>
#include <QPointF>
#include <boost/shared_ptr.hpp>

#include "ButtonBase.h"

class QPaintEvent;
class QRect;
class SDGraphicsContext;
class SDPen;
class SDSolidBrush;

// Closes the caption's window (the parent of its parent) on a click.
class CCloseButton : public CButtonBase {
    Q_OBJECT
public:
    // Index: the caption's number for the button's place (1 for close). Tip "Close".
    explicit CCloseButton(int index);
    int GetButtonIndex() const { return m_buttonIndex; }
    // Dark red while down, light red otherwise, with a white cross. Null arguments draw nothing.
    void DrawButton(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect);

public Q_SLOTS:
    void OnButtonClick() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_buttonIndex;
};

// Minimises the caption's window (the parent of its parent) on a click.
class CMinimizeButton : public CButtonBase {
    Q_OBJECT
public:
    // Index: the caption's number for the button's place (2 for minimise). Tip "Minimize".
    explicit CMinimizeButton(int index);
    int GetButtonIndex() const { return m_buttonIndex; }
    // Dark grey while down, grey otherwise, with a white bottom line.
    void DrawButton(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect);

public Q_SLOTS:
    void OnButtonClick() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_buttonIndex;
};

// Flips its collapsed flag on every click and tells the controller; shows a double chevron in a
// grey ellipse, pointing by orientation and state.
class CCollapseButton : public CButtonBase {
    Q_OBJECT
public:
    CCollapseButton();
    ~CCollapseButton() override;

    QSize sizeHint() const override;
    // The three points of the first chevron for a contents rectangle (the second is the same
    // moved 4 pixels along the arrow axis). Orientation 0 is horizontal arrows, any other value
    // vertical ones.
    static QVector<QPointF> ChevronPoints(const QRect& contents, int orientation, bool collapsed);
    bool IsCollapsed() const { return m_collapsed; }
    int GetOrientation() const { return m_orientation; }
    // The caption sets 0 (horizontal arrows) when it adds the button.
    void SetOrientation(int orientation) { m_orientation = orientation; }

    bool m_collapsed = false;
    int m_orientation = 1;
    SDPen* m_outlinePen = nullptr;
    SDPen* m_arrowPen = nullptr;
    SDSolidBrush* m_fillBrush = nullptr;

public Q_SLOTS:
    virtual void DrawButton(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect);
    // Deletes the pens and the brush and creates them anew.
    virtual void GetButtonBrushes();
    void OnButtonClick() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
