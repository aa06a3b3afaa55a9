#pragma once
// Reading and writing layout documents through real files of the test sandbox, and a compact
// description of a model tree to compare whole layouts in one expectation.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "CaptionModel.h"
#include "KeyToolModel.h"
#include "LayoutModel.h"
#include "PanelLevelModel.h"
#include "PanelModel.h"
#include "SpaceModel.h"
#include "TestSandbox.h"

namespace kbtest {

inline std::string NewSandboxFile(const char* stem)
{
    static int count = 0;
    return zbtest::SandboxPath(std::string(stem) + std::to_string(++count) + ".zml");
}

inline std::unique_ptr<CLayoutModel> ReadLayoutFile(const std::string& path, bool transposed = false)
{
    return std::unique_ptr<CLayoutModel>(
        CLayoutModel::BuildModelFromFile(CZentaFilePath(CAtlString(path.c_str())), transposed));
}

inline std::unique_ptr<CLayoutModel> ReadLayoutText(const std::string& xml, bool transposed = false)
{
    const std::string path = NewSandboxFile("layout");
    EXPECT_TRUE(zbtest::WriteText(path, xml));
    return ReadLayoutFile(path, transposed);
}

// The bytes Serialize writes to a file.
inline std::string SerializedBytes(CXMLItemBase& item)
{
    const std::string path = NewSandboxFile("written");
    FILE* file = fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr)
        return std::string();
    item.Serialize(file);
    fclose(file);
    return zbtest::ReadFile(path);
}

inline std::string Utf8(const CAtlString& text)
{
    return CAtlStringA(text).GetString();
}

inline std::string XmlOf(CXMLItemBase& item)
{
    CAtlString text;
    item.ConvertToXML(&text);
    return Utf8(text);
}

// "K<vk>/<size>" for a key (+S with modifier 2, f<n> with a font size, sc<n> for a scan code),
// "_<size>" for a gap, "t<type>/<size>" for other tools.
inline std::string DescribeTool(CToolModel* tool)
{
    if (tool == nullptr)
        return "null";
    if (auto* key = dynamic_cast<CKeyToolModel*>(tool)) {
        std::string text = "K" + std::to_string(key->m_vk) + "/" + std::to_string(key->m_size);
        if (key->m_useScanCode)
            text += "sc" + std::to_string(key->m_scanCode);
        if (key->m_modifier != 0)
            text += key->m_modifier == 2 ? "+S" : "+m" + std::to_string(key->m_modifier);
        if (key->m_fontSize != 0)
            text += "f" + std::to_string(key->m_fontSize);
        return text;
    }
    if (tool->m_type == CToolModel::TYPE_SPACE)
        return "_" + std::to_string(tool->m_size);
    return "t" + std::to_string(tool->m_type) + "/" + std::to_string(tool->m_size);
}

inline std::string DescribeLevel(CPanelLevelModel* level)
{
    if (level == nullptr)
        return "null";
    std::string text = "L" + std::to_string(level->m_size) + "{";
    for (unsigned i = 0; i < level->m_tools.GetCount(); ++i)
        text += (i ? " " : "") + DescribeTool(level->m_tools[i]);
    return text + "}";
}

// Root attributes, then "C(...)" per caption and "P(...)[levels]" per panel.
inline std::string DescribeLayout(CLayoutModel* layout)
{
    if (layout == nullptr)
        return "null";
    std::string text = "name=" + Utf8(layout->m_name) + " edit=" + std::to_string(layout->m_editBar) +
                       " opacity=" + std::to_string(layout->m_opacity) +
                       " version=" + Utf8(layout->m_version);
    for (unsigned i = 0; i < layout->m_captions.GetCount(); ++i) {
        CCaptionModel* c = layout->m_captions[i];
        text += " C(" + std::string(c->m_vertical ? "V" : "H") + " close=" + std::to_string(c->m_closeBox) +
                "/" + std::to_string(c->m_closeBoxSize) + " min=" + std::to_string(c->m_minimize) + "/" +
                std::to_string(c->m_minimizeSize) + " coll=" + std::to_string(c->m_collapse) + "/" +
                std::to_string(c->m_collapseSize) + " rect=" + std::to_string(c->m_left) + "," +
                std::to_string(c->m_top) + "," + std::to_string(c->m_right) + "," +
                std::to_string(c->m_bottom) + ")";
    }
    for (unsigned i = 0; i < layout->m_panels.GetCount(); ++i) {
        CPanelModel* p = layout->m_panels[i];
        text += " P(" + std::string(p->m_direction == DIRECTION_COLUMN ? "col" : "row") + " " +
                std::to_string(p->m_x) + "," + std::to_string(p->m_y) + " " + Utf8(p->m_name) + ")[";
        for (unsigned l = 0; l < p->m_levels->GetCount(); ++l)
            text += (l ? " " : "") + DescribeLevel(p->m_levels->GetAt(l));
        text += "]";
    }
    return text;
}

}  // namespace kbtest
