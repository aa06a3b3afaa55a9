#pragma once
// Records what a widget model's two delegates announce, in order.

#include <boost/bind/bind.hpp>

#include <vector>

#include "ZmlWidgetModel.h"

struct ZmlPropertyNote {
    ZmlWidgetModel* model;
    ZmlWidgetProperty property;
};

struct ZmlChildNote {
    ZmlWidgetModel* parent;
    ZmlWidgetModelPtr child;
    unsigned int number;
    ZmlWidgetChange change;
};

class ZmlModelRecorder {
public:
    // Follows both delegates of the model.
    void Follow(ZmlWidgetModel& model)
    {
        model.GetZmlPropChangeDelegate()->Connect(
            [this](const ZmlWidgetModelPtr& changed, ZmlWidgetProperty property) {
                properties.push_back({changed.get(), property});
            });
        model.GetZmlWidgetChangeDelegate()->Connect(
            [this](const ZmlWidgetModelPtr& parent, const ZmlWidgetModelPtr& child,
                   unsigned int number, ZmlWidgetChange change) {
                children.push_back({parent.get(), child, number, change});
            });
    }

    std::vector<ZmlWidgetProperty> Properties() const
    {
        std::vector<ZmlWidgetProperty> list;
        for (const ZmlPropertyNote& note : properties)
            list.push_back(note.property);
        return list;
    }

    std::vector<ZmlPropertyNote> properties;
    std::vector<ZmlChildNote> children;
};
