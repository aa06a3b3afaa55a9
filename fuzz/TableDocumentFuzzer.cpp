// The table reader over arbitrary text: the first element read into an empty table as the table
// annotation reads its element, and a table that reads is written in both forms. Cell texts are
// laid out by Qt's text widgets, so an offscreen application is made first.
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include "CTableData.h"
#include "CXMLAnnotationHelper.h"
#include "DocumentLimits.h"
#include "FuzzApplication.h"
#include "IZENTAXMLWriter.h"
#include "TiXmlHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakeOffscreenFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The limits the document reader keeps before a table sees its element.
    boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument);
    if (FAILED(TiXmlHelper::InitializeTiXmlDocumentFromText(document, text.c_str())))
        return 0;
    TiXmlElement* root = document->RootElement();
    if (CXMLAnnotationHelper::CountDocumentPoints(root, kMaxPointsPerDocument) > kMaxPointsPerDocument)
        return 0;
    CTableData table(nullptr, 0, 0, 0, 0);
    table.LoadPropertyFromXML(root ? root->FirstChildElement("st_tableset") : nullptr);
    if (table.LoadFromXML(root, nullptr) != 0)
        return 0;
    for (XSAVE mode : {XSAVE_NORMAL, XSAVE_EXPORT}) {
        CComPtr<IZENTAXMLWriter> writer;
        if (IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer) == S_OK)
            table.SaveToXML(mode, writer);
    }
    return 0;
}
