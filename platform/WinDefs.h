#pragma once
// Basic types, constants and result codes of the Win32 emulation.

#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int32_t HRESULT;
typedef wchar_t WCHAR;
typedef wchar_t OLECHAR;
typedef char CHAR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPWSTR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef wchar_t TCHAR;
typedef const wchar_t* LPCTSTR;
typedef wchar_t* LPTSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;

// Opaque handles. Emulated kernel objects (files, events) are EmulatedHandle records.
typedef void* HANDLE;
typedef void* HWND;
typedef void* HDC;
typedef void* HGLOBAL;
typedef DWORD LCID;

// The invalid handle value; emulated functions reject it and the null handle alike.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// Accepted as a parameter, never read.
struct _SECURITY_ATTRIBUTES
{
};
typedef _SECURITY_ATTRIBUTES SECURITY_ATTRIBUTES;
typedef _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// Longest path with its terminator that the fixed-size path buffers hold.
constexpr int MAX_PATH = 260;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_PENDING = static_cast<HRESULT>(0x8000000Au);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);

// An HRESULT carrying a Win32 error code; values of 0 and below pass unchanged.
constexpr HRESULT HRESULT_FROM_WIN32(int32_t code)
{
    return code <= 0 ? code
                     : static_cast<HRESULT>((static_cast<uint32_t>(code) & 0x0000FFFFu) | 0x80070000u);
}

static_assert(sizeof(wchar_t) == 4, "wide characters hold UTF-32");
