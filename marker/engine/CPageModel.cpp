#include "CPageModel.h"

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "IAnnotation4List.h"

namespace {
constexpr tag_PROPERTYID kObjectIdProperty = 6;
}

CPageModel::~CPageModel() = default;

tagANNOTATION_ID CPageModel::AddToMasterList(IAnnotation4Base* annotation)
{
    const int id = GetNextUniqueObjectID();
    if (annotation) {
        annotation->PutProperty(CLongProp(kObjectIdProperty, id));
        sANNOTATION entry;
        entry.annotation = annotation;
        entry.id = static_cast<unsigned long>(id);
        m_entries.Add(entry);
    }
    return id;
}

void CPageModel::RemoveFromMasterList(unsigned long id)
{
    for (unsigned i = 0; i < m_entries.GetCount(); ++i) {
        if (m_entries[i].id == id) {
            m_entries.RemoveAt(i);
            return;
        }
    }
}

void CPageModel::ClearMasterList()
{
    m_entries.RemoveAll();
    m_nextId = 0;
}

CComPtr<IAnnotation4List> CPageModel::GetMasterList()
{
    CComPtr<IAnnotation4List> list = CreateCollectionObject(nullptr);
    if (!list)
        return list;
    for (unsigned i = 0; i < m_entries.GetCount(); ++i)
        list->InsertAnnotation(m_entries[i].annotation, -1);
    return list;
}

void CPageModel::GetAnnotationIDArray(CAtlArray<sANNOTATION>& out)
{
    out.Copy(m_entries);
}

int CPageModel::GetNextUniqueObjectID()
{
    return m_nextId++;
}

unsigned CPageModel::GetForegroundAnnotationCount()
{
    return m_entries.GetCount();
}

CComPtr<IAnnotation4Base> CPageModel::GetForegroundAnnotationByIndex(unsigned index)
{
    return index < m_entries.GetCount() ? m_entries[index].annotation : CComPtr<IAnnotation4Base>();
}

CComPtr<IAnnotation4Base> CPageModel::GetForegroundAnnotationByID(unsigned long id)
{
    for (unsigned i = 0; i < m_entries.GetCount(); ++i) {
        if (m_entries[i].id == id)
            return m_entries[i].annotation;
    }
    return CComPtr<IAnnotation4Base>();
}
