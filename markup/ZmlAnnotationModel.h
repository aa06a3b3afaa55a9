#pragma once
// A piece of annotation XML (ink, shapes) kept exactly as given, which its view draws. A load
// prints each child element compactly into the text; a save writes the text's elements back
// as children, after the triggers. GUI thread only.

#include "ZmlWidgetModel.h"

class ZmlAnnotationModel : public ZmlWidgetModel {
public:
    static constexpr const char* ELEMENT_NAME = "Annotation";
    // The element the text is parsed inside when saved.
    static constexpr const char* WRAPPER_ELEMENT_NAME = "sample";

    ZmlAnnotationModel();
    ~ZmlAnnotationModel() override;

    // The triggers, then the top-level nodes of the text (nothing more when it does not parse).
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    // Every child element, triggers included, printed compactly and appended to the text.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    virtual CAtlStringA GetAnnotationXml() const;
    // Byte compare; a different text is stored unparsed and PROP_ANNOTATION is sent.
    virtual void SetAnnotation(const CAtlStringA& xml);

private:
    CAtlStringA m_xml;
};
