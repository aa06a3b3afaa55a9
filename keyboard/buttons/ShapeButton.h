#pragma once
// A shape tool that paints its shape in the button: a copy of the tool's annotation placed in the
// button and drawn at most 3 wide. The tool's annotation itself is never drawn into. GUI thread
// only.

#include <boost/shared_ptr.hpp>

#include "AnnotToolButton.h"

class QPaintEvent;
class QRect;
class SDGraphicsContext;

class CShapeButton : public CAnnotToolButton {
public:
    CShapeButton(CDrawToolModel* model, CBaseController* controller);
    ~CShapeButton() override;

    // The same model as the tool view's; not owned.
    CDrawToolModel* m_shapeModel = nullptr;

    // The shape in the square (6, 6)-(s - 6, s - 6) of the tool's size; wider strokes than 3 are
    // drawn 3 wide. Nothing without an annotation or a copy.
    virtual void DrawMiddleLayer(boost::shared_ptr<SDGraphicsContext> const& context, QRect* rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};
