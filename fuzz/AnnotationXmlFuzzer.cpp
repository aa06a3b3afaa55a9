// The annotation document reader over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    IAnnotation4Base* out = nullptr;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &out) == S_OK && out)
        out->Release();
    return 0;
}
