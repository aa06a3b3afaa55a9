#pragma once
// Turning annotation documents (the SVG dialect) into annotations and back.
#include <boost/shared_ptr.hpp>
#include <vector>
#include "AnnotationTypes.h"
#include "CAtlArray.h"
#include "SDTypes.h"
#include "WinDefs.h"
#include "XmlNesting.h"

class CAnnotationArray;
class CAtlString;
class CAtlStringA;
class CZentaFilePath;
class IAnnotation4Base;
class IAnnotationResource;
class ITempFileManager;
class IZENTAXMLWriter;
class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// Where the text of a document comes from, fixed when it is parsed. Local file references
// (`cachedfile`, a plain path in `xlink:href`) are followed only in text this process made itself
// (clones, tool descriptions): read such text as XmlOrigin::InProcess. Everything else (packages,
// the clipboard, other processes) is Foreign, the default: it reaches only data references and
// stored names inside the document's folder, and other references read as missing files.
enum class XmlOrigin { Foreign, InProcess };

class CXMLAnnotationHelper {
public:
    // Documents that are not UTF-8, nested deeper, longer, with more points than
    // kMaxPointsPerDocument (DocumentLimits.h), or with data references decoding to more bytes, are
    // refused with E_INVALIDARG.
    static const int MAX_NESTING = kMaxXmlNesting;
    static const unsigned long MAX_TEXT_LENGTH = 64ul << 20;
    static const unsigned long MAX_DATA_BYTES = 32ul << 20;

    static HRESULT GenerateXMLStringFromAnnotation(IAnnotation4Base* a, CAtlStringA& out, XSAVE mode);
    static HRESULT CreateAnnotationFromXMLText(const char* text, ITempFileManager* m, IAnnotation4Base** out,
                                               XmlOrigin origin = XmlOrigin::Foreign);
    // The origin of the document a node belongs to; Foreign unless it was marked.
    static XmlOrigin GetOrigin(const TiXmlNode* node);
    // Marks a document the caller parsed itself.
    static void SetOrigin(TiXmlDocument& document, XmlOrigin origin);
    static HRESULT CreateAnnotationFromXMLNode(TiXmlElement* e, ITempFileManager* m,
                                               IAnnotation4Base** out, bool newIds);
    static HRESULT LoadSubAnnotationsFromNode(CAnnotationArray& members, TiXmlElement* e,
                                              ITempFileManager* m);
    static bool LoadBoundingBoxFromXML(TiXmlElement* e, float& left, float& top, float& right,
                                       float& bottom);
    // `x`, `y`, `width` and `height` of the box, two decimals.
    static void WriteBoundingBoxToXML(IZENTAXMLWriter* writer, const RectF& box);
    // The box LoadBoundingBoxFromXML reads back from those attributes, as (left, top, right - left,
    // bottom - top).
    static RectF WrittenBoundingBox(const RectF& box);
    // The points of the `points` attribute; E_INVALIDARG also for more than kMaxPointsPerStroke
    // (DocumentLimits.h) and for a coordinate that is not finite (DocumentNumbers.h); the array is
    // empty after a failure.
    static HRESULT GetPointsAttributeFromNode(TiXmlElement* e, CAtlArray<PointF>& points);
    // The points a `points` text gives (0 for a null text), and those of a path's `d` text; the
    // counts stop once past `limit`.
    static unsigned CountPoints(const char* text, unsigned limit);
    static unsigned CountPathPoints(const char* d, unsigned limit);
    // The points of the element, its following siblings and everything inside them, stopping once
    // past `limit`. CreateAnnotationFromXMLText refuses a document past kMaxPointsPerDocument.
    static unsigned CountDocumentPoints(const TiXmlElement* e, unsigned limit);
    static HRESULT GetDashStyleAttributeFromElement(TiXmlElement* e, const char* name, eSDDashStyle* style);
    static void WriteDashStyleAttribute(IZENTAXMLWriter* writer, const char* name, eSDDashStyle style,
                                        int width);
    // A rotation that is not finite answers E_REFUSED_NUMBER (DocumentNumbers.h).
    static HRESULT GetTransformAttributeFromNode(TiXmlElement* e, const char* name, float* rotation,
                                                 bool* mirrorX, bool* mirrorY);
    static HRESULT GetLineCapFromNode(TiXmlElement* e, const char* name, eSDLineCap* cap);
    static HRESULT CreateAnnotationLinkTagStart(IZENTAXMLWriter* writer, const wchar_t* link, float x,
                                                float y, float w, float h, bool iconMode,
                                                const boost::shared_ptr<IAnnotationResource>& provider,
                                                long page);
    static HRESULT CreateAnnotationLinkTagEnd(IZENTAXMLWriter* writer, const wchar_t* link, float x,
                                              float y, float w, float h, bool iconMode,
                                              const boost::shared_ptr<IAnnotationResource>& provider,
                                              long page);
    // The type an element makes; 0 with the failure in `hr` for an element that makes none.
    static ANNOTATION_TYPE GetElementType(TiXmlElement* e, HRESULT& hr);
    // The deepest element nesting of the text as TinyXML reads it, stopping once past `limit`
    // (XmlNestingDepth).
    static int NestingDepth(const char* text, int limit);
};

HRESULT AddBase64hrefToElement(const CAtlString& file, const char* attribute, IZENTAXMLWriter* writer);
bool HasBase64Prefix(const char* text);
// A new file in the private temporary folder holding the decoded bytes, its name beginning with
// the prefix ("QLKTemp" when empty); no file is left on failure.
HRESULT CreateTempFileFromBase64Bytes(const char* data, long length, CZentaFilePath* out,
                                      const CAtlString& extension, const CAtlString& prefix = CAtlString());
// The bytes of a data reference and, when `extension` is empty, the extension their signature
// gives; E_INVALIDARG (no bytes) for text that is no data reference or does not decode.
HRESULT DecodeBase64Reference(const char* data, long length, std::vector<BYTE>& bytes, CAtlString& extension);
// A new file in the private temporary folder holding the bytes; no file is left on failure.
HRESULT WriteBytesToNewTempFile(const std::vector<BYTE>& bytes, const CAtlString& extension, const CAtlString& prefix,
                                CZentaFilePath* out);
