// The gallery package reader over an arbitrary zip: the input is written whole as a package file of
// a private folder, then its item type, page size, ink and text are read from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CAnnotationArray.h"
#include "CGalleryItemFileHelper.h"
#include "CSize.h"
#include "PathHelpers.h"

#include "FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string package = fuzzfiles::PrivateFolder("zb-gallery-fuzz") + "/item.galleryitem";
    fuzzfiles::WriteWhole(package, data, size);
    const CZentaFilePath path(MakeWideStringFromUTF8String(package.c_str()));

    (void)CGalleryItemFileHelper::GetGalleryItemType(path);
    CSize page;
    CGalleryItemFileHelper::GetDisplaySizeOfPreviewImage(path, page);
    CAnnotationArray ink;
    CGalleryItemFileHelper::ExtractInkFromFile(path, ink);
    CAtlString text;
    CGalleryItemFileHelper::ExtractTextFromFile(path, text);
    return 0;
}
