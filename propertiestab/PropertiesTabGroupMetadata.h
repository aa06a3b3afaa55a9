#pragma once
// What the window tells the factory about its pages: each page's title, widget, kind and controls.
#include <vector>

#include <boost/shared_ptr.hpp>

#include "CPropertiesTabGroup.h"

class PropertiesTabGroupElementMetadata {
public:
    void setView(QWidget* view) { m_view = view; }
    QWidget* view() const { return m_view; }
    void setLabelView(QWidget* label) { m_labelView = label; }
    QWidget* labelView() const { return m_labelView; }
    void setInContainer(bool inContainer) { m_inContainer = inContainer; }
    bool isInContainer() const { return m_inContainer; }

private:
    QWidget* m_view = nullptr;
    QWidget* m_labelView = nullptr;
    bool m_inContainer = false;
};

typedef boost::shared_ptr<PropertiesTabGroupElementMetadata> PropertiesTabGroupElementMetadataPtr;
extern const PropertiesTabGroupElementMetadataPtr NULL_PropertiesTabGroupElementMetadataPtr;

class PropertiesTabGroupMetadata {
public:
    void setTitle(const CAtlString& title) { m_title = title; }
    const CAtlString& title() const { return m_title; }
    void setMainView(QWidget* view) { m_mainView = view; }
    QWidget* mainView() const { return m_mainView; }
    void setGroupType(enPROPTABITEM type) { m_groupType = type; }
    enPROPTABITEM groupType() const { return m_groupType; }

    void addGroupElement(QWidget* view, QWidget* labelView, bool inContainer);
    // The record at index; the empty pointer at or past the end.
    PropertiesTabGroupElementMetadataPtr getGroupElementData(unsigned int index) const;

private:
    CAtlString m_title;
    std::vector<PropertiesTabGroupElementMetadataPtr> m_elements;
    QWidget* m_mainView = nullptr;
    enPROPTABITEM m_groupType = PROPTABITEM_NONE;
};

typedef boost::shared_ptr<PropertiesTabGroupMetadata> PropertiesTabGroupMetadataPtr;
extern const PropertiesTabGroupMetadataPtr NULL_PropertiesTabGroupMetadataPtr;
