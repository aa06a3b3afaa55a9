#pragma once
// The model of every element that holds other widgets: an ordered, shared child list, an
// optional refusal of two children with the same id, searches by id through the subtree and
// enabling passed down. Every change of the list made through the operations below is sent
// through the child-change delegate, synchronously (a removal before the child leaves the
// list). Changes made through the vector that Widgets() hands out notify nobody.

#include "ZmlWidgetModel.h"

class ZmlPanelModel : public ZmlWidgetModel {
public:
    static constexpr const char* ELEMENT_NAME = "Panel";

    ZmlPanelModel();
    ~ZmlPanelModel() override;

    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // The triggers that are not private, then each child's element, in order.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    // A new child list filled directly (no notification, no duplicate rule); triggers are
    // appended to the widget's own; any other element is skipped and fails the load.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;
    // Every non-empty child's SetEnabled first (so the whole subtree), then the panel's own.
    void SetEnabled(bool enabled) override;

    // CHANGE_ADDED with the length after the append.
    virtual void AddWidget(const boost::shared_ptr<ZmlWidgetModel>& widget);
    // CHANGE_INSERTED at the position when it lies inside the list; otherwise the child is
    // appended and nothing is sent.
    virtual void InsertWidget(unsigned int index, const boost::shared_ptr<ZmlWidgetModel>& widget);
    // The first entry that is the same object; CHANGE_REMOVED with its position when found.
    virtual void RemoveSubWidget(const boost::shared_ptr<ZmlWidgetModel>& widget);
    // CHANGE_REMOVED when the position exists; nothing otherwise.
    virtual void RemoveSubWidgetAtIndex(unsigned int index);
    virtual void SetAllowsDuplicateWidgets(bool allows);
    virtual bool AllowsDuplicateWidgets();
    // Removes every child with the id of `widget` (none for a separator), lowering *index for
    // each removed child that stood before it. Does not add `widget`.
    virtual void RemoveDuplicateWidgets(const boost::shared_ptr<ZmlWidgetModel>& widget,
                                        unsigned int* index);

    // The panel's own list object, not a copy.
    ZmlWidgetModelListPtr Widgets();
    // Adopts the caller's list object; CHANGE_REPLACED unless it is the current one.
    void SetWidgets(const ZmlWidgetModelListPtr& widgets);
    // The direct children first, then each child panel's subtree in list order.
    boost::shared_ptr<ZmlWidgetModel> GetWidgetWithId(CAtlString id);
    // Depth first: the panel that holds the widget, with its position in `index`; an empty
    // pointer and 0xFFFFFFFF when none.
    boost::shared_ptr<ZmlWidgetModel> GetParentOfWidgetWithId(CAtlString id, unsigned int& index);

private:
    // Announces CHANGE_REMOVED for the child at the position (inside the list), then erases
    // it. Shared by both removals, so a kind that overrides one does not change the other.
    void RemoveChildAt(unsigned int index);

    ZmlWidgetModelListPtr m_widgets;
    bool m_allowsDuplicateWidgets = true;
};

typedef boost::shared_ptr<ZmlPanelModel> ZmlPanelModelPtr;
