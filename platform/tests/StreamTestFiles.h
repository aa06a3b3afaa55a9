#pragma once
// Files and outside programs for the stream, XML and base64 tests.

#include <string>

#include "CZentaFilePath.h"
#include "TestSandbox.h"

namespace streamtest {

// A path inside the test sandbox.
std::string Sandboxed(const std::string& name);
inline CZentaFilePath PathOf(const std::string& file)
{
    return CZentaFilePath(CAtlString(file.c_str()));
}

void WriteBytes(const std::string& file, const std::string& bytes);
inline std::string ReadBytes(const std::string& file) { return zbtest::ReadFile(file); }
using zbtest::Exists;

// Runs a command through the shell; its standard output, and its exit code in `status`.
std::string RunCommand(const std::string& command, int& status);

// Python's zlib.decompress of the file; `ok` false when Python refuses the data.
std::string PythonInflate(const std::string& file, bool& ok);
// Python's zlib.compress of the bytes into the file.
void PythonDeflate(const std::string& bytes, const std::string& file);

// Bytes that do not compress (a fixed pseudo-random sequence).
std::string NoiseBytes(size_t count);

// Files of the temporary-file folder whose names end in `suffix`.
int CountTempFiles(const std::string& suffix);

}  // namespace streamtest
