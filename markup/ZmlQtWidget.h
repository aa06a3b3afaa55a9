#pragma once
// The Qt widget that hosts one markup view tree and is the native window at its top: paints the
// tree through the drawing library, shapes the window to what the tree paints while masking is
// on, turns Qt mouse and drag-and-drop events into the root view's calls, repaints at once what
// the tree invalidates, and starts and accepts tool drags ("xml/ZENTA-ZML"). GUI thread only.
//
// The widget keeps a share of the root view; the caller initialises the root with this widget
// as parent and sizes and places the widget itself. A drag started from a view runs Qt's nested
// loop inside the Qt handler that reached the view; that handler holds a share of the root, and
// each panel on the way holds the child it called, so the tree (the dragged tool included) may be
// freed or replaced during the drag without being pulled from under the unwinding calls.

#include "IZmlNativeWindow.h"

#include <QPixmap>
#include <QWidget>

class QDropEvent;
class QMimeData;

class ZmlQtWidget : public QWidget, public IZmlNativeWindow {
public:
    // The only format a drop is taken in, and the one a dragged tool is offered under.
    static const char* const DRAG_FORMAT;
    // A drop's payload is parsed only within these bounds; anything larger or deeper is refused.
    static const int MAX_DROP_BYTES;
    static const int MAX_DROP_DEPTH;

    explicit ZmlQtWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZmlQtWidget() override;

    using IZmlNativeWindow::Initialize;

    // Keeps a share of root as the tree shown, dropping the previous one. Neither sizes nor
    // parents anything.
    void Initialize(const boost::shared_ptr<ZmlWidgetView>& root) override;
    // Off to on makes the mask dirty; off keeps the current mask.
    void EnableMasking(bool enable);
    // Recomputes the window mask now from a rendering of the root (enabled or not); a root of
    // no area leaves no mask image and the mask as it was.
    void UpdateMask();
    // Repaints now the integer rectangle covering r.
    void Invalidate(const RectF& r) override;
    // Starts a drag for "dnd.drag" or "start dnd"; hands a "dnd.drop" raised by a toolbar view
    // to that toolbar; ignores the rest.
    void OnInternalTrigger(ZmlWidgetView* view, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event) override;

    const boost::shared_ptr<ZmlWidgetView>& GetRootView() const { return RootView(); }
    bool IsMaskingEnabled() const { return m_maskingEnabled; }
    bool IsMaskDirty() const { return m_maskDirty; }
    // The image the window mask was last taken from; null before the first update.
    const QPixmap& MaskImage() const { return m_maskImage; }

    // The model a drop's data makes: "xml/ZENTA-ZML" bytes within the bounds above that parse
    // into a model; empty otherwise.
    static boost::shared_ptr<ZmlObjectModel> DroppedModel(const QMimeData* data);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void StartDrag(ZmlWidgetView* view);
    // The dropped model, the event accepted as a copy; empty, the event refused, without a
    // root or a model.
    boost::shared_ptr<ZmlObjectModel> AcceptAsCopy(QDropEvent* event);

    bool m_maskingEnabled = false;
    bool m_maskDirty = false;
    QPixmap m_maskImage;
};

typedef boost::shared_ptr<ZmlQtWidget> ZmlQtWidgetPtr;
