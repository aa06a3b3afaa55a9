#pragma once
// Picture format ids: sixteen bytes, all zero but the last three, the letters of the format (PNG's
// are "PHG"). Compared byte by byte, never stored in files.

#include "Unknwn.h"

extern const CLSID CLSID_ImageBMP;
extern const CLSID CLSID_ImageJPG;
extern const CLSID CLSID_ImageGIF;
extern const CLSID CLSID_ImageTIF;
extern const CLSID CLSID_ImagePNG;
