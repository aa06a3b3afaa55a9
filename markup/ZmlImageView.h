#pragma once
// The view of an image model: a picture from the controller's resources for a source "#name",
// else from the file the source names, drawn scaled to the view; a disabled model draws it at
// 127/255 of its opacity. A view of 0 width or height takes its parent's. The render flag (set by
// Initialize, cleared by a button for the images of other states) decides whether it paints.
// GUI thread only.

#include "ZmlImageModel.h"
#include "ZmlWidgetView.h"

#include "SDHandles.h"

class ZmlImageView : public ZmlWidgetView {
public:
    ZmlImageView();
    ~ZmlImageView() override;

    using ZmlWidgetView::Initialize;

    // Nothing when the flag is clear, the update misses the view, or without a context or picture.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;

    // Binds the view, loads the picture, sizes the view and sets the render flag.
    virtual void Initialize(const boost::shared_ptr<ZmlImageModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlImageModel> GetImageModel();
    virtual bool RenderImage();
    // No repaint request.
    virtual void SetRenderImage(bool render);

    // Empty when the source gave no picture.
    boost::shared_ptr<SDImage> GetImage();
    // No repaint request.
    void SetImage(boost::shared_ptr<SDImage> image);

private:
    boost::shared_ptr<ZmlImageModel> m_imageModel;
    boost::shared_ptr<SDImage> m_image;
    bool m_renderImage = false;
};

typedef boost::shared_ptr<ZmlImageView> ZmlImageViewPtr;
