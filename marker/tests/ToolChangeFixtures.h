#pragma once
// Tool XML fixtures of the engine's tests (data/<name>.xml), tool changes built from them, and a
// board-model source that tests fill in.

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <QCoreApplication>

#include "CAtlStringA.h"
#include "IBoardModelQuery.h"
#include "QtTestApplication.h"
#include "TestSourceDir.h"

namespace tool_change_fixtures {

// The widget application of one test, on the "offscreen" platform; none when the run already has
// one (tests of the binary may keep theirs for the whole run, and a second one made and dropped
// beside it would leave the process without any).
class CTestApplication {
public:
    CTestApplication()
    {
        if (!QCoreApplication::instance())
            m_made = std::make_unique<QtTestApplication>("offscreen", "zbmarker_tests");
    }

private:
    std::unique_ptr<QtTestApplication> m_made;
};

// The fixture's text without its trailing line end; empty when the file is missing.
inline CAtlStringA ToolFixture(const std::string& name)
{
    std::ifstream in(std::string(zbtest::TestSourceDir()) + "/data/" + name + ".xml", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return CAtlStringA(text.c_str());
}

// The fixture followed by one "tool_meta_data" element with the given attributes.
inline CAtlStringA ToolChange(const std::string& name, const std::string& metaAttributes)
{
    return ToolFixture(name) + CAtlStringA((" <tool_meta_data " + metaAttributes + " />").c_str());
}

inline std::string ContactMeta(int pointerId)
{
    return "source=\"tool contact\" mode=\"pen\" pointer_id=\"" + std::to_string(pointerId) + "\"";
}

inline std::string SoftwareMeta(int pointerId)
{
    return "source=\"software\" pointer_id=\"" + std::to_string(pointerId) + "\"";
}

inline std::string PenTrayMeta(int pointerId)
{
    return "source=\"pen tray\" pointer_id=\"" + std::to_string(pointerId) + "\"";
}

// Model numbers by board, installed for the object's lifetime; 0 for boards not set.
class CFakeBoardModels : public IBoardModelQuery {
public:
    CFakeBoardModels() : m_install(*this) {}
    void Set(int board, unsigned char model) { m_models[board] = model; }
    unsigned char GetBoardModelNumber(int board) override
    {
        const auto found = m_models.find(board);
        return found == m_models.end() ? 0 : found->second;
    }

private:
    std::map<int, unsigned char> m_models;
    CScopedBoardModelQuery m_install;
};

}  // namespace tool_change_fixtures
