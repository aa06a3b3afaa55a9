#pragma once
// Records the property and child-change notifications of the models it listens to, in the
// order they arrive.

#include <initializer_list>
#include <vector>

#include "ZmlWidgetModel.h"

class ZmlChangeRecorder {
public:
    struct Property {
        ZmlWidgetModel* model;
        ZmlWidgetProperty property;
        bool operator==(const Property& o) const { return model == o.model && property == o.property; }
    };
    // The child is held, so that it stays alive (and its address unused) while the note is kept.
    struct Child {
        ZmlWidgetModel* parent;
        ZmlWidgetModelPtr child;
        unsigned int number;
        ZmlWidgetChange change;
        bool operator==(const Child& o) const
        {
            return parent == o.parent && child == o.child && number == o.number && change == o.change;
        }
    };

    // Listens to both delegates of each model.
    void Listen(std::initializer_list<ZmlWidgetModelPtr> models)
    {
        for (const ZmlWidgetModelPtr& model : models) {
            model->GetZmlPropChangeDelegate()->Connect(
                [this](const ZmlWidgetModelPtr& changed, ZmlWidgetProperty property) {
                    properties.push_back({changed.get(), property});
                });
            model->GetZmlWidgetChangeDelegate()->Connect(
                [this](const ZmlWidgetModelPtr& parent, const ZmlWidgetModelPtr& child, unsigned int number,
                       ZmlWidgetChange change) { children.push_back({parent.get(), child, number, change}); });
        }
    }

    // The announced properties without their models.
    std::vector<ZmlWidgetProperty> AnnouncedProperties() const
    {
        std::vector<ZmlWidgetProperty> list;
        for (const Property& note : properties)
            list.push_back(note.property);
        return list;
    }

    std::vector<Property> properties;
    std::vector<Child> children;
};
