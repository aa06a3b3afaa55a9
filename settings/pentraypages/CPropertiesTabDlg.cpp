#include "CPropertiesTabDlg.h"

#include <memory>

#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CPropertiesNotifier.h"
#include "CPropertiesTab.h"
#include "CPropertiesTabGroupElement.h"
#include "CQtPropertiesTabConfigurator.h"
#include "IAnnotation4Base.h"
#include "PropertiesTabView.h"
#include "ScreenFit.h"
#include "ZMPropertiesTabWindow.h"

namespace {

// The window's place beside the caller's frame, and its size.
constexpr int kFromRight = 305, kFromTop = 25, kWidth = 280, kHeight = 600;

// Fills the object with the annotation's value of the id; true when the annotation has it.
bool Read(const CComPtr<IAnnotation4Base>& annotation, CAnnProp& property, tag_PROPERTYID id)
{
    property.m_id = id;
    return annotation->GetProperty(&property) == S_OK;
}

}  // namespace

CPropertiesTabDlg::CPropertiesTabDlg(QObject* parent) : QObject(parent) {}

bool CPropertiesTabDlg::LaunchPropertiesTab(CComPtr<IAnnotation4Base> annotation, QRect frame)
{
    if (!annotation)
        return false;
    boost::shared_ptr<CPropertiesNotifier> notifier(new CPropertiesNotifier);
    // The window takes the view as its child below, and so deletes it.
    PropertiesTabView* view = new PropertiesTabView(nullptr);
    std::unique_ptr<ZMPropertiesTabWindow> window(new ZMPropertiesTabWindow(nullptr));
    window->Initialize(view, false);
    window->Setup(notifier);
    notifier->SetPropertiesTabWindow(window.get());

    const QRect beside(frame.right() - kFromRight, frame.top() + kFromTop, kWidth, kHeight);
    window->setGeometry(KeptInside(beside, AvailableAreaFor(beside)));
    view->setParent(window.get());
    view->setGeometry(0, 0, window->width(), window->height());

    const boost::shared_ptr<CPropertiesTab> tab = notifier->PropertiesTab();
    if (tab) {
        tab->SetSaveToolSettingsVisible(true);
        tab->SetSaveToolSettingsEnabled(false, false);
    }
    SetUpPropertiesTab(annotation, notifier);
    CQtPropertiesTabConfigurator configurator;
    boost::shared_ptr<CPropertiesTab> laidOut = tab;
    configurator.SetPropertiesTab(laidOut);
    configurator.LayoutPropertiesTab(GetSettingCase(annotation));

    const bool saved = window->exec() == QDialog::Accepted;
    if (saved)
        notifier->SetAnnotationProperties(annotation);
    return saved;
}

void CPropertiesTabDlg::SetUpPropertiesTab(CComPtr<IAnnotation4Base> annotation,
                                           boost::shared_ptr<CPropertiesNotifier> notifier)
{
    const boost::shared_ptr<CPropertiesTab> tab =
        notifier ? notifier->PropertiesTab() : boost::shared_ptr<CPropertiesTab>();
    if (!annotation || !tab)
        return;
    CColorProp colour(0);
    if (Read(annotation, colour, 0))
        tab->ChangeSetting(SettingCase::LineColor, colour.m_value);
    if (Read(annotation, colour, 1))
        tab->ChangeSetting(SettingCase::SecondColor, colour.m_value);
    CLongProp number(2);
    if (Read(annotation, number, 2))
        tab->ChangeSetting(SettingCase::LineThickness, int(number.m_value));
    if (Read(annotation, number, 3))
        tab->ChangeSetting(SettingCase::Transparency, int(number.m_value));
    CLineCapProp cap(19);
    if (Read(annotation, cap, 19))
        tab->ChangeSetting(SettingCase::LineStartCap, int(cap.m_value));
    if (Read(annotation, cap, 20))
        tab->ChangeSetting(SettingCase::LineEndCap, int(cap.m_value));
    CDashStyleProp dash(21);
    if (Read(annotation, dash, 21))
        tab->ChangeSetting(SettingCase::LinePattern, int(dash.m_value));
    // A straight line's orientation (34) is no dash style: the line-style control is not told it.
    CBrushProperties fill;
    if (Read(annotation, fill, 79))
        for (unsigned long long fillCase :
             {SettingCase::SolidFill, SettingCase::GradientFill, SettingCase::PatternFill, SettingCase::ImageFill})
            tab->ChangeSetting(fillCase, fill.m_setting);
}

unsigned long long CPropertiesTabDlg::GetSettingCase(CComPtr<IAnnotation4Base> annotation)
{
    switch (annotation ? int(annotation->GetAnnotationType()) : 0) {
    case 2: return 0x100000;
    case 3: return 0x4000000;
    case 4: return 0x1000000;
    case 9: return 0x200000;
    case 10: return 0x400000;
    default: return 0;
    }
}
