#pragma once
// The bar at either end of a tool window: a gradient, the close, minimise, collapse and menu
// buttons and a title, and dragging the window with magnetic screen edges (DockableWnd.h; a
// window that derives from DockableWndState keeps its snap state). GUI thread.

#include <QString>
#include <QWidget>

class CBaseController;
class CCaptionModel;
class CCloseButton;
class CCollapseButton;
class CMinimizeButton;
class CToolCaptionButton;
class QColor;
class QIcon;
class QLabel;
class QMenu;
class QRegion;

class CToolCaption : public QWidget {
    Q_OBJECT
public:
    // Leading and trailing caption; 1 paints like the trailing one.
    enum { POSITION_LEADING = 2, POSITION_TRAILING = 3 };

    // Made without a parent (the window's layout adopts it); minimum width and height are the
    // thickness; position leading; a centred title label when a title is given.
    CToolCaption(int thickness, QWidget* window, CCaptionModel* model,
                 CBaseController* controller, QString* title);
    ~CToolCaption() override;

    // Create the button once (named "CloseButton", "MinimizeButton") and place it; later calls
    // show it again.
    void EnableCloseButton(int index);
    void EnableMinimizeButton(int index);
    void EnableCollapseButton(CBaseController* controller);
    // Hide the button when it exists.
    void DisableCloseButton();
    void DisableMinimizeButton();
    void DisableCollapseButton();
    // Makes the menu button once, only for a caption with a model, and places it.
    void EnableCaptionButton(QMenu* menu, QIcon* icon);

    // Nothing without a title label. A title wider than the room between the buttons is shown
    // elided, whole in the label's tooltip.
    void SetCaptionTitle(const QString& title);
    // The whole title; "" without a title label.
    QString GetCaptionTitle() const;

    void SetCaptionPosition(int position) { m_position = position; }
    int GetCaptionPosition() const { return m_position; }
    // Replaces the dark colour.
    void SetColor(QColor color);
    // False for positions 1 and 3: the dark colour at the gradient's end.
    bool GetGradientDirection() const;
    // Moves to (left, top), minimum size |right - left| by |bottom - top|.
    void SetRect(int left, int top, int right, int bottom);
    // Adds the caption's rectangle to the region; the second argument is not used.
    void AddToRegion(QRegion* region, unsigned short unused);

    // Placement of the children, as painting does it.
    void DrawCloseButton();
    void DrawMinimizeButton();
    void DrawCollapseButton();
    void DrawToolCaptionButton();
    void DrawCaptionTitle();
    // Offset from the right edge of the close and minimise buttons for their button index.
    static int CloseButtonOffset(int index);
    static int MinimizeButtonOffset(int index);

    QWidget* m_window = nullptr;  // not owned
    bool m_gradient = true;
    bool m_dragging = false;
    int m_position = POSITION_LEADING;
    CBaseController* m_controller = nullptr;  // not owned
    CCaptionModel* m_captionModel = nullptr;  // not owned
    QColor* m_darkColor = nullptr;            // owned
    QColor* m_lightColor = nullptr;           // owned
    CCollapseButton* m_collapseButton = nullptr;
    CCloseButton* m_closeButton = nullptr;
    CMinimizeButton* m_minimizeButton = nullptr;
    CToolCaptionButton* m_captionButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    int m_lastPointerX = 0;
    int m_lastPointerY = 0;
    int m_windowX = 0;
    int m_windowY = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Fills the caption with the gradient when the flag is set.
    void DrawItem(QPainter& painter);
    // Width kept free of the title at each end for the buttons shown there.
    int ButtonReserve() const;

    QString m_title;  // the whole title; the label may show it elided
};
