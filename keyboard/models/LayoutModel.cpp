#include "LayoutModel.h"

#include "CaptionModel.h"
#include "ModelSupport.h"
#include "PanelLevelModel.h"
#include "PanelModel.h"
#include "TiXmlHelper.h"
#include "ToolModel.h"

#include <boost/shared_ptr.hpp>

#include <exception>

namespace {

const char kAttributeLead[] = "\n\t";

}  // namespace

CLayoutModel::CLayoutModel() : m_editBar(true), m_opacity(255), m_version(L"1.0") {}

CLayoutModel::~CLayoutModel()
{
    keyglass::DeleteOwned(m_panels);
    keyglass::DeleteOwned(m_captions);
}

CLayoutModel* CLayoutModel::BuildModelFromFile(CZentaFilePath path, bool transposed)
{
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
    TiXmlHelper::InitializeTiXmlDocumentFromFile(document, path);
    TiXmlElement* root = document->FirstChildElement();
    return root != nullptr ? BuildModelFromNode(root, transposed) : nullptr;
}

CLayoutModel* CLayoutModel::BuildModelFromNode(TiXmlElement* element, bool transposed)
{
    if (element == nullptr)
        return nullptr;
    auto* layout = new CLayoutModel;
    keyglass::ReadText(element, "name", layout->m_name);
    layout->m_editBar = keyglass::ReadBool(element, "EditBar", true);
    layout->m_opacity = keyglass::ReadLong(element, "opacity", 255);
    keyglass::ReadText(element, "version", layout->m_version);
    layout->BuildItemModelsFromNode(element, transposed);
    return layout;
}

bool CLayoutModel::BuildItemModelsFromNode(TiXmlElement* element, bool transposed)
{
    CAtlArray<TiXmlElement*> children;
    if (FAILED(CXMLElementReader::GetChildNodes(element, children)))
        return true;
    for (unsigned i = 0; i < children.GetCount(); ++i) {
        TiXmlElement* child = children[i];
        if (keyglass::IsNamed(child, "Caption")) {
            AddCaption(CCaptionModel::BuildModelFromNode(child, transposed));
        } else if (keyglass::IsNamed(child, "RowPanel") || keyglass::IsNamed(child, "ColumnPanel")) {
            const bool column = keyglass::IsNamed(child, "ColumnPanel") != transposed;
            AddPanel(CPanelModel::BuildModelFromNode(
                child, column ? DIRECTION_COLUMN : DIRECTION_ROW, transposed));
        } else {
            return false;
        }
    }
    return true;
}

CAtlArray<CPanelModel*>* CLayoutModel::GetPanels()
{
    return m_panels.IsEmpty() ? nullptr : &m_panels;
}

CAtlArray<CCaptionModel*>* CLayoutModel::GetCaptions()
{
    return m_captions.IsEmpty() ? nullptr : &m_captions;
}

void CLayoutModel::AddPanel(CPanelModel* panel)
{
    keyglass::AppendOwned(m_panels, panel);
}

void CLayoutModel::AddCaption(CCaptionModel* caption)
{
    keyglass::AppendOwned(m_captions, caption);
}

CPanelLevelModel* CLayoutModel::GetPanelLevelModel(int panel, int level)
{
    CAtlArray<CPanelModel*>* panels = GetPanels();
    if (panels == nullptr)
        return nullptr;
    // A negative index becomes one past every count, which the array refuses.
    CPanelModel* model = panels->GetAt(static_cast<unsigned>(panel));
    if (model == nullptr || model->m_levels == nullptr)
        return nullptr;
    return model->m_levels->GetAt(static_cast<unsigned>(level));
}

bool CLayoutModel::AddTool(CToolModel* tool, int panel, int level, int position)
{
    if (tool == nullptr)
        return false;
    CPanelLevelModel* target = nullptr;
    try {
        target = GetPanelLevelModel(panel, level);
    } catch (const std::exception&) {
        target = nullptr;
    }
    if (target == nullptr || target->m_tools.GetCount() >= MAX_LEVEL_TOOLS) {
        delete tool;
        return false;
    }
    const unsigned count = target->m_tools.GetCount();
    const unsigned index =
        position < 0 || static_cast<unsigned>(position) > count ? count : static_cast<unsigned>(position);
    try {
        target->m_tools.InsertAt(index, tool);
    } catch (const std::bad_alloc&) {
        delete tool;
        return false;
    }
    return true;
}

void CLayoutModel::GetBlockDesc(CAtlString* name)
{
    if (name != nullptr)
        *name = L"Canvas";
}

void CLayoutModel::AddPropertiesToXML(CAtlString* text)
{
    AppendAttribute(text, "name", m_name, kAttributeLead);
    AppendAttribute(text, "EditBar", m_editBar ? 1L : 0L, kAttributeLead);
    AppendAttribute(text, "opacity", m_opacity, kAttributeLead);
    AppendAttribute(text, "xmlns", CAtlString(XAML_NAMESPACE), kAttributeLead);
    AppendAttribute(text, "version", m_version, kAttributeLead);
}

void CLayoutModel::AddItemsToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    if (!m_panels.IsEmpty())
        *text += '\n';
    keyglass::AppendItemsXML(text, m_captions);
    keyglass::AppendItemsXML(text, m_panels);
}

void CLayoutModel::Print()
{
    keyglass::PrintAll(m_captions);
    keyglass::PrintAll(m_panels);
}
