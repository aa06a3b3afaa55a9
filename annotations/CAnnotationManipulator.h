#pragma once
// Services over annotations: type and state tests, placing members in and out of their group,
// cloning, copying properties, flattening, pictures, standalone SVG files and file dependencies.
#include <boost/shared_ptr.hpp>
#include <string>

#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "CAtlString.h"
#include "CComPtr.h"
#include "CZentaDirectoryPath.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CAnnotationArray;
class CTableRecognizer;
class CZentaFilePath;
class IAnnotation4Base;
class IFlashAnnotation;
class IUnknown;
class IAnnotation4List;
class IAnnotationDownloadHelper;
class ITempFileManager;
class IZENTAXMLWriter;
class IZENTAInkRecognizer;

class CAnnotationManipulator {
public:
    // The download registry: each download tag (property 87) with its host helper and a count of
    // the annotations that hold it. Process-wide, used on the annotation thread only.
    static long GetDownloadTag(IAnnotation4Base* a);
    static bool IsDownloadAnnotation(IAnnotation4Base* a);
    static void CopyDownloadProperties(IAnnotation4Base* source, IAnnotation4Base* target);
    // Registers the tag with the helper unless it is registered already (the first helper stays).
    static void InitializeDownloadProperties(IAnnotation4Base* a, long tag, IAnnotationDownloadHelper* helper,
                                             bool count);
    static bool IncrementDownloadRefCount(IAnnotation4Base* a);
    static bool DecrementDownloadRefCount(IAnnotation4Base* a);
    static int GetDownloadRefCount(IAnnotation4Base* a);
    // Drops the registration when its count is 0; the annotation's tag becomes -1 in any case.
    static HRESULT ClearDownloadProperties(IAnnotation4Base* a);
    // 1 when not registered.
    static HRESULT ConfirmDownloadAnnotationDelete(IAnnotation4Base* a);
    static HRESULT PerformDownloadAnnotationDelete(IAnnotation4Base* a);
    static HRESULT ConfirmDownloadCancellation(IAnnotation4Base* a);
    static HRESULT ConfirmDownloadCancellationForPage(IAnnotation4Base* a);
    // 0 when not registered.
    static HRESULT HandleRedoDownload(IAnnotation4Base* a);
    static void SetDownloadProgress(IAnnotation4Base* a, long progress);
    // A new download image read from a `downloadimage` element; the tag is not registered.
    static CComPtr<IAnnotation4Base> CreateDownloadAnnotation(ITempFileManager* m, float x, float y, float width,
                                                              float height, const CAtlString& link);

    // Type tests; false for null.
    static bool IsTextAnnotation(IAnnotation4Base* a);
    static bool IsShapeAnnotation(IAnnotation4Base* a);
    static bool IsCollectionAnnotation(IAnnotation4Base* a);
    static bool IsRasterImageAnnotation(IAnnotation4Base* a);
    static bool IsFlashOrVideoAnnotation(IAnnotation4Base* a);
    // The object's Flash face or list face with a reference held (given up with the last copy
    // of the pointer); empty for null or without one.
    static boost::shared_ptr<IFlashAnnotation> MakeFlash(IUnknown* object);
    static CComPtr<IAnnotation4List> MakeList(IUnknown* object);
    static bool IsQuestionChoiceAnnotation(IAnnotation4Base* a);
    static bool IsQuestionChoiceAnnotation(ANNOTATION_TYPE type);
    static bool IsQuestionAnnotation(IAnnotation4Base* a);
    static bool IsQuestionAnnotation(ANNOTATION_TYPE type);
    static bool IsTableAnnotation(IAnnotation4Base* a);
    static bool IsLearningObjectAnnotation(IAnnotation4Base* a);
    static bool IsDecoratedQuestionChoiceAnnotation(IAnnotation4Base* a);
    static bool IsDecoratedQuestionChoiceAnnotation(ANNOTATION_TYPE type);

    // Tests on properties; an annotation that does not answer counts as not set.
    static bool CanGroupAnnotation(IAnnotation4Base* a);
    // The lock value AND the mask, as a signed number, is above 0.
    static bool IsLockedAnnotation(IAnnotation4Base* a, int mask);
    static bool IsClonerAnnotation(IAnnotation4Base* a);
    static bool IsStudentMoveableAnnotation(IAnnotation4Base* a);
    static bool IsSelectionRestrictedAnnotation(IAnnotation4Base* a, bool x, bool y);
    static bool CanSnapTogether(CComPtr<IAnnotation4Base> a, CComPtr<IAnnotation4Base> b);
    static bool IsTextInShapeAnnotation(IAnnotation4Base* a);
    static bool CollectionHasTextAnnotations(IAnnotation4Base* a);
    static bool CollectionHasFlashOrVideoAnnotations(IAnnotation4Base* a);
    static bool HasFlashOrVideoAnnotation(IAnnotation4Base* a);

    // Geometry; angles in degrees.
    static PointF GetAnnotationCenter(IAnnotation4Base* a);
    // Turns the annotation's centre about the point and adds the angle to its rotation.
    static void RotateAnnotationAroundPoint(IAnnotation4Base* a, PointF p, float angle);
    // A member from its group's interior space into page space, and back.
    static void PositionRelativeToParent(IAnnotation4Base* parent, IAnnotation4Base* child);
    static void UnpositionRelativeToParent(IAnnotation4Base* parent, IAnnotation4Base* child);
    // Scales the raw position about the page origin.
    static void ScaleAnnotation(IAnnotation4Base* a, float s);

    // A copy through the document format with a new id; its members keep theirs.
    static CComPtr<IAnnotation4Base> CloneAnnotation(IAnnotation4Base* a, ITempFileManager* m);
    static HRESULT CopyAnnotationProperties(CComPtr<IAnnotation4Base> src, CComPtr<IAnnotation4Base> dst,
                                            bool position, bool lock, bool links);

    // The leaves of a group, nested groups flattened, or the annotation itself unless skipped.
    static void QueryAllSubAnnotations(IAnnotation4Base* a, CComPtr<IAnnotation4List>& out, bool skip);
    // The annotations of a table's cells in a new plain list; out unchanged for other annotations.
    static void GetSubAnnotationInTable(IAnnotation4Base* a, CComPtr<IAnnotation4List>& out);
    static HRESULT TurnErasedAnnotationIntoFragments(IAnnotation4Base* a, CAnnotationArray& fragments,
                                                     bool* changed);

    // A picture of the annotation's redraw rectangle at the given size (0 for the rectangle's
    // own); the empty pointer for null or a picture of more pixels than the drawing library
    // decodes (SDImage::kMaxPicturePixels).
    static SDImagePtr CreateImageForAnnotation(IAnnotation4Base* a, int width, int height, bool keep);
    // The XML declaration and an svg element of the annotation's size around its element, drawn
    // at the origin; the annotation keeps its position. 1 for null.
    static HRESULT SaveAnnotationToSVGFile(IAnnotation4Base* a, const CZentaFilePath& path, XSAVE mode);
    // Appends every file the annotation (and its members) uses; nothing is merged.
    static void GetDependenciesForAnnotation(IAnnotation4Base* a, CZentaFilePathArray& files,
                                             CZentaFilePathArray& sounds, CZentaFilePathArray& attachments);

    // A learning object read from its element text, with the title and the link as attribute
    // text; null when the text does not read.
    static CComPtr<IAnnotation4Base> CreateLearningObjectAnnotation(ITempFileManager* m, CAtlString title,
                                                                    CAtlString link, float x, float y,
                                                                    float width, float height);

    // Hands the annotation's strokes to the recogniser and collects its answers.
    static HRESULT DoTextRecognitionOnAnnotation(IAnnotation4Base* a, IZENTAInkRecognizer* recognizer,
                                                 CAtlArray<CAtlString>& answers);

    // Ink into shapes. The shape the stroke's points make, with the stroke's colour, width and
    // dash style; null when they make none.
    static CComPtr<IAnnotation4Base> DoRecognizeShape(IAnnotation4Base* source, CAtlArray<tagPenPointF>& points);
    // The stroke as a closed polygon filled with the colour (none for 0xFFFFFFFE and 0xFFFFFFFF).
    static CComPtr<IAnnotation4Base> ConvertInkToShape(IAnnotation4Base* ink, unsigned long colour,
                                                       const boost::shared_ptr<ITempFileManager>& manager);
    // Whether ink may be the ruling of a table.
    static bool HasOnlyPenAnnotations(IAnnotation4Base* a);
    static bool CanRecognizedAsTableOutLine(IAnnotation4Base* a);
    static bool CanBeTextNotLikeOutLine(IAnnotation4Base* a, IZENTAInkRecognizer* recognizer);
    // A new recogniser, owned by the caller.
    static CTableRecognizer* CreateTableRecognizer(ITempFileManager* manager);
    // Appends midpoints between a and b until neighbours are less than 75 apart in x; answers
    // the middle, which it does not append.
    static PointF findMiddle(CAtlArray<PointF>& out, PointF a, PointF b);

    // The largest text box inside the shape's figure, as fractions of its box; (0, 0, 1, 1)
    // when none fits.
    static RectF FindBestTextEditRect(IAnnotation4Base* shape);
    // The corners and edge midpoints of the rectangle all lie inside the unfilled figure.
    static bool FitsInside(IAnnotation4Base* shape, RectF rect);
};

// A stroke that runs as a line at least twice as far along one axis as along the other.
bool CanBeTableOutLine(const CAtlArray<tagPenPointF>& points);
// Mirrors the child about the parent's centre on each axis the parent is mirrored on, and
// inverts the child's own flag there; applied twice it restores the child.
void ApplyParentMirroring(IAnnotation4Base* parent, IAnnotation4Base* child);
// The text with &, <, > and " written as XML entities, for an attribute value.
std::string EscapedAttributeText(const char* text);
