#pragma once
// Files for fuzz targets whose readers take a path: a private folder made once per process and
// removed when it ends, and the input written whole as one of its files.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzfiles {

// A new folder of this user only ("/tmp/<prefix>.XXXXXX"), the same for every call of the process.
const std::string& PrivateFolder(const char* prefix);

// Replaces the file's contents by the bytes; aborts when it cannot.
void WriteWhole(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzzfiles
