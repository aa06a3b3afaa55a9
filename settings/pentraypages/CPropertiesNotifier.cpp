#include "CPropertiesNotifier.h"

#include <QDialog>
#include <QObject>

#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CDialogs.h"
#include "CPropertiesTab.h"
#include "IAnnotation4Base.h"
#include "UsageTrackingHelper.h"
#include "WinPath.h"

namespace {

// The usage event of each property the annotation takes from the window.
int UsageEvent(tag_PROPERTYID id)
{
    switch (int(id)) {
    case 0: return 6;
    case 1: return 12;
    case 2: return 7;
    case 3: return 8;
    case 19: return 10;
    case 20: return 11;
    case 21: return 9;
    case 79: return 110;
    default: return 0;
    }
}

// The value of a plain property, whichever plain kind the window sent it as (it sends the
// transparency as a colour object, for one).
long PlainValue(const CAnnProp& property)
{
    if (const CLongProp* number = dynamic_cast<const CLongProp*>(&property))
        return number->m_value;
    if (const CColorProp* colour = dynamic_cast<const CColorProp*>(&property))
        return long(colour->m_value);
    if (const CLineCapProp* cap = dynamic_cast<const CLineCapProp*>(&property))
        return long(cap->m_value);
    if (const CDashStyleProp* dash = dynamic_cast<const CDashStyleProp*>(&property))
        return long(dash->m_value);
    return 0;
}

// The edit as the kind of object the annotation reads that property from.
CAnnProp* QueuedCopy(const CAnnProp& property)
{
    const tag_PROPERTYID id = property.GetID();
    switch (int(id)) {
    case 0:
    case 1: return new CColorProp(id, static_cast<unsigned long>(PlainValue(property)));
    case 2:
    case 3: return new CLongProp(id, PlainValue(property));
    case 19:
    case 20: return new CLineCapProp(id, static_cast<eSDLineCap>(PlainValue(property)));
    case 21: return new CDashStyleProp(id, static_cast<eSDDashStyle>(PlainValue(property)));
    case 79: return new CBrushProperties(static_cast<const CBrushProperties&>(property).m_setting);
    default: return nullptr;
    }
}

// The value the usage event reports: the fill's id for a fill.
int UsageValue(const CAnnProp& property)
{
    if (property.GetID() == 79)
        return static_cast<const CBrushProperties&>(property).m_setting.GetID();
    return int(PlainValue(property));
}

}  // namespace

CPropertiesNotifier::~CPropertiesNotifier()
{
    DeletePending();
}

void CPropertiesNotifier::DeletePending()
{
    for (unsigned i = 0; i < m_pending.GetCount(); ++i)
        delete m_pending[i];
    m_pending.RemoveAll();
}

void CPropertiesNotifier::OnPropertyChanged(const CAnnProp& property, bool, boost::shared_ptr<CPropertiesTab>)
{
    if (m_tab)
        m_tab->SetSaveToolSettingsEnabled(true, true);
    const int event = UsageEvent(property.GetID());
    if (!event)
        return;
    m_pending.Add(QueuedCopy(property));
    UsageTrackingCreateEvent(267, 1, event, UsageValue(property));
}

void CPropertiesNotifier::SetAnnotationProperties(CComPtr<IAnnotation4Base> annotation)
{
    if (annotation)
        for (unsigned i = 0; i < m_pending.GetCount(); ++i)
            annotation->PutProperty(*m_pending[i]);
    DeletePending();
}

void CPropertiesNotifier::OnSaveToolSettings()
{
    if (m_window)
        m_window->accept();
}

bool CPropertiesNotifier::OnQueryBrush(eSDBrushType, SDBrushConfigure& fill)
{
    const QString file = CDialogs::Current().OpenFileName(
        nullptr, QObject::tr("Open"), QObject::tr("/home"),
        QObject::tr("Windows Bitmap (*.bmp);;JPEG Format (*.jpeg);;Tiff (*.tiff);;Portable Network Graphic "
                    "(*.png);;GIF (*.gif)"));
    if (file.isEmpty() || !PathFileExists(CAtlString(file)))
        return false;
    fill.texture.imagePath = CAtlString(file);
    return true;
}
