#pragma once
// A controller that records every trigger it receives and answers aliases with the alias itself.

#include "ZmlController.h"
#include "ZmlEvent.h"
#include "ZmlTrigger.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class RecordingController : public ZmlController {
public:
    struct Call {
        ZmlWidgetView* sender;
        boost::shared_ptr<ZmlTrigger> trigger;
        boost::shared_ptr<ZmlEvent> event;
    };

    void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                   const boost::shared_ptr<ZmlEvent>& event) override
    {
        calls.push_back({sender, trigger, event});
    }
    CAtlString GetStringForAlias(const CAtlString& alias) override { return alias; }

    // The commands received, in order.
    std::vector<CAtlString> Commands() const
    {
        std::vector<CAtlString> commands;
        for (const Call& call : calls)
            commands.push_back(call.trigger->GetCommand());
        return commands;
    }

    std::vector<Call> calls;
};
