#include "ZmlController.h"

#include "SDImage.h"

void ZmlController::OnTrigger(ZmlWidgetView*, const boost::shared_ptr<ZmlTrigger>&,
                              const boost::shared_ptr<ZmlEvent>&)
{
}

CAtlString ZmlController::GetApplicationPath()
{
    return CAtlString();
}

boost::shared_ptr<SDImage> ZmlController::GetImageResource(const CAtlString&)
{
    return boost::shared_ptr<SDImage>();
}
