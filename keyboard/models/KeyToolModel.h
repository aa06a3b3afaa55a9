#pragma once
// A key: the X key code it types (or a scan code), a modifier, and how its face was described.

#include "SDTypes.h"
#include "ToolModel.h"

class CKeyToolModel : public CToolModel {
public:
    // A non-zero scan code is used instead of the key code (which becomes 0); a zero scan code
    // keeps the key code. The font size is kept in 16 bits.
    CKeyToolModel(int size, int scanCode, int vk, int modifier, CAtlString text, bool showTwo,
                  Color textColor, unsigned short icon, long tint, long fontSize);

    // Null only for a null element. `ASCII` 1 to 127 makes the text that character (other
    // non-zero codes an empty text); a non-zero `Icon` empties the text. An absent `TextColor`
    // gives 0xFF000001.
    static CKeyToolModel* BuildModelFromNode(TiXmlElement* element);

    void GetBlockDesc(CAtlString* name) override;
    // Size, Tint, then `SC` always, `Modifier` and `Icon` when not 0.
    void AddPropertiesToXML(CAtlString* text) override;
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    int m_vk;
    int m_scanCode;
    int m_modifier;
    unsigned short m_icon;
    unsigned short m_fontSize;
    bool m_showTwo;
    Color m_textColor;
    CAtlString m_text;
    bool m_useScanCode;
};
