#pragma once
// Names of the kinds of dropped items that the host hands over.

namespace FlashDropTypes {
constexpr const wchar_t* DROPT_XBI_SVG = L"xbi_svg";
constexpr const wchar_t* DROPT_XBI_IMAGE = L"xbi_image";
constexpr const wchar_t* DROPT_XBI_SOUND = L"xbi_sound";
constexpr const wchar_t* DROPT_XBI_VIDEO = L"xbi_video";
constexpr const wchar_t* DROPT_XBI_FLASH = L"xbi_swf";
constexpr const wchar_t* DROPT_XBI_URL = L"xbi_url";
constexpr const wchar_t* DROPT_XBI_TEXT = L"xbi_text";
constexpr const wchar_t* DROPT_XBI = L"xbi";
constexpr const wchar_t* DROPT_UNKNOWN = L"unknown";
constexpr const wchar_t* DROPT_SVG = L"svg";
constexpr const wchar_t* DROPT_IMAGE = L"image";
constexpr const wchar_t* DROPT_SOUND = L"sound";
constexpr const wchar_t* DROPT_VIDEO = L"video";
constexpr const wchar_t* DROPT_FLASH = L"swf";
constexpr const wchar_t* DROPT_URL = L"url";
constexpr const wchar_t* DROPT_TEXT = L"text";
}  // namespace FlashDropTypes
