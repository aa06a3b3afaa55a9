#include "ZmlViewConstants.h"

ITempFileManager* const NULL_TEMP_FILE_MANAGER = nullptr;
const boost::shared_ptr<SDCTextProperties> NULL_SDCTextPropertiesPtr;
const boost::shared_ptr<ZmlEvent> NULL_ZmlEventPtr;
const boost::shared_ptr<ZmlController> NULL_ZmlControllerPtr;
const boost::shared_ptr<ZmlWidgetView> NULL_ZmlWidgetViewPtr;
const boost::shared_ptr<ZmlMenuView> NULL_ZmlMenuViewPtr;
const boost::shared_ptr<ZmlAnnotationView> NULL_ZmlAnnotationViewPtr;
const boost::shared_ptr<ZmlPanelView> NULL_ZmlPanelViewPtr;
const boost::shared_ptr<ZmlWindowView> NULL_ZmlWindowViewPtr;
const boost::shared_ptr<IZmlNativeWindow> NULL_ZmlNativeWindowPtr;
const boost::shared_ptr<ZmlFlowPanelView> NULL_ZmlFlowPanelViewPtr;
const boost::shared_ptr<ZmlButtonView> NULL_ZmlButtonViewPtr;
const boost::shared_ptr<ZmlToggleButtonView> NULL_ZmlToggleButtonViewPtr;
const boost::shared_ptr<ZmlCheckboxView> NULL_ZmlCheckboxViewPtr;
const boost::shared_ptr<ZmlToolbarView> NULL_ZmlToolbarViewPtr;
const boost::shared_ptr<ZmlScrollingToolbarView> NULL_ZmlScrollingToolbarViewPtr;
