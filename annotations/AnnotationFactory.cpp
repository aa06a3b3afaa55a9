#include "AnnotationFactory.h"

#include "CAnnotationDocumentScanner.h"
#include "CoAnnotationCollection.h"
#include "CoAnnotationDownloadImage.h"
#include "CoAnnotationFancyPen.h"
#include "CoAnnotationFlash.h"
#include "CoAnnotationFlashPanel.h"
#include "CoAnnotationHilighter.h"
#include "CoAnnotationLearningObject.h"
#include "CoAnnotationMetafile.h"
#include "CoAnnotationPen.h"
#include "CoAnnotationQuestion.h"
#include "CoAnnotationShape.h"
#include "CoAnnotationStraightLine.h"
#include "CoAnnotationTable.h"
#include "CoAnnotationText.h"
#include "IAnnotation4List.h"

CComPtr<IAnnotation4Base> CreateAnnotationObject(ANNOTATION_TYPE type, ITempFileManager* manager)
{
    IAnnotation4Base* object = nullptr;
    switch (type) {
    case ANNOTATION_TEXT: object = new CoAnnotationText(manager); break;
    case ANNOTATION_PEN: object = new CoAnnotationPen(manager); break;
    case ANNOTATION_SHAPE: object = new CoAnnotationShape(manager); break;
    case ANNOTATION_STRAIGHTLINE: object = new CoAnnotationStraightLine(manager); break;
    case ANNOTATION_HILIGHTER: object = new CoAnnotationHilighter(manager); break;
    case ANNOTATION_FANCYPEN: object = new CoAnnotationFancyPen(manager); break;
    case ANNOTATION_COLLECTION: object = new CoAnnotationCollection(manager); break;
    case ANNOTATION_FLASH:
    case ANNOTATION_VIDEO: object = new CoAnnotationFlash(manager, type); break;
    case ANNOTATION_FLASHPANEL: object = new CoAnnotationFlashPanel(manager); break;
    case ANNOTATION_QUESTIONCHOICE:
    case ANNOTATION_QUESTION: object = new CoAnnotationQuestion(type, manager); break;
    case ANNOTATION_TABLE: object = new CoAnnotationTable(manager, 2, 2); break;
    case ANNOTATION_RASTERIMAGE: object = new CoAnnotationRasterImage(manager); break;
    case ANNOTATION_METAFILE: object = new CoAnnotationMetafile(manager); break;
    case ANNOTATION_DOWNLOADIMAGE: object = new CoAnnotationDownloadImage(manager); break;
    case ANNOTATION_LEARNINGOBJECT: object = new CoAnnotationLearningObject(manager); break;
    case ANNOTATION_DOCUMENTSCANNER: object = new CAnnotationDocumentScanner(manager); break;
    default: break;
    }
    CComPtr<IAnnotation4Base> made;
    made.Attach(object);
    return made;
}

CComPtr<IAnnotation4List> CreateCollectionObject(ITempFileManager* manager)
{
    CComPtr<IAnnotation4List> made;
    made.Attach(new CoAnnotationCollection(manager));
    return made;
}

CComPtr<IAnnotation4Base> CreateTableAnnotation(const boost::shared_ptr<ITempFileManager>& manager,
                                                unsigned int rows, unsigned int columns)
{
    CComPtr<IAnnotation4Base> made;
    made.Attach(new CoAnnotationTable(manager.get(), int(rows), int(columns)));
    return made;
}

namespace {
bool StartsWith(const CAtlString& text, const wchar_t* prefix)
{
    return text.Find(prefix) == 0;
}
}  // namespace

HRESULT FindQLLinkType(CAtlString link, tagLINK_TYPE& type)
{
    if (link.IsEmpty())
        return S_FALSE;
    static const wchar_t* const webSchemes[] = {L"http://", L"https://", L"ftp://", L"mailto:",
                                                L"gopher://", L"nntp://", L"prospero://",
                                                L"telnet://", L"news:", L"wais://"};
    CAtlString lower = link;
    lower.MakeLower();
    for (const wchar_t* scheme : webSchemes)
        if (StartsWith(lower, scheme)) {
            type = LINK_WEB;
            return S_OK;
        }
    if (StartsWith(lower, L"file://")) {
        type = LINK_FILE;
        return S_OK;
    }
    static const struct {
        const wchar_t* prefix;
        tagLINK_TYPE kind;
    } pages[] = {{L"page://", LINK_PAGE}, {L"firstPage();", LINK_FIRSTPAGE},
                 {L"lastPage();", LINK_LASTPAGE}, {L"nextPage();", LINK_NEXTPAGE},
                 {L"previousPage();", LINK_PREVIOUSPAGE}};
    for (const auto& page : pages)
        if (StartsWith(link, page.prefix)) {
            type = page.kind;
            return S_OK;
        }
    return S_FALSE;
}
