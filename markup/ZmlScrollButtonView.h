#pragma once
// One of a scrolling toolbar's two buttons: paints only a small arrow pointing in its model's
// direction, dark while enabled and released, light grey while disabled or pressed; its style,
// face and children are not painted. The arrow painter also serves the overflow styles of
// ordinary buttons. GUI thread only.

#include "ZmlButtonView.h"
#include "ZmlFlowPanelModel.h"

class SDBrush;
class SDSolidBrush;
class ZmlScrollButtonModel;

class ZmlScrollButtonView : public ZmlButtonView {
public:
    static const int ARROW_POINTS_COUNT = 3;

    ZmlScrollButtonView();
    ~ZmlScrollButtonView() override;

    using ZmlButtonView::Initialize;

    // The arrow alone.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    // The arrow is drawn whatever the update, and reaches past a very small view.
    bool PaintsOnlyWhereUpdated() const override { return false; }

    // Keeps the model, then the button's initialisation.
    virtual void Initialize(const boost::shared_ptr<ZmlScrollButtonModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlScrollButtonModel> GetScrollButtonModel();
    // The model's direction; left without a model.
    virtual DirectionType GetDirection();

    // Fills the 4 by 8 arrow of the direction, 2 pixels from the edge opposite to the one it
    // points to (centred for a value outside the four), with active while the view is enabled
    // and not down, else with inactive. Nothing without a context.
    static void RenderScrollArrow(const ZmlButtonView& view, DirectionType direction, const SDBrush& active,
                                  const SDBrush& inactive, const boost::shared_ptr<SDGraphicsContext>& context);
    // The same with the two arrow colours.
    static void RenderScrollArrow(const ZmlButtonView& view, DirectionType direction,
                                  const boost::shared_ptr<SDGraphicsContext>& context);

private:
    boost::shared_ptr<ZmlScrollButtonModel> m_scrollButtonModel;
    Color m_arrowColor;
    Color m_inactiveArrowColor;
    boost::shared_ptr<SDSolidBrush> m_arrowBrush;
    boost::shared_ptr<SDSolidBrush> m_inactiveArrowBrush;
};

typedef boost::shared_ptr<ZmlScrollButtonView> ZmlScrollButtonViewPtr;
