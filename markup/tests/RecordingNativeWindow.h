#pragma once
// A native window that records the rectangles it is asked to repaint and the triggers addressed
// to it, and keeps the root view it is given.

#include "IZmlNativeWindow.h"
#include "ZmlTrigger.h"

#include <vector>

class RecordingNativeWindow : public IZmlNativeWindow {
public:
    using IZmlNativeWindow::Initialize;

    void Invalidate(const RectF& r) override { invalidated.push_back(r); }
    void OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event) override
    {
        triggers.push_back({sender, trigger, event});
    }
    void Initialize(const boost::shared_ptr<ZmlWidgetView>& root) override { KeepRootView(root); }

    const boost::shared_ptr<ZmlWidgetView>& Root() const { return RootView(); }

    struct Call {
        ZmlWidgetView* sender;
        boost::shared_ptr<ZmlTrigger> trigger;
        boost::shared_ptr<ZmlEvent> event;
    };
    std::vector<RectF> invalidated;
    std::vector<Call> triggers;
};
