#pragma once
// Making annotations by type number, and the kinds of link texts.
#include <boost/shared_ptr.hpp>
#include "AnnotationTypes.h"
#include "CComPtr.h"

class CAtlString;
class IAnnotation4Base;
class IAnnotation4List;
class ITempFileManager;

// A new object holding one reference, owned by the returned pointer; null outside 1 to 18
// and for the types whose classes are not there.
CComPtr<IAnnotation4Base> CreateAnnotationObject(ANNOTATION_TYPE type, ITempFileManager* manager);
// Makes the objects of one type in place of the built-in class from now on; null restores it.
typedef IAnnotation4Base* (*AnnotationMaker)(ITempFileManager* manager);
void SetAnnotationMaker(ANNOTATION_TYPE type, AnnotationMaker maker);
// A new group through its list face, holding one reference.
CComPtr<IAnnotation4List> CreateCollectionObject(ITempFileManager* manager);
CComPtr<IAnnotation4Base> CreateTableAnnotation(const boost::shared_ptr<ITempFileManager>& manager,
                                                unsigned int rows, unsigned int columns);
// 0 with the kind of a recognised link, 1 (type unchanged) otherwise.
HRESULT FindQLLinkType(CAtlString link, tagLINK_TYPE& type);
