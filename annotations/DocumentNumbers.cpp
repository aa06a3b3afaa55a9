#include "DocumentNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

#include "CXMLElementReader.h"
#include "NumberText.h"

bool ClampToPage(double value, double& into)
{
    if (!std::isfinite(value))
        return false;
    into = std::clamp(value, -kMaxPageCoordinate, kMaxPageCoordinate);
    return true;
}

bool ClampToPage(double value, float& into)
{
    double clamped;
    if (!ClampToPage(value, clamped))
        return false;
    into = float(clamped);
    return true;
}

long ClampToPage(long value)
{
    const long limit = long(kMaxPageCoordinate);
    return std::clamp(value, -limit, limit);
}

bool ReadPageNumber(const char* text, const char* last, float& into)
{
    return ClampToPage(ParseNumber(text, last, nullptr), into);
}

HRESULT ReadPageNumberAttribute(const TiXmlElement* e, const char* name, float& into)
{
    const char* text;
    const HRESULT hr = CXMLElementReader::GetNonEmptyAttribute(e, name, text);
    if (FAILED(hr))
        return hr;
    return ClampToPage(ParseNumber(text), into) ? S_OK : E_REFUSED_NUMBER;
}

HRESULT ScanPageNumberAttribute(const TiXmlElement* e, const char* name, double& into)
{
    const char* text;
    const HRESULT hr = CXMLElementReader::GetNonEmptyAttribute(e, name, text);
    if (FAILED(hr))
        return hr;
    double value;
    if (!ReadNumber(text, &value))
        return E_FAIL;
    return ClampToPage(value, into) ? S_OK : E_REFUSED_NUMBER;
}

HRESULT ReadPageIntegerAttribute(const TiXmlElement* e, const char* name, long& into)
{
    const char* text;
    const HRESULT hr = CXMLElementReader::GetNonEmptyAttribute(e, name, text);
    if (FAILED(hr))
        return hr;
    into = ClampToPage(std::strtol(text, nullptr, 10));
    return S_OK;
}

HRESULT ReadPageIntegerAttribute(const TiXmlElement* e, const char* name, int& into)
{
    long value;
    const HRESULT hr = ReadPageIntegerAttribute(e, name, value);
    if (SUCCEEDED(hr))
        into = int(value);
    return hr;
}
