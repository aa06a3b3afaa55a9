#pragma once
// A host of the properties tab window for tests: it writes down every notifier call in order and
// offers the animations, options and properties it is given.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CFontInfoProp.h"
#include "ConvertUtils.h"
#include "IPropertiesChangeNotifier.h"

namespace recording_notifier {

// The host's own property ids for an animation's name and an option's value.
constexpr tag_PROPERTYID kAnimationNameId = tag_PROPERTYID(66);
constexpr tag_PROPERTYID kAnimationOptionId = tag_PROPERTYID(68);

inline std::string Narrow(const CAtlString& text) { return ConvertCAtlStringToQString(text).toStdString(); }

// "id:value"; a font lists the fields its mask makes valid, a fill its kind.
inline std::string Describe(const CAnnProp& property)
{
    std::ostringstream out;
    out << int(property.GetID()) << ":";
    if (auto* value = dynamic_cast<const CLongProp*>(&property))
        out << value->m_value;
    else if (auto* colour = dynamic_cast<const CColorProp*>(&property))
        out << std::hex << "0x" << colour->m_value;
    else if (auto* cap = dynamic_cast<const CLineCapProp*>(&property))
        out << int(cap->m_value);
    else if (auto* dash = dynamic_cast<const CDashStyleProp*>(&property))
        out << int(dash->m_value);
    else if (auto* text = dynamic_cast<const CStringProp*>(&property))
        out << Narrow(text->m_value);
    else if (auto* fill = dynamic_cast<const CBrushProperties*>(&property))
        out << "kind " << fill->m_setting.GetActiveBrushType();
    else if (auto* font = dynamic_cast<const CFontInfoProp*>(&property)) {
        const CFontInfo& f = font->m_font;
        const char* separator = "";
        auto field = [&](unsigned long bit, const char* name, const std::string& value) {
            if (f.mask & bit) {
                out << separator << name << "=" << value;
                separator = " ";
            }
        };
        field(CFontInfo::MASK_FACE, "face", Narrow(f.faceName));
        std::ostringstream size;
        size << f.size;
        field(CFontInfo::MASK_SIZE, "size", size.str());
        field(CFontInfo::MASK_BOLD, "bold", std::to_string(f.bold));
        field(CFontInfo::MASK_ITALIC, "italic", std::to_string(f.italic));
        field(CFontInfo::MASK_UNDERLINE, "underline", std::to_string(f.underline));
        field(CFontInfo::MASK_SUBSCRIPT, "sub", std::to_string(f.subscript));
        field(CFontInfo::MASK_SUPERSCRIPT, "super", std::to_string(f.superscript));
        if (f.mask & ~(CFontInfo::MASK_FACE | CFontInfo::MASK_SIZE | 0x30007ul))
            out << " other mask " << std::hex << f.mask;
    } else
        out << "?";
    return out.str();
}

class RecordingNotifier : public IPropertiesChangeNotifier {
public:
    void OnPropertyChanged(const CAnnProp& property, bool fromUser, boost::shared_ptr<CPropertiesTab> tab) override
    {
        std::string call = "property " + Describe(property);
        if (!fromUser)
            call += " not from the user";
        if (tab != this->tab)
            call += " with another tab";
        if (probe)
            call += " pushed " + probe(property);
        calls.push_back(call);
    }
    void OnRunRubyScript(const char* script) override { calls.push_back(std::string("script ") + script); }
    void GetAvailableAnimations(CAtlArray<CAtlString>& names) override
    {
        calls.push_back("animations");
        for (const std::wstring& name : animations)
            names.Add(CAtlString(name.c_str()));
    }
    void GetAvailableOptionsForAnimation(CAtlString animation, CAtlArray<CAtlString>& names) override
    {
        calls.push_back("options of " + Narrow(animation));
        for (const std::wstring& name : options[ConvertCAtlStringToQString(animation).toStdWString()])
            names.Add(CAtlString(name.c_str()));
    }
    CAnnProp* PropertyForAnimation(CAtlString animation) override
    {
        calls.push_back("property for " + Narrow(animation));
        if (!offersProperties)
            return nullptr;
        m_offered.emplace_back(new CStringProp(kAnimationNameId, animation));
        return m_offered.back().get();
    }
    // The option's value is its place in the animation's list, from 1.
    CAnnProp* PropertyForOption(CAtlString animation, CAtlString option) override
    {
        calls.push_back("property for " + Narrow(animation) + " " + Narrow(option));
        if (!offersProperties)
            return nullptr;
        const std::vector<std::wstring>& names = options[ConvertCAtlStringToQString(animation).toStdWString()];
        const std::wstring wanted = ConvertCAtlStringToQString(option).toStdWString();
        long value = 0;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == wanted)
                value = long(i + 1);
        m_offered.emplace_back(new CLongProp(kAnimationOptionId, value));
        return m_offered.back().get();
    }
    void OnSaveToolSettings() override { calls.push_back("save tool settings"); }
    bool OnQueryBrush(eSDBrushType kind, SDBrushConfigure& fill) override
    {
        calls.push_back("query brush " + std::to_string(int(kind)));
        if (answersBrushQuery)
            fill.alpha = kAnsweredAlpha;
        return answersBrushQuery;
    }
    void SetPropertiesTab(boost::shared_ptr<CPropertiesTab>& tab) override
    {
        calls.push_back(tab ? "tab" : "no tab");
        this->tab = tab;
    }

    // Offered to the window.
    std::vector<std::wstring> animations;
    std::map<std::wstring, std::vector<std::wstring>> options;
    bool offersProperties = true;
    // Whether a fill page's query for a picture is answered; the answer marks the fill's alpha.
    bool answersBrushQuery = false;
    static constexpr BYTE kAnsweredAlpha = 77;

    // Every call, in order, and the tab last handed over.
    std::vector<std::string> calls;
    boost::shared_ptr<CPropertiesTab> tab;
    // Read at each property: where the pushed value landed.
    std::function<std::string(const CAnnProp&)> probe;

private:
    std::deque<std::unique_ptr<CAnnProp>> m_offered;
};

}  // namespace recording_notifier
