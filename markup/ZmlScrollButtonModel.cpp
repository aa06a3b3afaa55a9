#include "ZmlScrollButtonModel.h"

#include <boost/signals2/shared_connection_block.hpp>

#include <vector>

namespace {

constexpr float kScrollButtonLong = 32.0f;
constexpr float kScrollButtonShort = 16.0f;

// Sets the size with every property handler of the model held back, so nobody hears it.
void ScrollButtonResizeSilently(ZmlWidgetModel& model, float width, float height)
{
    std::vector<boost::signals2::shared_connection_block> blocks;
    for (const boost::signals2::connection& connection : model.GetZmlPropChangeDelegate()->Connections())
        blocks.emplace_back(connection);
    model.SetSize(width, height);
}

}  // namespace

ZmlScrollButtonModel::ZmlScrollButtonModel()
{
    // Nothing observes a model under construction: these notify nobody.
    SetSize(kScrollButtonShort, kScrollButtonLong);
    SetStyle(ZmlWidgetStyle::TOOLBAR_OVERFLOW_LEFT);
}

ZmlScrollButtonModel::~ZmlScrollButtonModel() = default;

void ZmlScrollButtonModel::SetDirection(DirectionType direction)
{
    m_direction = direction;
    const bool vertical = IsVerticalDirection(direction);
    ScrollButtonResizeSilently(*this, vertical ? kScrollButtonLong : kScrollButtonShort,
                               vertical ? kScrollButtonShort : kScrollButtonLong);
    if (direction == DIR_LEFT)
        SetStyle(ZmlWidgetStyle::TOOLBAR_OVERFLOW_LEFT);
    else if (direction == DIR_RIGHT)
        SetStyle(ZmlWidgetStyle::TOOLBAR_OVERFLOW);
}

DirectionType ZmlScrollButtonModel::GetDirection() const
{
    return m_direction;
}
