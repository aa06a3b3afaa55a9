#pragma once
// The pointer tool: its picture twice, slightly apart, and an arrow in the pointer's colour. A
// click hands the tool to the controller; the second click of a double click does not. GUI
// thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "ButtonBase.h"
#include "SDTypes.h"

class CBaseController;
class CPointerToolModel;
class QIcon;
class QMouseEvent;
class QPaintEvent;
class QRect;
class SDGraphicsContext;

class CPointerToolButton : public CButtonBase {
    Q_OBJECT
public:
    // The arrow drawn when no pointer size is known: the largest.
    static constexpr int kLargestArrow = 32;

    CPointerToolButton(CPointerToolModel* model, CBaseController* controller);
    ~CPointerToolButton() override;

    // The ARGB colour painted for a pointer colour index; 0xFFF0F0F0 for -1 and any index outside
    // the table.
    static uint32_t PointerColor(int64_t index);
    // The ten corners of the arrow for an arrow size (16, 24, anything else), shifted while down.
    static std::vector<PointF> ArrowPoints(int arrowSize, bool down);

    int m_toolID = 0;
    int m_arrowSize = kLargestArrow;
    bool m_doubleClicked = false;
    int64_t m_colorIndex = -1;

public Q_SLOTS:
    // The arrow, filled in the pointer's colour; outlined in black when that colour is too pale.
    virtual void FillIcon(boost::shared_ptr<SDGraphicsContext> const& context, QRect* rect);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The face handed to CreateButton; null without a model.
    std::unique_ptr<QIcon> m_ownedFace;
};
