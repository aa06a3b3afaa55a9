#include "ZmlToggleButtonModel.h"

#include "ZmlAttributeCodec.h"

namespace {

const ZmlAttributeTable<ZmlToggleButtonModel>& ToggleAttributes()
{
    typedef ZmlToggleButtonModel T;
    typedef ZmlAttributeTable<T> Table;
    static const Table table = {
        Table::Bool(T::CHECKED_ATTR_NAME, &T::IsChecked, &T::SetChecked, T::CHECKED_DEFAULT_VALUE),
    };
    return table;
}

}  // namespace

ZmlToggleButtonModel::ZmlToggleButtonModel() = default;

ZmlToggleButtonModel::~ZmlToggleButtonModel() = default;

void ZmlToggleButtonModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    ZmlButtonModel::SaveAttributesToXmlElement(element);
    ToggleAttributes().Save(*this, element);
}

void ZmlToggleButtonModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    ZmlButtonModel::LoadAttributesFromXmlElement(element, ok);
    ToggleAttributes().Load(*this, element, ok);
}

CAtlStringA ZmlToggleButtonModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

bool ZmlToggleButtonModel::IsChecked() const
{
    return m_checked;
}

void ZmlToggleButtonModel::SetChecked(bool checked)
{
    SetAndNotify(m_checked, checked, PROP_CHECKED);
}
