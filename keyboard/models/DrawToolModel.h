#pragma once
// A drawing tool of the tool window: a tool id and the annotation that describes its ink or
// shape, kept both as XML text and as an annotation made from it.

#include "CComPtr.h"
#include "IAnnotation4Base.h"
#include "ToolModel.h"

class CDrawToolModel : public CToolModel {
public:
    // Ids 104 and 106 carry no annotation; every other id makes the annotation from the XML at
    // once (the model keeps the text, and no annotation, when that fails).
    CDrawToolModel(int size, unsigned toolID, CAtlString annotationXML);

    // Null only for a null element; `Tint` is read and dropped. The annotation XML is that of the
    // first child element, without the declaration of the layout's namespace; empty without one.
    static CDrawToolModel* BuildModelFromNode(TiXmlElement* element);

    // A copy of the annotation XML.
    CAtlString GetCAtlStringFromToolModel();
    // False for a null annotation; otherwise holds it and takes its XML (the text stays when
    // saving fails).
    bool SetToolAnnotation(CComPtr<IAnnotation4Base> annotation);
    // Stores the text, then makes the annotation from it; the making's result (negative on
    // failure, when no annotation is held).
    int SetToolAnnotationFromCAtlString(CAtlString xml);
    // The held annotation's XML replaces the text; unchanged without an annotation or when
    // saving fails.
    void UpdateAnnotDescription();
    // Tool id 111 holding highlighter ink.
    bool IsHighlighter();

    void GetBlockDesc(CAtlString* name) override;
    // Size, then `ToolID` always.
    void AddPropertiesToXML(CAtlString* text) override;
    // A line feed, the annotation XML as it stands, a line feed.
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    unsigned m_toolID;
    CAtlString m_annotationXML;
    CComPtr<IAnnotation4Base> m_annotation;
};
