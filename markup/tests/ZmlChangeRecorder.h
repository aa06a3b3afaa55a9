#pragma once
// Records the property and child-change notifications of the models it listens to, in the
// order they arrive.

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <utility>
#include <vector>

#include "ZmlWidgetModel.h"

class ZmlChangeRecorder {
public:
    struct Child {
        ZmlWidgetModel* parent;
        ZmlWidgetModel* child;
        unsigned int number;
        ZmlWidgetChange change;
        bool operator==(const Child& o) const
        {
            return parent == o.parent && child == o.child && number == o.number && change == o.change;
        }
    };
    typedef std::pair<ZmlWidgetModel*, ZmlWidgetProperty> Property;

    // Listens to both delegates of each model.
    void Listen(std::initializer_list<boost::shared_ptr<ZmlWidgetModel>> models)
    {
        for (const boost::shared_ptr<ZmlWidgetModel>& model : models) {
            model->GetZmlPropChangeDelegate()->Connect(
                [this](const boost::shared_ptr<ZmlWidgetModel>& m, ZmlWidgetProperty p) {
                    properties.emplace_back(m.get(), p);
                });
            model->GetZmlWidgetChangeDelegate()->Connect(
                [this](const boost::shared_ptr<ZmlWidgetModel>& parent, const boost::shared_ptr<ZmlWidgetModel>& child,
                       unsigned int number, ZmlWidgetChange change) {
                    children.push_back({parent.get(), child.get(), number, change});
                });
        }
    }

    std::vector<Property> properties;
    std::vector<Child> children;
};
