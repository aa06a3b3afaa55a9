#pragma once
// The annotations of one ink page in drawing order (first drawn first), each with the object id
// the page gave it. Holds one reference per entry. GUI thread only.
#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "CComPtr.h"
#include "IAnnotation4Base.h"
#include "IPageModel.h"

class IAnnotation4List;

// One entry of the page.
struct sANNOTATION {
    CComPtr<IAnnotation4Base> annotation;
    unsigned long id = 0;
};

class CPageModel : public IPageModel {
public:
    CPageModel() = default;
    CPageModel(const CPageModel&) = delete;
    CPageModel& operator=(const CPageModel&) = delete;
    ~CPageModel() override;

    // Uses up the next id, also for a null annotation; a real one gets it as its object id and is
    // appended.
    tagANNOTATION_ID AddToMasterList(IAnnotation4Base* annotation);
    // Removes the entry with the id; later entries move up.
    void RemoveFromMasterList(unsigned long id);
    // Empties the page; ids start at 0 again.
    void ClearMasterList();
    // A new collection sharing the page's annotations, in order; empty when none can be made.
    CComPtr<IAnnotation4List> GetMasterList();
    void GetAnnotationIDArray(CAtlArray<sANNOTATION>& out);
    // Answers the next id and uses it up.
    int GetNextUniqueObjectID();

    unsigned GetForegroundAnnotationCount() override;
    CComPtr<IAnnotation4Base> GetForegroundAnnotationByIndex(unsigned index) override;
    CComPtr<IAnnotation4Base> GetForegroundAnnotationByID(unsigned long id) override;

private:
    CAtlArray<sANNOTATION> m_entries;
    int m_nextId = 0;
};
