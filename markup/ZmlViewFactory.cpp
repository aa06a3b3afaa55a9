// The view factory: one row per model class, a class tested before its bases.

#include "ZmlWidgetView.h"

#include "ZmlAnnotationModel.h"
#include "ZmlAnnotationView.h"
#include "ZmlButtonGroupModel.h"
#include "ZmlButtonGroupView.h"
#include "ZmlButtonView.h"
#include "ZmlCheckboxModel.h"
#include "ZmlCheckboxView.h"
#include "ZmlDialogModel.h"
#include "ZmlDialogView.h"
#include "ZmlFlowPanelView.h"
#include "ZmlImageView.h"
#include "ZmlPanelModel.h"
#include "ZmlPanelView.h"
#include "ZmlScrollButtonModel.h"
#include "ZmlScrollButtonView.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlScrollingToolbarView.h"
#include "ZmlSeparatorView.h"
#include "ZmlStateGroupModel.h"
#include "ZmlStateGroupView.h"
#include "ZmlStateModel.h"
#include "ZmlStateView.h"
#include "ZmlTextView.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarCustomizationDialogModel.h"
#include "ZmlToolbarCustomizationDialogView.h"
#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"

namespace {

typedef boost::shared_ptr<ZmlWidgetView> (*FactoryRow)(const boost::shared_ptr<ZmlWidgetModel>&,
                                                        const boost::shared_ptr<ZmlController>&, ZmlWidgetView*);

// The view of Model's class, or empty when the model is not a Model.
template <class Model, class View>
boost::shared_ptr<ZmlWidgetView> FactoryMakeIf(const boost::shared_ptr<ZmlWidgetModel>& model,
                                               const boost::shared_ptr<ZmlController>& controller,
                                               ZmlWidgetView* parent)
{
    const boost::shared_ptr<Model> typed = boost::dynamic_pointer_cast<Model>(model);
    if (!typed)
        return boost::shared_ptr<ZmlWidgetView>();
    const boost::shared_ptr<View> view(new View());
    view->Initialize(typed, controller, parent);
    return view;
}

// The rows in the order a model is matched: a derived model before its base.
const FactoryRow kFactoryRows[] = {
    &FactoryMakeIf<ZmlTextModel, ZmlTextView>,
    &FactoryMakeIf<ZmlToolbarCustomizationDialogModel, ZmlToolbarCustomizationDialogView>,
    &FactoryMakeIf<ZmlDialogModel, ZmlDialogView>,
    &FactoryMakeIf<ZmlStateModel, ZmlStateView>,
    &FactoryMakeIf<ZmlStateGroupModel, ZmlStateGroupView>,
    &FactoryMakeIf<ZmlCheckboxModel, ZmlCheckboxView>,
    &FactoryMakeIf<ZmlToggleButtonModel, ZmlToggleButtonView>,
    &FactoryMakeIf<ZmlScrollButtonModel, ZmlScrollButtonView>,
    &FactoryMakeIf<ZmlButtonModel, ZmlButtonView>,
    &FactoryMakeIf<ZmlImageModel, ZmlImageView>,
    &FactoryMakeIf<ZmlAnnotationModel, ZmlAnnotationView>,
    &FactoryMakeIf<ZmlSeparatorModel, ZmlSeparatorView>,
    &FactoryMakeIf<ZmlButtonGroupModel, ZmlButtonGroupView>,
    &FactoryMakeIf<ZmlToolbarModel, ZmlToolbarView>,
    &FactoryMakeIf<ZmlScrollingToolbarModel, ZmlScrollingToolbarView>,
    &FactoryMakeIf<ZmlFlowPanelModel, ZmlFlowPanelView>,
    &FactoryMakeIf<ZmlPanelModel, ZmlPanelView>,
};

}  // namespace

boost::shared_ptr<ZmlWidgetView> ZmlWidgetView::CreateZmlView(const boost::shared_ptr<ZmlWidgetModel>& model,
                                                              const boost::shared_ptr<ZmlController>& controller,
                                                              ZmlWidgetView* parent)
{
    if (!model)
        return boost::shared_ptr<ZmlWidgetView>();
    for (const FactoryRow row : kFactoryRows)
        if (boost::shared_ptr<ZmlWidgetView> view = row(model, controller, parent))
            return view;
    return boost::shared_ptr<ZmlWidgetView>();
}
