#pragma once
// The platform window at the root of a view tree. It has no parent; its id is always
// "NativeWindow". Implementations repaint what Invalidate names, take the triggers addressed to
// "NativeWindow" and keep the root view handed to Initialize through KeepRootView. When the
// window goes, the root view's parent pointer, if it still names the window, is cleared.

#include "ZmlWidgetView.h"

class IZmlNativeWindow : public ZmlWidgetView {
public:
    static const CAtlString NATIVEWND_ID_STRING;

    IZmlNativeWindow() = default;
    ~IZmlNativeWindow() override;

    using ZmlWidgetView::Initialize;

    // NATIVEWND_ID_STRING whatever the model.
    CAtlString GetId() const override;
    // r is in the window's own coordinates; at least that rectangle must be repainted.
    void Invalidate(const RectF& r) override = 0;
    void OnInternalTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                           const boost::shared_ptr<ZmlEvent>& event) override = 0;
    // Takes the root view (already initialised with this window as parent) and from then on
    // delivers input and paint to it.
    virtual void Initialize(const boost::shared_ptr<ZmlWidgetView>& root) = 0;

protected:
    void KeepRootView(const boost::shared_ptr<ZmlWidgetView>& root) { m_root = root; }
    const boost::shared_ptr<ZmlWidgetView>& RootView() const { return m_root; }

private:
    boost::shared_ptr<ZmlWidgetView> m_root;
};

typedef boost::shared_ptr<IZmlNativeWindow> ZmlNativeWindowPtr;
