#pragma once
// The view of the toolbar customisation dialog: the dialog view, then the finishing layout. The
// palette's tools show their labels and ignore clicks (they are only dragged), rows and panels
// are packed, the custom row takes the content's inner width, and the window is sized to the
// dialog's preferred size and shown. GUI thread only.

#include "ZmlDialogView.h"

class ZmlToolbarCustomizationDialogModel;

class ZmlToolbarCustomizationDialogView : public ZmlDialogView {
public:
    ZmlToolbarCustomizationDialogView();
    ~ZmlToolbarCustomizationDialogView() override;

    using ZmlDialogView::Initialize;

    // Builds and shows the dialog; a missing palette, a palette child that is no row, or a
    // missing tool in a row ends it before the window is sized and shown.
    virtual void Initialize(const boost::shared_ptr<ZmlToolbarCustomizationDialogModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    // Kept and handed to the window's show, which shows the dialog whatever it says.
    virtual void SetVisible(bool visible);
    virtual bool GetVisible() const;

private:
    // Step 4: the palette's rows; false when one of them is no row or holds a missing tool.
    bool PreparePaletteRows(ZmlPanelView& palette);

    boost::shared_ptr<ZmlToolbarCustomizationDialogModel> m_customizationModel;
    bool m_visible = true;
};

typedef boost::shared_ptr<ZmlToolbarCustomizationDialogView> ZmlToolbarCustomizationDialogViewPtr;
