// The annotation document reader over arbitrary text. Texts (also those in table cells) are laid
// out by Qt's text widgets, so an offscreen application is made first.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <string>

#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "annotation_xml_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    IAnnotation4Base* out = nullptr;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &out) == S_OK && out)
        out->Release();
    return 0;
}
