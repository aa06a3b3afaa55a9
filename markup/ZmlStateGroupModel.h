#pragma once
// A widget showing one of its states at a time, starting with the one named by its start id.
// Ids are not checked against the states. GUI thread only.

#include "ZmlPanelModel.h"

class ZmlStateModel;

class ZmlStateGroupModel : public ZmlPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "StateGroup";
    static constexpr const char* START_ATTR_NAME = "start";
    static constexpr const wchar_t* START_DEFAULT_VALUE = L"";

    ZmlStateGroupModel();
    ~ZmlStateGroupModel() override;

    // The panel's attributes, then "start" (required).
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // The panel's.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    virtual CAtlString GetStart() const;
    // Stores the id, equal or not; no notification.
    virtual void SetStart(const CAtlString& id);
    // AddWidget(state): CHANGE_ADDED with the new list length.
    virtual void AddState(const boost::shared_ptr<ZmlStateModel>& state);

private:
    CAtlString m_start = START_DEFAULT_VALUE;
};
