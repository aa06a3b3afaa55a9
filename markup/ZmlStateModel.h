#pragma once
// One alternative content of a state group: a panel naming the state shown after it.
// GUI thread only.

#include "ZmlPanelModel.h"

class ZmlStateModel : public ZmlPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "State";
    static constexpr const char* NEXT_STATE_ATTR_NAME = "nextState";
    static constexpr const wchar_t* NEXT_STATE_DEFAULT_VALUE = L"";

    ZmlStateModel();
    ~ZmlStateModel() override;

    // The panel's attributes, then "nextState" (required).
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    virtual CAtlString GetNextStateId() const;
    // Stores the id, equal or not; no notification.
    virtual void SetNextState(const CAtlString& id);

private:
    CAtlString m_nextState = NEXT_STATE_DEFAULT_VALUE;
};
