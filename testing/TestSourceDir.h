#pragma once
// The folder of the running test program's sources ("<module>/tests"), where its data files and
// helper scripts lie. The build defines it once per test program, in a file of its own: as a
// compiler definition the absolute path would reach every object's flags, and the compiler
// cache could not serve a clone in another folder.

namespace zbtest {

const char* TestSourceDir();

}  // namespace zbtest

#define ZB_TEST_SOURCE_DIR (::zbtest::TestSourceDir())
