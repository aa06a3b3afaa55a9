#pragma once
// The one reader of the numbers that annotation readers take from a document. A number that is
// not finite (nan, infinity, or beyond a double's range) is refused; any other is clamped to the
// page range (kMaxPageCoordinate, DocumentLimits.h) before it becomes a float or an integer, so
// no reader converts a value outside `int` or `long` range. Text that holds no number reads as
// the C library reads it in the C locale (0). An element holding a refused number fails to load.

#include "DocumentLimits.h"
#include "WinDefs.h"

class TiXmlElement;

// The attribute readers' result for a refused number.
constexpr HRESULT E_REFUSED_NUMBER = static_cast<HRESULT>(0x8007000Du);  // invalid data

// The value clamped to ±kMaxPageCoordinate; false, with `into` unchanged, for a value that is not
// finite.
bool ClampToPage(double value, double& into);
bool ClampToPage(double value, float& into);
// The same for a whole number (strtol's reading, which saturates and is never refused).
long ClampToPage(long value);

// strtod's reading of [text, last) (ParseNumber, NumberText.h), then ClampToPage.
bool ReadPageNumber(const char* text, const char* last, float& into);

// Attribute readers in the manner of CXMLElementReader: S_OK with the value; E_INVALIDARG for a
// null element or an absent attribute, E_FAIL for an empty one, E_REFUSED_NUMBER for a number that
// is not finite. `into` is written only on S_OK.
// strtod's reading: text without a number reads 0.
HRESULT ReadPageNumberAttribute(const TiXmlElement* e, const char* name, float& into);
// sscanf's "%lf" (ReadNumber): E_FAIL also for text without a number.
HRESULT ScanPageNumberAttribute(const TiXmlElement* e, const char* name, double& into);
// strtol's base-10 reading, clamped.
HRESULT ReadPageIntegerAttribute(const TiXmlElement* e, const char* name, long& into);
HRESULT ReadPageIntegerAttribute(const TiXmlElement* e, const char* name, int& into);

// Whether an optional number's result fails its element: only a refused number does.
inline bool RefusesElement(HRESULT hr) { return hr == E_REFUSED_NUMBER; }
