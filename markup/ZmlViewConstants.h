#pragma once
// The constants every source of the view layer shares: the native window's id, the boolean
// spellings and one empty shared pointer per shared type (defined once for the program). The
// model and drawing ones come from their own headers.

#include "IZmlNativeWindow.h"
#include "ZmlObjectModel.h"

#include "SDHandles.h"
#include "TiXmlHelper.h"

#include <boost/shared_ptr.hpp>

class ITempFileManager;
class SDCTextProperties;
class ZmlAnnotationView;
class ZmlButtonView;
class ZmlCheckboxView;
class ZmlFlowPanelView;
class ZmlMenuView;
class ZmlPanelView;
class ZmlScrollingToolbarView;
class ZmlToggleButtonView;
class ZmlToolbarView;
class ZmlWindowView;

extern ITempFileManager* const NULL_TEMP_FILE_MANAGER;
extern const boost::shared_ptr<SDCTextProperties> NULL_SDCTextPropertiesPtr;
extern const boost::shared_ptr<ZmlEvent> NULL_ZmlEventPtr;
extern const boost::shared_ptr<ZmlController> NULL_ZmlControllerPtr;
extern const boost::shared_ptr<ZmlWidgetView> NULL_ZmlWidgetViewPtr;
extern const boost::shared_ptr<ZmlMenuView> NULL_ZmlMenuViewPtr;
extern const boost::shared_ptr<ZmlAnnotationView> NULL_ZmlAnnotationViewPtr;
extern const boost::shared_ptr<ZmlPanelView> NULL_ZmlPanelViewPtr;
extern const boost::shared_ptr<ZmlWindowView> NULL_ZmlWindowViewPtr;
extern const boost::shared_ptr<IZmlNativeWindow> NULL_ZmlNativeWindowPtr;
extern const boost::shared_ptr<ZmlFlowPanelView> NULL_ZmlFlowPanelViewPtr;
extern const boost::shared_ptr<ZmlButtonView> NULL_ZmlButtonViewPtr;
extern const boost::shared_ptr<ZmlToggleButtonView> NULL_ZmlToggleButtonViewPtr;
extern const boost::shared_ptr<ZmlCheckboxView> NULL_ZmlCheckboxViewPtr;
extern const boost::shared_ptr<ZmlToolbarView> NULL_ZmlToolbarViewPtr;
extern const boost::shared_ptr<ZmlScrollingToolbarView> NULL_ZmlScrollingToolbarViewPtr;
