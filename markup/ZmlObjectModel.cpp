#include "ZmlObjectModel.h"

#include <strings.h>

#include <cstdio>

#include "CXMLElementReader.h"

const boost::shared_ptr<ZmlObjectModel> NULL_ZmlObjectModelPtr;
const boost::shared_ptr<ZmlWidgetModel> NULL_ZmlWidgetModelPtr;
const boost::shared_ptr<ZmlWindowModel> NULL_ZmlWindowModelPtr;
const boost::shared_ptr<ZmlButtonModel> NULL_ZmlButtonModelPtr;
const boost::shared_ptr<ZmlPanelModel> NULL_ZmlPanelModelPtr;
const boost::shared_ptr<ZmlToolbarCustomizationDialogModel>
    NULL_ZmlToolbarCustomizationDialogModelPtr;

ZmlObjectModel::~ZmlObjectModel() = default;

bool ZmlObjectModel::Initialize(const TiXmlElement* element)
{
    bool ok = true;
    LoadAttributesFromXmlElement(element, ok);
    LoadChildrenFromXmlElement(element, ok);
    return ok;
}

boost::shared_ptr<TiXmlElement> ZmlObjectModel::GetXmlElement()
{
    boost::shared_ptr<TiXmlElement> element(new TiXmlElement(GetXmlElementName().GetString()));
    SaveAttributesToXmlElement(element);
    SaveChildrenToXmlElement(element);
    return element;
}

TiXmlElement* ZmlObjectModel::AppendXmlElementTo(TiXmlNode& parent)
{
    TiXmlElement* raw = new TiXmlElement(GetXmlElementName().GetString());
    parent.LinkEndChild(raw);
    // The hooks take a shared pointer; this one does not own the element.
    const boost::shared_ptr<TiXmlElement> element(raw, [](TiXmlElement*) {});
    SaveAttributesToXmlElement(element);
    SaveChildrenToXmlElement(element);
    return raw;
}

CAtlStringA ZmlObjectModel::GetXmlElementString()
{
    CAtlStringA xml;
    CXMLElementReader::GetNodeXML(GetXmlElement().get(), xml);
    return xml;
}

void ZmlObjectModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>&) {}

void ZmlObjectModel::LoadAttributesFromXmlElement(const TiXmlElement*, bool&) {}

void ZmlObjectModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>&) {}

void ZmlObjectModel::LoadChildrenFromXmlElement(const TiXmlElement*, bool&) {}

boost::shared_ptr<ZmlObjectModel> ZmlObjectModel::CreateZmlObject(const TiXmlElement* element)
{
    if (!element)
        return NULL_ZmlObjectModelPtr;
    const char* name = element->Value();
    for (const ZmlFactoryRow& row : ZmlFactoryRows()) {
        if (strcasecmp(name, row.name) == 0) {
            boost::shared_ptr<ZmlObjectModel> model = row.make();
            model->Initialize(element);
            return model;
        }
    }
    std::printf("ZmlObjectModel::CreateZmlObect: %s not recognized\n", name);
    std::fflush(stdout);
    return NULL_ZmlObjectModelPtr;
}

boost::shared_ptr<ZmlObjectModel> ZmlObjectModel::CreateZmlObject(const CAtlStringA& xmlText)
{
    const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    TiXmlHelper::InitializeTiXmlDocumentFromText(document, xmlText.GetString());
    return CreateZmlObject(document->FirstChildElement());
}
