#include "SDEncoderIds.h"

namespace {

constexpr CLSID FormatId(char a, char b, char c)
{
    return CLSID{0, 0, 0, {0, 0, 0, 0, 0, uint8_t(a), uint8_t(b), uint8_t(c)}};
}

}  // namespace

const CLSID CLSID_ImageBMP = FormatId('B', 'M', 'P');
const CLSID CLSID_ImageJPG = FormatId('J', 'P', 'G');
const CLSID CLSID_ImageGIF = FormatId('G', 'I', 'F');
const CLSID CLSID_ImageTIF = FormatId('T', 'I', 'F');
const CLSID CLSID_ImagePNG = FormatId('P', 'H', 'G');
