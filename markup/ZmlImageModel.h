#pragma once
// A picture named by its source. Triggers are written under the element but not read back.
// The source setter does not notify. GUI thread only.

#include "ZmlWidgetModel.h"

class ZmlImageModel : public ZmlWidgetModel {
public:
    static constexpr const char* ELEMENT_NAME = "Image";
    static constexpr const char* SOURCE_ATTR_NAME = "source";
    static constexpr const wchar_t* SOURCE_DEFAULT_VALUE = L"";

    ZmlImageModel();
    ~ZmlImageModel() override;

    // The widget set, then "source" (required).
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    virtual CAtlString GetSource() const;
    virtual void SetSource(const CAtlString& source);

private:
    CAtlString m_source = SOURCE_DEFAULT_VALUE;
};
