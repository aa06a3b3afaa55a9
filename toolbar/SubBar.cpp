#include "SubBar.h"


#include <boost/make_shared.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "CFileManipulator.h"
#include "CProperties.h"
#include "CFloatingToolWnd.h"
#include "FtWndController.h"
#include "PathHelpers.h"
#include "SDImage.h"
#include "TextConversion.h"
#include "UserConfigFile.h"
#include "ZmlAnnotationModel.h"
#include "ZmlAnnotationView.h"
#include "ZmlButtonModel.h"
#include "ZmlDocumentModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlFlowPanelView.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToggleButtonView.h"
#include "ZmlTrigger.h"
#include "ZmlWidgetStyle.h"
#include "ZmlWindowModel.h"
#include "ZmlWindowView.h"

const CAtlString SubBar::DEFAULT_DOCUMENT_NAME = L"ContextTools-Default";
const CAtlString SubBar::DOCUMENT_EXTENSION = L".xml";
const CAtlString SubBar::USER_DOCUMENT_FILE_NAME = L"ContextTools.xml";
const CAtlString SubBar::WINDOW_TITLE = L"Hoverdeck";
const CAtlString SubBar::INKS_PANEL_ID = L"PanelButtons";
const CAtlString SubBar::SAMPLE_ID = L"annotstroke";
const CAtlString SubBar::ANNOTATION_TOOL_COMMAND = L"annotation tool";
const CAtlString SubBar::CUSTOMIZE_TOOL_COMMAND = L"customize tool";
const CAtlString SubBar::CATEGORIES[8] = {L"pens",        L"shapes",  L"fancy pens",
                                          L"highlighters", L"shape recognition pens",
                                          L"glint pens",  L"erasers", L"lines"};

namespace {

constexpr int kMaxBarsPerCategory = 100;

bool HasTopLevel(const boost::shared_ptr<ZmlDocumentModel>& document, const CAtlString& id)
{
    return document && document->GetWidgetWithId(id);
}

// The commands of the tool's "button.click" triggers that name a bar of the document, in order.
std::vector<CAtlString> BarsOfTool(const boost::shared_ptr<ZmlWidgetModel>& tool,
                                   const boost::shared_ptr<ZmlDocumentModel>& document)
{
    std::vector<CAtlString> bars;
    if (!tool || !document || !tool->Triggers())
        return bars;
    for (const auto& trigger : *tool->Triggers())
        if (trigger && trigger->GetType() == TRIGGER_BUTTON_CLICK && HasTopLevel(document, trigger->GetCommand()))
            bars.push_back(trigger->GetCommand());
    return bars;
}

// Moves the bar from one document to the other through its XML text.
void MoveBar(const CAtlString& id, ZmlDocumentModel& from, ZmlDocumentModel& to)
{
    const auto bar = from.GetWidgetWithId(id);
    const auto copy = ZmlObjectModel::CreateZmlObject(bar->GetXmlElementString());
    from.Remove(id);
    to.Add(copy);
}

boost::shared_ptr<ZmlAnnotationModel> SampleOf(const boost::shared_ptr<ZmlWidgetModel>& ink)
{
    const auto button = boost::dynamic_pointer_cast<ZmlPanelModel>(ink);
    if (!button)
        return {};
    return boost::dynamic_pointer_cast<ZmlAnnotationModel>(button->GetWidgetWithId(SubBar::SAMPLE_ID));
}

}  // namespace

SubBar::SubBar(FtWndController* controller) : ZmlQtWidget(nullptr), m_controller(controller)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    setWindowTitle(AtlString2QString(WINDOW_TITLE));
    EnableMasking(true);
    m_userDocumentPath = UserConfigFilePath(USER_DOCUMENT_FILE_NAME);
    LoadDocument();
}

SubBar::~SubBar()
{
    m_inkEditor.reset();
    m_recycleDocument.reset();
    m_userDocument.reset();
    m_defaultDocument.reset();
    m_selectedInk.reset();
    m_currentAnnotation.reset();
    m_currentBar.reset();
}

void SubBar::LoadDocument()
{
    CZentaFilePath unpacked;
    if (m_controller)
        unpacked = m_controller->UnpackEmbeddedFile(DEFAULT_DOCUMENT_NAME, DOCUMENT_EXTENSION);
    const bool haveUnpacked = !unpacked.IsEmptyPath() && unpacked.FileExists();
    m_defaultDocument = boost::make_shared<ZmlDocumentModel>();
    if (haveUnpacked)
        m_defaultDocument->InitializeFromFile(unpacked);
    if (m_userDocumentPath.FileExists()) {
        // A file that does not read gives an empty document: no bar shows until it is restored.
        m_userDocument = boost::make_shared<ZmlDocumentModel>();
        m_userDocument->InitializeFromFile(m_userDocumentPath);
    } else if (haveUnpacked) {
        m_userDocument = boost::make_shared<ZmlDocumentModel>();
        m_userDocument->InitializeFromFile(unpacked);
    }
    if (haveUnpacked)
        CFileManipulator::DeleteFile(unpacked);
}

void SubBar::RestoreUserContextBarDocument()
{
    if (isVisible())
        close();
    m_userDocument.reset();
    if (m_userDocumentPath.FileExists())
        CFileManipulator::DeleteFile(m_userDocumentPath);
    LoadDocument();
}

void SubBar::SaveUserContextBars()
{
    if (!m_userDocument)
        return;
    SaveDocumentMakingFolder(*m_userDocument, m_userDocumentPath);
}

bool SubBar::IsContextBarCompatible(const CAtlString& id)
{
    if (id.IsEmpty())
        return false;
    for (const CAtlString& category : CATEGORIES)
        if (id.Find(category) == 0)
            return true;
    return false;
}

CAtlString SubBar::CreateNewBar(const CAtlString& category)
{
    if (!IsContextBarCompatible(category))
        return category;
    if (!m_defaultDocument)
        LoadDocument();
    if (!m_defaultDocument)
        return category;
    const auto bar = m_defaultDocument->GetWidgetWithId(category);
    if (!bar)
        return CAtlString();
    CAtlString id;
    for (int i = 0; i < kMaxBarsPerCategory && id.IsEmpty(); ++i) {
        const CAtlString candidate = category + std::to_string(i).c_str();
        if (!HasTopLevel(m_userDocument, candidate) && !HasTopLevel(m_recycleDocument, candidate))
            id = candidate;
    }
    if (id.IsEmpty())
        return category;
    const auto element = bar->GetXmlElement();
    const auto copy = boost::dynamic_pointer_cast<ZmlWidgetModel>(ZmlObjectModel::CreateZmlObject(element.get()));
    if (!copy || !m_userDocument) {
        // No model, or nowhere to keep it: nothing is added and the bar has no id.
        if (!copy && element) {
            TiXmlPrinter printer;
            element->Accept(&printer);
            std::printf("\n%s\n", printer.CStr());
        }
        return CAtlString();
    }
    copy->SetId(id);
    m_userDocument->Add(copy);
    return id;
}

bool SubBar::HasContextBar(const boost::shared_ptr<ZmlWidgetModel>& tool)
{
    return !BarsOfTool(tool, m_userDocument).empty();
}

bool SubBar::IsRecycledBar(const boost::shared_ptr<ZmlWidgetModel>& tool)
{
    return !BarsOfTool(tool, m_recycleDocument).empty();
}

void SubBar::RecycleContextBar(const boost::shared_ptr<ZmlWidgetModel>& tool)
{
    for (const CAtlString& id : BarsOfTool(tool, m_userDocument)) {
        m_recycleDocument = boost::make_shared<ZmlDocumentModel>();
        MoveBar(id, *m_userDocument, *m_recycleDocument);
    }
}

void SubBar::RestoreRecycledBar(const boost::shared_ptr<ZmlWidgetModel>& tool)
{
    // Without a user document the bar has nowhere to go: it stays recycled.
    if (!m_userDocument)
        return;
    for (const CAtlString& id : BarsOfTool(tool, m_recycleDocument))
        MoveBar(id, *m_recycleDocument, *m_userDocument);
}

bool SubBar::LoadBar(const CAtlString& barId, int x, int y)
{
    CloseInkEditor();
    m_currentAnnotation.reset();
    m_selectedInk.reset();
    if (!m_userDocument)
        LoadDocument();
    if (!m_userDocument)
        return false;
    const auto model = boost::dynamic_pointer_cast<ZmlWindowModel>(m_userDocument->GetWidgetWithId(barId));
    if (!model)
        return false;
    m_currentBar = boost::make_shared<ZmlWindowView>();
    m_currentBar->Initialize(model, ViewController(), this);
    Initialize(boost::static_pointer_cast<ZmlWidgetView>(m_currentBar));
    const float width = GetRootView()->GetWidth();
    const float height = GetRootView()->GetHeight();
    CFloatingToolWnd* toolWindow = m_controller ? m_controller->GetFtWndPtr() : nullptr;
    if (toolWindow && toolWindow->isVisible()) {
        const bool left = IsLeftHalf();
        if (!left)
            x = x - toolWindow->width() - static_cast<int>(width);
        if (const auto panel = boost::dynamic_pointer_cast<ZmlFlowPanelView>(InksPanel())) {
            const auto panelModel = panel->GetFlowPanelModel();
            panelModel->SetStyle(left ? ZmlWidgetStyle::EMBERON_FLOATING_RIBBON
                                      : ZmlWidgetStyle::EMBERON_FLOATING_RIBBON_RIGHT);
            panelModel->SetDirection(left ? DIR_RIGHT : DIR_LEFT);
            panel->RepackLayout();
            UpdateMask();
        }
    }
    auto ink = FindSelectedInk();
    if (!ink) {
        ink = GetDefaultInk();
        if (const auto toggle = boost::dynamic_pointer_cast<ZmlToggleButtonModel>(ink ? ink->GetWidgetModel() : nullptr))
            if (!toggle->IsChecked())
                toggle->SetChecked(true);
    }
    if (!ink)
        return false;
    SelectInk(ink);
    setGeometry(x, y, static_cast<int>(width), static_cast<int>(height));
    show();
    repaint();
    return true;
}

CAtlString SubBar::GetCurrentBarId() const
{
    return m_currentBar ? m_currentBar->GetId() : CAtlString();
}

boost::shared_ptr<ZmlPanelView> SubBar::InksPanel() const
{
    if (!m_currentBar)
        return {};
    return boost::dynamic_pointer_cast<ZmlPanelView>(m_currentBar->GetSubViewWithId(INKS_PANEL_ID));
}

void SubBar::SelectInk(const boost::shared_ptr<ZmlWidgetView>& ink)
{
    if (const auto panel = InksPanel()) {
        for (const auto& view : *panel->WidgetViews()) {
            auto* toggle = dynamic_cast<ZmlToggleButtonView*>(view.get());
            if (view != ink) {
                if (toggle) {
                    toggle->SetChecked(false);
                    if (const auto model = toggle->GetToggleButtonModel())
                        model->SetChecked(false);
                }
                continue;
            }
            m_selectedInk = ink;
            if (const auto sample = SampleOf(boost::dynamic_pointer_cast<ZmlToggleButtonModel>(view->GetWidgetModel())))
                m_currentAnnotation = sample;
            if (toggle) {
                toggle->SetChecked(true);
                if (const auto model = toggle->GetToggleButtonModel())
                    model->SetChecked(true);
            }
        }
    }
    // A ZB270 board draws nothing while the dialog is open.
    const bool holdBack = m_controller && m_controller->IsZB270Connected() && InkEditorVisible();
    if (!holdBack)
        SendCurrentSelectedToolChange();
    if (m_inkEditor && m_currentAnnotation)
        m_inkEditor->SetAnnotation(m_currentAnnotation);
}

bool SubBar::InkEditorVisible() const
{
    return m_inkEditor && m_inkEditor->isVisible();
}

void SubBar::SelectInk(ZmlWidgetView* ink)
{
    if (!ink)
        return;
    auto* panel = dynamic_cast<ZmlPanelView*>(ink->Parent());
    if (!panel)
        return;
    SelectInk(panel->GetSubViewWithId(ink->GetId()));
}

boost::shared_ptr<ZmlWidgetView> SubBar::FindSelectedInk()
{
    const auto panel = InksPanel();
    if (!panel)
        return {};
    for (const auto& view : *panel->WidgetViews()) {
        auto* toggle = dynamic_cast<ZmlToggleButtonView*>(view.get());
        const auto model = toggle ? toggle->GetToggleButtonModel() : nullptr;
        if (model && model->IsChecked())
            return view;
    }
    return {};
}

boost::shared_ptr<ZmlWidgetView> SubBar::GetDefaultInk()
{
    const auto panel = InksPanel();
    if (!panel || panel->WidgetViews()->empty())
        return {};
    return panel->WidgetViews()->front();
}

void SubBar::SendCurrentSelectedToolChange()
{
    if (!m_selectedInk || !m_controller)
        return;
    if (const auto model = m_selectedInk->GetWidgetModel())
        m_controller->SendButtonXmlToZBSDK(model);
}

void SubBar::DisplayPropertiesTab()
{
    if (!m_currentAnnotation && m_currentBar) {
        const auto sample = m_currentBar->GetSubViewWithId(SAMPLE_ID);
        if (sample && sample->Parent()) {
            m_selectedInk = m_currentBar->GetSubViewWithId(sample->Parent()->GetId());
            m_currentAnnotation = boost::dynamic_pointer_cast<ZmlAnnotationModel>(sample->GetWidgetModel());
        }
    }
    if (!m_currentAnnotation)
        return;
    if (!m_inkEditor)
        m_inkEditor = boost::make_shared<CProperties>(this);
    if (m_controller && m_controller->IsZB270Connected())
        m_controller->SendXmlToolToZBSDK(FtWndController::NO_TOOL_XML);
    m_inkEditor->DisplayDialog(m_currentAnnotation);
}

void SubBar::CloseInkEditor()
{
    if (!m_inkEditor)
        return;
    // Dropped after the close: the dialog's finished signal still reaches a live editor.
    const auto editor = m_inkEditor;
    editor->DontSendFinalToolChangeOnClose();
    if (editor->isVisible())
        editor->hide();
    m_inkEditor.reset();
}

bool SubBar::IsLeftHalf() const
{
    return m_controller ? m_controller->IsLeftHalf() : true;
}

void SubBar::SetupZBSDK()
{
    m_window.SetWindow(winId());
    m_sdk.ZBSDKSendMouseEvents(m_window, ZB_MEF_ALWAYS, -1);
}

void SubBar::showEvent(QShowEvent* event)
{
    ZmlQtWidget::showEvent(event);
    if (m_controller)
        SetupZBSDK();
}

void SubBar::hideEvent(QHideEvent* event)
{
    ZmlQtWidget::hideEvent(event);
    CloseInkEditor();
}

void SubBar::OnTrigger(ZmlWidgetView* view, const boost::shared_ptr<ZmlTrigger>& trigger,
                       const boost::shared_ptr<ZmlEvent>& event)
{
    if (!trigger)
        return;
    if (trigger->CompareCommand(ANNOTATION_TOOL_COMMAND)) {
        SelectInk(view);
        const auto sample = view ? SampleOf(boost::dynamic_pointer_cast<ZmlButtonModel>(view->GetWidgetModel())) : nullptr;
        if (!sample)
            return;
        m_currentAnnotation = sample;
        if (m_currentBar)
            m_selectedInk = m_currentBar->GetSubViewWithId(view->GetId());
        // With the dialog open the chosen ink shows in it; otherwise it closes the bar.
        if (m_currentAnnotation && InkEditorVisible())
            m_inkEditor->SetAnnotation(m_currentAnnotation);
        else
            setVisible(false);
    } else if (trigger->CompareCommand(CUSTOMIZE_TOOL_COMMAND)) {
        DisplayPropertiesTab();
    } else if (trigger->CompareCommand(CProperties::SAVE_TOOL_CHANGES_ZML_CMD)) {
        if (m_selectedInk) {
            PutEditedAnnotationIntoInk();
            if (m_controller && m_currentAnnotation)
                m_controller->SendXmlToolToZBSDK(MakeWideStringFromUTF8String(m_currentAnnotation->GetAnnotationXml()));
        }
        SaveUserContextBars();
    } else if (m_controller) {
        m_controller->OnTrigger(view, trigger, event);
    }
}

void SubBar::PutEditedAnnotationIntoInk()
{
    const auto ink = boost::dynamic_pointer_cast<ZmlPanelView>(FindSelectedInk());
    const auto sample = ink ? boost::dynamic_pointer_cast<ZmlAnnotationView>(ink->GetSubViewWithId(SAMPLE_ID)) : nullptr;
    if (sample && m_inkEditor)
        sample->SetAnnotation(m_inkEditor->m_annotation, true);
}

boost::shared_ptr<SDImage> SubBar::GetImageResource(const CAtlString& name)
{
    if (!m_controller)
        return boost::make_shared<SDImage>();
    return m_controller->GetImageResource(name);
}

CAtlString SubBar::GetStringForAlias(const CAtlString& alias)
{
    return alias;
}

boost::shared_ptr<ZmlController> SubBar::ViewController()
{
    return boost::shared_ptr<ZmlController>(boost::shared_ptr<ZmlController>(), static_cast<ZmlController*>(this));
}
