#pragma once
// The base interface of COM-style objects and the 16-byte interface identifiers.

#include "WinDefs.h"

// Interface identifier: a 32-bit field, two 16-bit fields and 8 bytes, in machine order.
struct _GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
static_assert(sizeof(_GUID) == 16, "identifiers are 16 bytes");

typedef _GUID GUID;
typedef _GUID IID;
typedef _GUID CLSID;
typedef const _GUID& REFGUID;
typedef const _GUID& REFIID;
typedef const _GUID& REFCLSID;

// Base of every COM-style interface: reference counting and interface queries.
class IUnknown
{
public:
    virtual ~IUnknown() = default;
    // Stores the object's face for iid in *out with one reference added and returns S_OK, or
    // stores null and returns E_NOINTERFACE.
    virtual HRESULT QueryInterface(const _GUID& iid, void** out) = 0;
    // Both return the new count.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

// This emulation's identifier of IUnknown: fifteen zero bytes, then 0x46.
extern const _GUID IID_IUnknown;

// The 16 bytes are equal.
bool IsEqualGUID(const _GUID& a, const _GUID& b);
bool operator==(const _GUID& a, const _GUID& b);
// The four 32-bit words are equal.
bool InlineIsEqualGUID(const _GUID& a, const _GUID& b);
// g is IID_IUnknown.
bool InlineIsEqualUnknown(const _GUID& g);

// *out = a new[] array holding "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex) that the
// caller frees with delete[]; S_OK. A null out gives E_POINTER.
HRESULT StringFromCLSID(const _GUID& g, wchar_t** out);
