#include "KeyToolModel.h"

#include "ModelSupport.h"

namespace {

// The colour reader's value before any `TextColor` is read (0x00BBGGRR).
const unsigned long kUnsetTextColour = 0x10000;

CAtlString KeyTextFor(long ascii, const CAtlString& content)
{
    if (ascii == 0)
        return content;
    if (ascii < 1 || ascii > 127)
        return CAtlString();
    return CAtlString(static_cast<wchar_t>(ascii), 1);
}

}  // namespace

CKeyToolModel::CKeyToolModel(int size, int scanCode, int vk, int modifier, CAtlString text,
                             bool showTwo, Color textColor, unsigned short icon, long tint,
                             long fontSize)
    : CToolModel(TYPE_KEY, size, tint),
      m_vk(scanCode != 0 ? 0 : vk),
      m_scanCode(scanCode),
      m_modifier(modifier),
      m_icon(icon),
      m_fontSize(static_cast<unsigned short>(fontSize)),
      m_showTwo(showTwo),
      m_textColor(textColor),
      m_text(text),
      m_useScanCode(scanCode != 0)
{
}

CKeyToolModel* CKeyToolModel::BuildModelFromNode(TiXmlElement* element)
{
    if (element == nullptr)
        return nullptr;
    int size = 0;
    long tint = 0;
    CAtlString text;
    GetPropertiesFromNode(element, &size, &tint, &text);
    const long fontSize = keyglass::ReadLong(element, "FontSize", 0);
    const int scanCode = keyglass::ReadInt(element, "SC", 0);
    const int vk = keyglass::ReadInt(element, "VK", 0);
    const int modifier = keyglass::ReadInt(element, "Modifier", 0);
    text = KeyTextFor(keyglass::ReadLong(element, "ASCII", 0), text);
    const long icon = keyglass::ReadLong(element, "Icon", 0);
    if (icon != 0)
        text.Empty();
    const bool showTwo = keyglass::ReadBool(element, "ShowTwo", false);
    unsigned long colour = kUnsetTextColour;
    CXMLElementReader::GetColorAttributeFromNode(element, "TextColor", &colour);
    return new CKeyToolModel(size, scanCode, vk, modifier, text, showTwo,
                             Color::FromCOLORREF(static_cast<uint32_t>(colour)),
                             static_cast<unsigned short>(icon), tint, fontSize);
}

void CKeyToolModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"KeyTool";
}

void CKeyToolModel::AddPropertiesToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    CToolModel::AddPropertiesToXML(text);
    AppendAttribute(text, "SC", m_scanCode);
    if (m_modifier != 0)
        AppendAttribute(text, "Modifier", m_modifier);
    if (m_icon != 0)
        AppendAttribute(text, "Icon", m_icon);
}

void CKeyToolModel::AddItemsToXML(CAtlString* text)
{
    AppendEscaped(text, m_text);
}

void CKeyToolModel::Print() {}
