#include "SandboxLocale.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "RunProgram.h"
#include "TestSandbox.h"

extern char** environ;

namespace zbtest {
namespace {

constexpr int kLocaledefTimeoutMs = 60000;

}  // namespace

std::string BuildSandboxLocale(const std::string& name, const std::string& category)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return "locale name '" + name + "' is not language_TERRITORY.charmap";
    const std::string folder = SandboxPath("locale");
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create " + folder;
    const std::string source = SandboxPath("locale-" + name + "-" + category);
    std::ofstream(source) << category << "\ncopy \"" << name.substr(0, dot) << "\"\nEND " << category << "\n";
    const std::string log = source + ".log";
    // -c: the categories left out are only warned about (exit status 1).
    const int status = RunProgram({"localedef", "-c", "-i", source, "-f", name.substr(dot + 1), folder + "/" + name},
                                  environ, kLocaledefTimeoutMs, log);
    struct stat built;
    if (status < 0 || status > 1 || stat((folder + "/" + name + "/" + category).c_str(), &built) != 0)
        return "localedef could not build " + name + " (is the package 'locales' installed?): " + ReadFile(log);
    setenv("LOCPATH", folder.c_str(), 1);
    return std::string();
}

}  // namespace zbtest
