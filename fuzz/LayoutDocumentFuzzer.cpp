// Feeds arbitrary bytes to the keyboard's layout reader as a layout file, then writes the model
// it gives back and reads and writes that text once more: neither may crash, leak or overflow.
// Without draw tools (whose annotation XML is written raw), a document this writer wrote reads
// back to the same bytes: the third writing equals the second (the first may still carry what a
// damaged input left, such as a text of blanks only, which reading a whole document drops).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFiles.h"
#include "LayoutModel.h"

namespace {

std::string LayoutFile()
{
    static const std::string file = fuzzfiles::PrivateFolder("zb-layout-fuzz") + "/layout.zml";
    return file;
}

// The written document as a string.
std::string Written(CLayoutModel& layout)
{
    char* buffer = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&buffer, &length);
    if (stream == nullptr)
        abort();
    layout.Serialize(stream);
    fclose(stream);
    std::string text(buffer, length);
    free(buffer);
    return text;
}

std::unique_ptr<CLayoutModel> ReadFile(const std::string& file)
{
    return std::unique_ptr<CLayoutModel>(
        CLayoutModel::BuildModelFromFile(CZentaFilePath(CAtlString(file.c_str())), false));
}

// The model read back from a document this writer wrote; there always is one.
std::unique_ptr<CLayoutModel> ReadWritten(const std::string& file, const std::string& written)
{
    fuzzfiles::WriteWhole(file, reinterpret_cast<const uint8_t*>(written.data()), written.size());
    auto layout = ReadFile(file);
    if (layout == nullptr)
        abort();
    return layout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = LayoutFile();
    fuzzfiles::WriteWhole(file, data, size);
    const auto layout = ReadFile(file);
    if (layout == nullptr)
        return 0;
    layout->Print();
    const std::string first = Written(*layout);
    const std::string second = Written(*ReadWritten(file, first));
    if (second.find("<DrawTool") == std::string::npos && Written(*ReadWritten(file, second)) != second)
        abort();
    return 0;
}
