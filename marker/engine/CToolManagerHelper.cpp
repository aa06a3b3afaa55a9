#include "CToolManagerHelper.h"

#include <initializer_list>

#include "CXMLElementReader.h"
#include "IBoardModelQuery.h"
#include "CToolXmlDocument.h"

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
    const CToolXmlDocument document(toolXML);
    TiXmlElement* root = document.Root();
    CAtlStringA source;
    return root && SUCCEEDED(CXMLElementReader::GetTextAttributeFromNode(root, "source", source)) &&
           source == "Marker";
}

bool CToolManagerHelper::IsEraserToolchange(CAtlStringA toolXML)
{
    return CToolXmlDocument(toolXML).RootName() == "eraser_tool";
}

bool CToolManagerHelper::IsNoToolToolchange(CAtlStringA toolXML)
{
    return CToolXmlDocument(toolXML).RootName() == "no_tool";
}

bool CToolManagerHelper::IsPenToolchange(CAtlStringA toolXML)
{
    return CToolXmlDocument(toolXML).RootName() == "polyline";
}

unsigned long CToolManagerHelper::GetColorFromToolchange(CAtlStringA toolXML)
{
    unsigned long colour = 0;
    const CToolXmlDocument document(toolXML);
    CXMLElementReader::GetColorAttributeFromNode(document.Root(), "stroke", &colour);
    return colour;
}

bool CToolManagerHelper::IsToolContactToolchange(CAtlStringA toolXML)
{
    return CToolXmlDocument(toolXML).SomeMetaDataHas("source", "tool contact");
}

bool CToolManagerHelper::IsSoftwareToolchange(CAtlStringA toolXML)
{
    return CToolXmlDocument(toolXML).SomeMetaDataHas("source", "software");
}

bool CToolManagerHelper::IsMidstreamToolchange(CAtlStringA toolXML)
{
    return CToolXmlDocument(toolXML).SomeMetaDataHas("mid_stream", "yes");
}

int CToolManagerHelper::GetPointerIDFromToolchange(CAtlStringA toolXML)
{
    long pointerId = -1;
    const CToolXmlDocument document(toolXML);
    CXMLElementReader::GetLongAttributeFromNode(document.FirstMetaData(), "pointer_id", &pointerId);
    return static_cast<int>(pointerId);
}

CAtlStringA CToolManagerHelper::GetModeFromToolchange(CAtlStringA toolXML)
{
    CAtlStringA mode;
    const CToolXmlDocument document(toolXML);
    CXMLElementReader::GetTextAttributeFromNode(document.FirstMetaData(), "mode", mode);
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
