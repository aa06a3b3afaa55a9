#pragma once
// A button with a checked state, read from and written to documents ("bChecked"). A toggle
// button knows nothing of its neighbours: keeping one of a group checked is the caller's work.
// GUI thread only.

#include "ZmlButtonModel.h"

class ZmlToggleButtonModel : public ZmlButtonModel {
public:
    static constexpr const char* ELEMENT_NAME = "ToggleButton";
    static constexpr const char* CHECKED_ATTR_NAME = "bChecked";
    static constexpr bool CHECKED_DEFAULT_VALUE = false;

    ZmlToggleButtonModel();
    ~ZmlToggleButtonModel() override;

    // The button's attributes, then "bChecked".
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    virtual bool IsChecked() const;
    // PROP_CHECKED on change.
    virtual void SetChecked(bool checked);

private:
    bool m_checked = CHECKED_DEFAULT_VALUE;
};
