#pragma once
// What the application supplies to a view tree: the end of trigger routing, images named by
// "#name" sources and display texts for aliases. GUI thread only.

#include "CAtlString.h"

#include <boost/shared_ptr.hpp>

class SDImage;
class ZmlEvent;
class ZmlTrigger;
class ZmlWidgetView;

class ZmlController {
public:
    virtual ~ZmlController() = default;
    // A trigger no view consumed; the event may be empty. Ignored by default.
    virtual void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event);
    // Empty by default.
    virtual CAtlString GetApplicationPath();
    // Empty by default.
    virtual boost::shared_ptr<SDImage> GetImageResource(const CAtlString& name);
    virtual CAtlString GetStringForAlias(const CAtlString& alias) = 0;
};

typedef boost::shared_ptr<ZmlController> ZmlControllerPtr;
