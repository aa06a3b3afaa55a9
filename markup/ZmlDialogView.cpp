#include "ZmlDialogView.h"

#include "ZmlCommand.h"
#include "ZmlDialogModel.h"
#include "ZmlPanelModel.h"
#include "ZmlTrigger.h"

#include <boost/make_shared.hpp>

ZmlDialogView::ZmlDialogView() = default;

ZmlDialogView::~ZmlDialogView()
{
    SetParent(nullptr);
}

void ZmlDialogView::Initialize(const boost::shared_ptr<ZmlDialogModel>& model,
                               const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    m_dialogModel = model;
    if (controller) {
        const boost::shared_ptr<IZmlNativeWindow> native = NativeWindowPtr();
        ZmlPanelView::Initialize(boost::shared_ptr<ZmlPanelModel>(model), controller, parent ? parent : native.get());
    }
    const boost::shared_ptr<ZmlWidgetViewVector> children = WidgetViews();
    if (!children->empty())
        if (const boost::shared_ptr<IZmlNativeWindow> native = NativeWindowPtr())
            native->Initialize(children->front());
    CreateZmlWindowFromModel(model, GetWidth(), GetHeight());
}

CAtlString ZmlDialogView::GetTranslatedTitle(const CAtlString& title)
{
    return Controller() ? Controller()->GetStringForAlias(title) : title;
}

void ZmlDialogView::OnInternalTrigger(ZmlWidgetView*, const boost::shared_ptr<ZmlTrigger>& trigger,
                                      const boost::shared_ptr<ZmlEvent>&)
{
    if (!trigger || !trigger->CompareCommand(ZmlCommand::csDialogClose))
        return;
    if (const boost::shared_ptr<ZmlController> controller = Controller()) {
        const boost::shared_ptr<ZmlTrigger> stop = boost::make_shared<ZmlTrigger>();
        stop->SetCommand(ZmlCommand::csStopCustomization);
        controller->OnTrigger(this, stop, boost::shared_ptr<ZmlEvent>());
    }
    ZmlCloseWindow();
}
