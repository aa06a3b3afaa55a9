#pragma once
// A top-level Qt window for a window-like markup view: it owns one host widget (the native
// window of the view's tree) and lays it out over its whole area. Created from a model or a
// rectangle, shown at a size, moved and closed; float positions and sizes are cut toward zero.
// The host is deleted by its last share, never by Qt's child list. GUI thread only.

#include "ZmlQtWidget.h"

#include "CAtlString.h"

#include <QWidget>

#include <boost/shared_ptr.hpp>

class ZmlWindowModel;

class ZmlPopupWindow : public QWidget {
public:
    // A top-level widget with a new, parentless host.
    ZmlPopupWindow();
    // Takes the host out of its children before releasing the share of it.
    ~ZmlPopupWindow() override;
    ZmlPopupWindow(const ZmlPopupWindow&) = delete;
    ZmlPopupWindow& operator=(const ZmlPopupWindow&) = delete;

    // The host as native window; empty when there is none.
    boost::shared_ptr<IZmlNativeWindow> NativeWindowPtr() const;
    // The title unchanged; window views translate it.
    virtual CAtlString GetTranslatedTitle(const CAtlString& title);

    // Lays the host in, places the window at the model's position with the given size and
    // titles it with the translated label of the model; nothing for an empty model.
    void CreateZmlWindowFromModel(const boost::shared_ptr<ZmlWindowModel>& model, float width, float height);
    // Lays the host in and places the window at (x, y) with the size.
    void CreateZmlWindow(float x, float y, float width, float height);
    // Keeps the position and takes the size; hidden for 0 x 0, shown otherwise. The flag is
    // ignored.
    void ZmlShowWindow(float width, float height, bool visible);
    // Moves the top-left corner, keeping the size.
    void SetWindowPosition(float x, float y);
    // Closes the window; it can be shown again.
    void ZmlCloseWindow();

private:
    void LayHostIn();

    boost::shared_ptr<ZmlQtWidget> m_nativeWindow;
};
