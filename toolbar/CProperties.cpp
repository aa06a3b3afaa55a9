#include "CProperties.h"

#include <boost/make_shared.hpp>

#include "CAnnProp.h"
#include "CPropertiesTab.h"
#include "CQtPropertiesTabConfigurator.h"
#include "CXMLAnnotationHelper.h"
#include "DockableWnd.h"
#include "FtWndController.h"
#include "IAnnotation4Base.h"
#include "PropertiesTabView.h"
#include "SubBar.h"
#include "ZMPropertiesTabWindow.h"
#include "ZmlAnnotationModel.h"
#include "ZmlTrigger.h"

const CAtlString CProperties::SAVE_TOOL_CHANGES_ZML_CMD = L"save tool changes";

namespace {

// Bar categories and the groups they lay out, tested in this order.
const struct {
    const wchar_t* prefix;
    unsigned long long viewCases;
} kViewCases[] = {
    {L"pens", 0x100000},
    {L"fancy pens", 0x400000},
    {L"lines", 0x2000000},
    {L"presentation pens", 0x20000000},
    {L"highlighters", 0x200000},
    {L"shapes", 0x4000000},
    {L"erasers", 0x800000},
    {L"no tool", 0x80000000},
    {L"glint pens", 0x20000000},
    {L"shape recognition pens", 0x40000000},
};

// The annotation properties read into the tab, with their setting cases. The fill brush (79) is
// only written back.
enum class PropertyKind { Colour, Long, LineCap, DashStyle };
const struct {
    tag_PROPERTYID id;
    PropertyKind kind;
    unsigned long long settingCases;
} kReadProperties[] = {
    {0, PropertyKind::Colour, 0x1},   {1, PropertyKind::Colour, 0x2},    {2, PropertyKind::Long, 0x8},
    {3, PropertyKind::Long, 0x4},     {19, PropertyKind::LineCap, 0x10}, {20, PropertyKind::LineCap, 0x20},
    {21, PropertyKind::DashStyle, 0x40},
};
constexpr tag_PROPERTYID kFillBrushId = 79;

bool IsWrittenBack(tag_PROPERTYID id)
{
    if (id == kFillBrushId)
        return true;
    for (const auto& row : kReadProperties)
        if (row.id == id)
            return true;
    return false;
}

// Asks the annotation for the property; pushes it into the tab when the annotation has it.
template <class Property, class Value>
void ReadInto(IAnnotation4Base& annotation, CPropertiesTab& tab, tag_PROPERTYID id, unsigned long long mask)
{
    Property property(id);
    if (annotation.GetProperty(&property) == S_OK)
        tab.ChangeSetting(mask, static_cast<Value>(property.m_value));
}

}  // namespace

CProperties::CProperties(SubBar* bar)
    : m_tab(boost::make_shared<CPropertiesTab>()), m_view(new PropertiesTabView(nullptr)), m_bar(bar)
{
}

CProperties::~CProperties()
{
    if (m_dialog) {
        m_dialog->disconnect(this);
        delete m_dialog;  // and the tab view, its child
    } else {
        delete m_view;
    }
    m_annotation.Release();
}

void CProperties::CreateDialog()
{
    m_dialog = new ZMPropertiesTabWindow(nullptr);
    m_dialog->Initialize(m_view, false);
    // The dialog's reference does not own this editor: the editor owns the dialog.
    m_dialog->Setup(boost::shared_ptr<IPropertiesChangeNotifier>(boost::shared_ptr<void>(), this));
    connect(m_dialog, SIGNAL(finished(int)), this, SLOT(OnClose(int)));
    m_view->setParent(m_dialog);
    m_view->show();
}

void CProperties::DisplayDialog(const boost::shared_ptr<ZmlAnnotationModel>& model)
{
    if (!m_dialog)
        CreateDialog();
    m_dialog->resize(DIALOG_WIDTH, DIALOG_HEIGHT);
    if (m_bar) {
        const QRect bar = m_bar->geometry();
        const int x = m_bar->IsLeftHalf() ? bar.right() + 1 : bar.left() - m_dialog->width();
        // Kept on screen: a low bar would put the save button below it.
        HandleWindowBoundaries(m_dialog, x, bar.top());
    }
    m_view->setGeometry(0, 0, m_dialog->width(), m_dialog->height());
    SetAnnotation(model);
    m_tab->SetSaveToolSettingsVisible(true);
    m_tab->SetSaveToolSettingsEnabled(false, false);
    CQtPropertiesTabConfigurator configurator;
    configurator.SetPropertiesTab(m_tab);
    configurator.LayoutPropertiesTab(CalculateViewCases(m_bar ? m_bar->GetCurrentBarId() : CAtlString()));
    ShowPropertiesDialog();
    FtWndController::PostConfigureToMarker(1);
}

void CProperties::SetAnnotation(const boost::shared_ptr<ZmlAnnotationModel>& model)
{
    m_annotation.Release();
    if (!model)
        return;
    const CAtlStringA xml = model->GetAnnotationXml();
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.GetString(), nullptr, &m_annotation);
    if (!m_annotation || !m_tab)
        return;
    IAnnotation4Base& annotation = *m_annotation;
    for (const auto& row : kReadProperties) {
        switch (row.kind) {
        case PropertyKind::Colour:
            ReadInto<CColorProp, unsigned long>(annotation, *m_tab, row.id, row.settingCases);
            break;
        case PropertyKind::Long: ReadInto<CLongProp, int>(annotation, *m_tab, row.id, row.settingCases); break;
        case PropertyKind::LineCap: ReadInto<CLineCapProp, int>(annotation, *m_tab, row.id, row.settingCases); break;
        case PropertyKind::DashStyle:
            ReadInto<CDashStyleProp, int>(annotation, *m_tab, row.id, row.settingCases);
            break;
        }
    }
}

unsigned long long CProperties::CalculateViewCases(const CAtlString& barId)
{
    for (const auto& row : kViewCases)
        if (barId.Find(row.prefix) == 0)
            return row.viewCases;
    return 0;
}

void CProperties::ShowPropertiesDialog()
{
    if (!m_dialog)
        return;
    m_dialog->setModal(false);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void CProperties::OnClose(int)
{
    FtWndController::PostConfigureToMarker(0);
    if (!m_sendFinalToolChange) {
        m_sendFinalToolChange = true;
        return;
    }
    if (m_bar)
        m_bar->SendCurrentSelectedToolChange();
}

void CProperties::OnPropertyChanged(const CAnnProp& property, bool, boost::shared_ptr<CPropertiesTab>)
{
    if (!m_annotation)
        return;
    if (m_tab)
        m_tab->SetSaveToolSettingsEnabled(true, true);
    if (IsWrittenBack(property.GetID()))
        m_annotation->PutProperty(property);
}

void CProperties::OnRunRubyScript(const char*) {}

void CProperties::GetAvailableAnimations(CAtlArray<CAtlString>&) {}

void CProperties::GetAvailableOptionsForAnimation(CAtlString, CAtlArray<CAtlString>&) {}

CAnnProp* CProperties::PropertyForAnimation(CAtlString)
{
    return nullptr;
}

CAnnProp* CProperties::PropertyForOption(CAtlString, CAtlString)
{
    return nullptr;
}

void CProperties::OnSaveToolSettings()
{
    if (!m_bar)
        return;
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->SetCommand(SAVE_TOOL_CHANGES_ZML_CMD);
    m_bar->OnTrigger(nullptr, trigger, boost::shared_ptr<ZmlEvent>());
    if (m_dialog) {
        m_sendFinalToolChange = false;
        m_dialog->close();
    }
    FtWndController::PostConfigureToMarker(0);
}

void CProperties::SetPropertiesTab(boost::shared_ptr<CPropertiesTab>& tab)
{
    m_tab = tab;
}

bool CProperties::isVisible()
{
    return m_dialog && m_dialog->isVisible();
}

void CProperties::hide()
{
    if (!m_dialog)
        return;
    m_window.SetWindow(m_dialog->winId());
    m_sdk.ZBSDKDetachWnd(m_window);
    m_dialog->close();
}

