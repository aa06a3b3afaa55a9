#pragma once
// The view of a markup dialog: a window view whose tree is hosted by its own popup window. Its
// first child view is the host's root; its title is translated by the controller; the "close"
// command tells the controller that customisation stops and closes the window. GUI thread only.

#include "ZmlPopupWindow.h"
#include "ZmlWindowView.h"

class ZmlDialogModel;

class ZmlDialogView : public ZmlWindowView, public ZmlPopupWindow {
public:
    ZmlDialogView();
    // Leaves the tree parentless before the popup (and maybe its host) goes.
    ~ZmlDialogView() override;

    using ZmlWindowView::Initialize;

    // "close" only: "stop customize toolbar" to the controller (when there is one), then the
    // window closes. Other commands go nowhere.
    void OnInternalTrigger(ZmlWidgetView* source, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event) override;

    // Keeps the model; with a controller builds the child views under parent (the popup's host
    // when none), hosts the first child and creates the window at the dialog's size.
    virtual void Initialize(const boost::shared_ptr<ZmlDialogModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    // The controller's text for the alias; the title itself without a controller.
    CAtlString GetTranslatedTitle(const CAtlString& title) override;

private:
    // A share of the model, also when no controller let the views be built.
    boost::shared_ptr<ZmlDialogModel> m_dialogModel;
};

typedef boost::shared_ptr<ZmlDialogView> ZmlDialogViewPtr;
