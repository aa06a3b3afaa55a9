#include "CToolManagerHelper.h"

#include <initializer_list>

#include "CXMLElementReader.h"
#include "IBoardModelQuery.h"
#include "ToolXml.h"

namespace {

bool BoardModelIsOneOf(int board, std::initializer_list<unsigned char> models)
{
    const unsigned char model = CurrentBoardModelQuery().GetBoardModelNumber(board);
    for (unsigned char m : models) {
        if (model == m)
            return true;
    }
    return false;
}

}  // namespace

bool CToolManagerHelper::IsMarkerToolchange(CAtlStringA toolXML)
{
    CAtlStringA source;
    TiXmlElement* root = ToolXml::Root(ToolXml::Parse(toolXML));
    return root && SUCCEEDED(CXMLElementReader::GetTextAttributeFromNode(root, "source", source)) &&
           source == "Marker";
}

bool CToolManagerHelper::IsEraserToolchange(CAtlStringA toolXML)
{
    return ToolXml::RootName(toolXML) == "eraser_tool";
}

bool CToolManagerHelper::IsNoToolToolchange(CAtlStringA toolXML)
{
    return ToolXml::RootName(toolXML) == "no_tool";
}

bool CToolManagerHelper::IsPenToolchange(CAtlStringA toolXML)
{
    return ToolXml::RootName(toolXML) == "polyline";
}

unsigned long CToolManagerHelper::GetColorFromToolchange(CAtlStringA toolXML)
{
    unsigned long colour = 0;
    if (TiXmlElement* root = ToolXml::Root(ToolXml::Parse(toolXML)))
        CXMLElementReader::GetColorAttributeFromNode(root, "stroke", &colour);
    return colour;
}

bool CToolManagerHelper::IsToolContactToolchange(CAtlStringA toolXML)
{
    return ToolXml::SomeMetaDataHas(toolXML, "source", "tool contact");
}

bool CToolManagerHelper::IsSoftwareToolchange(CAtlStringA toolXML)
{
    return ToolXml::SomeMetaDataHas(toolXML, "source", "software");
}

bool CToolManagerHelper::IsMidstreamToolchange(CAtlStringA toolXML)
{
    return ToolXml::SomeMetaDataHas(toolXML, "mid_stream", "yes");
}

int CToolManagerHelper::GetPointerIDFromToolchange(CAtlStringA toolXML)
{
    long pointerId = -1;
    CXMLElementReader::GetLongAttributeFromNode(ToolXml::FirstMetaData(ToolXml::Parse(toolXML)), "pointer_id",
                                                &pointerId);
    return static_cast<int>(pointerId);
}

CAtlStringA CToolManagerHelper::GetModeFromToolchange(CAtlStringA toolXML)
{
    CAtlStringA mode;
    CXMLElementReader::GetTextAttributeFromNode(ToolXml::FirstMetaData(ToolXml::Parse(toolXML)), "mode", mode);
    return mode;
}

bool CToolManagerHelper::IsMouseStreamToolchange(int stream)
{
    return stream == 0;
}

int CToolManagerHelper::GetBoardNumberFromPointerID(int pointerId)
{
    return pointerId & 0xFF;
}

bool CToolManagerHelper::IsToolChangeFromBellagon(int board)
{
    return BoardModelIsOneOf(board, {155, 144});
}

bool CToolManagerHelper::IsToolChangeFromPellion(int board)
{
    return BoardModelIsOneOf(board, {153});
}

bool CToolManagerHelper::IsToolChangeFromZBID(int board)
{
    return BoardModelIsOneOf(board, {165, 157});
}

bool CToolManagerHelper::IsToolChangeFromVP7(int board)
{
    return BoardModelIsOneOf(board, {160, 161, 163, 164});
}
