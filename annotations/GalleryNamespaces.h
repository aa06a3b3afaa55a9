#pragma once
// The namespace and identifier URIs of gallery item packages, the same wherever they appear.

namespace GalleryNamespaces {

constexpr const char* IMSCP = "http://www.imsglobal.org/xsd/imscp_v1p1";
constexpr const char* ADLCP = "http://www.adlnet.org/xsd/adlcp_v1p3";
constexpr const char* LOM = "http://ltsc.ieee.org/xsd/LOM";
constexpr const char* QUILLON = "http://www.korvix.com/xsd/2006-01/quillon";
constexpr const char* GALLERY = "http://www.korvix.com/xsd/2006-01/gallery";
constexpr const char* ADL_MDO = "http://www.adlnet.org/metadata/MDO_01";
// Followed by a new UUID.
constexpr const char* RANDOM_ID = "http://www.korvix.com/randomid?id=";
constexpr const char* QUILLON_CORE = "http://www.korvix.com/quillon/core";

}  // namespace GalleryNamespaces
