#include "ZmlQtWidget.h"

#include "ZmlCommand.h"
#include "ZmlObjectModel.h"
#include "ZmlToolbarView.h"
#include "ZmlTrigger.h"

#include "SDGraphicsContext.h"
#include "TiXmlHelper.h"
#include "XmlNesting.h"
#include "tinyxml.h"

#include <QBitmap>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <boost/make_shared.hpp>

#include <cmath>

const char* const ZmlQtWidget::DRAG_FORMAT = "xml/ZENTA-ZML";
const int ZmlQtWidget::MAX_DROP_BYTES = 1 << 20;
const int ZmlQtWidget::MAX_DROP_DEPTH = 64;

namespace {

ZML_MOUSE_BUTTON HostButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return ZML_MOUSE_BUTTON_LEFT;
    case Qt::MiddleButton:
        return ZML_MOUSE_BUTTON_MIDDLE;
    case Qt::RightButton:
        return ZML_MOUSE_BUTTON_RIGHT;
    default:
        return ZML_MOUSE_BUTTON_NONE;
    }
}

// Exactly one of the three buttons held gives it; anything else gives none.
ZML_MOUSE_BUTTON HostButtonsHeld(Qt::MouseButtons buttons)
{
    if (buttons == Qt::LeftButton || buttons == Qt::MiddleButton || buttons == Qt::RightButton)
        return HostButtonOf(static_cast<Qt::MouseButton>(int(buttons)));
    return ZML_MOUSE_BUTTON_NONE;
}

}  // namespace

ZmlQtWidget::ZmlQtWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
}

ZmlQtWidget::~ZmlQtWidget() = default;

void ZmlQtWidget::Initialize(const boost::shared_ptr<ZmlWidgetView>& root)
{
    KeepRootView(root);
}

void ZmlQtWidget::EnableMasking(bool enable)
{
    if (enable && !m_maskingEnabled)
        m_maskDirty = true;
    m_maskingEnabled = enable;
}

void ZmlQtWidget::UpdateMask()
{
    const boost::shared_ptr<ZmlWidgetView>& root = RootView();
    if (!root)
        return;
    const int width = static_cast<int>(root->GetWidth());
    const int height = static_cast<int>(root->GetHeight());
    if (width <= 0 || height <= 0) {
        // A root of no area paints nothing, and a window of no area shows nothing to shape.
        m_maskImage = QPixmap();
        m_maskDirty = false;
        return;
    }
    m_maskImage = QPixmap(width, height);
    m_maskImage.fill(Qt::transparent);
    QPainterPtr painter(new QPainter(&m_maskImage));
    painter->setClipRect(QRect(0, 0, width, height), Qt::ReplaceClip);
    boost::shared_ptr<SDGraphicsContext> context(new SDGraphicsContext(painter));
    context->SetSmoothingMode(eSDSmoothingModeNone);
    const RectF whole(0, 0, float(width), float(height));
    root->RenderInto(context, &whole);
    context.reset();
    painter.reset();
    setMask(m_maskImage.mask());
    m_maskDirty = false;
}

void ZmlQtWidget::Invalidate(const RectF& r)
{
    const int left = static_cast<int>(std::floor(r.X));
    const int top = static_cast<int>(std::floor(r.Y));
    const int right = static_cast<int>(std::ceil(r.X + r.Width));
    const int bottom = static_cast<int>(std::ceil(r.Y + r.Height));
    repaint(left, top, right - left, bottom - top);
}

void ZmlQtWidget::OnInternalTrigger(ZmlWidgetView* view, const boost::shared_ptr<ZmlTrigger>& trigger,
                                    const boost::shared_ptr<ZmlEvent>& event)
{
    if (!trigger || !view)
        return;
    if (trigger->GetType() == TRIGGER_DND_DRAG || trigger->CompareCommand(ZmlCommand::csStartDnd)) {
        StartDrag(view);
        return;
    }
    if (trigger->GetType() != TRIGGER_DND_DROP)
        return;
    const boost::shared_ptr<ZmlDndDropEvent> drop = boost::dynamic_pointer_cast<ZmlDndDropEvent>(event);
    if (ZmlToolbarView* toolbar = dynamic_cast<ZmlToolbarView*>(view))
        if (drop)
            toolbar->InsertModelAt(drop->GetX(), drop->GetY(), drop->DropSourcePtr());
}

void ZmlQtWidget::StartDrag(ZmlWidgetView* view)
{
    const boost::shared_ptr<ZmlWidgetModel> model = view->GetWidgetModel();
    if (!model)
        return;
    const CAtlStringA markup = model->GetXmlElementString();
    const QByteArray bytes(markup.GetString(), markup.GetLength());
    QMimeData* data = new QMimeData();
    data->setText(QString::fromUtf8(bytes));
    data->setData(QString::fromLatin1(DRAG_FORMAT), bytes);
    QDrag* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

boost::shared_ptr<ZmlObjectModel> ZmlQtWidget::DroppedModel(const QMimeData* data)
{
    const QString format = QString::fromLatin1(DRAG_FORMAT);
    if (!data || !data->hasFormat(format))
        return boost::shared_ptr<ZmlObjectModel>();
    const QByteArray bytes = data->data(format);
    if (bytes.size() > MAX_DROP_BYTES ||
        XmlNestingDepth(bytes.constData(), size_t(bytes.size()), MAX_DROP_DEPTH) > MAX_DROP_DEPTH)
        return boost::shared_ptr<ZmlObjectModel>();
    const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    if (FAILED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, bytes.constData())))
        return boost::shared_ptr<ZmlObjectModel>();
    return ZmlObjectModel::CreateZmlObject(document->FirstChildElement());
}

// Each handler holds its own share of the root for the whole call: a drag started inside it runs
// Qt's nested loop, where the tree may be freed or replaced before the call unwinds through it.
void ZmlQtWidget::mousePressEvent(QMouseEvent* event)
{
    if (const boost::shared_ptr<ZmlWidgetView> root = RootView())
        root->OnMouseDown(boost::make_shared<ZmlMouseEvent>(float(event->localPos().x()), float(event->localPos().y()),
                                                            HostButtonOf(event->button())));
}

void ZmlQtWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (const boost::shared_ptr<ZmlWidgetView> root = RootView())
        root->OnMouseUp(boost::make_shared<ZmlMouseEvent>(float(event->localPos().x()), float(event->localPos().y()),
                                                          HostButtonOf(event->button())));
}

void ZmlQtWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (const boost::shared_ptr<ZmlWidgetView> root = RootView())
        root->OnMouseMove(boost::make_shared<ZmlMouseEvent>(float(event->localPos().x()), float(event->localPos().y()),
                                                            HostButtonsHeld(event->buttons())));
}

void ZmlQtWidget::paintEvent(QPaintEvent* event)
{
    const boost::shared_ptr<ZmlWidgetView> root = RootView();
    if (!root)
        return;
    const QRect area = event->rect();
    QPainterPtr painter(new QPainter(this));
    painter->setClipRect(area, Qt::ReplaceClip);
    boost::shared_ptr<SDGraphicsContext> context(new SDGraphicsContext(painter));
    context->SetSmoothingMode(eSDSmoothingModeHighQuality);
    const RectF update(float(area.x()), float(area.y()), float(area.width()), float(area.height()));
    root->RenderInto(context, &update);
    if (m_maskingEnabled && m_maskDirty)
        UpdateMask();
    context.reset();
    painter.reset();
}

void ZmlQtWidget::resizeEvent(QResizeEvent* event)
{
    const boost::shared_ptr<ZmlWidgetView> root = RootView();
    if (!root)
        return;
    root->SetSize(float(event->size().width()), float(event->size().height()));
    if (m_maskingEnabled)
        m_maskDirty = true;
}

boost::shared_ptr<ZmlObjectModel> ZmlQtWidget::AcceptAsCopy(QDropEvent* event)
{
    const boost::shared_ptr<ZmlObjectModel> model =
        RootView() ? DroppedModel(event->mimeData()) : boost::shared_ptr<ZmlObjectModel>();
    if (model) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    return model;
}

void ZmlQtWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (const boost::shared_ptr<ZmlObjectModel> model = AcceptAsCopy(event))
        RootView()->OnDragEnter(float(event->pos().x()), float(event->pos().y()), model);
}

void ZmlQtWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (const boost::shared_ptr<ZmlWidgetView> root = RootView())
        root->OnDragMove(float(event->pos().x()), float(event->pos().y()), boost::shared_ptr<ZmlObjectModel>());
}

void ZmlQtWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    if (const boost::shared_ptr<ZmlWidgetView> root = RootView())
        root->OnDragLeave();
}

void ZmlQtWidget::dropEvent(QDropEvent* event)
{
    const boost::shared_ptr<ZmlObjectModel> model = AcceptAsCopy(event);
    if (!model)
        return;
    const boost::shared_ptr<ZmlWidgetView> root = RootView();
    root->OnDrop(boost::make_shared<ZmlDndDropEvent>(float(event->pos().x()), float(event->pos().y()), model));
    root->OnDndFinish(boost::make_shared<ZmlEvent>());
}
