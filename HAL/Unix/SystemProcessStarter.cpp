#include <spawn.h>
#include <unistd.h>

#include "IProcessStarter.h"

namespace {

class CSystemProcessStarter : public IProcessStarter {
public:
    pid_t Start(const std::string& program, const std::vector<std::string>& arguments) override
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        return pid;
    }
};

}  // namespace

IProcessStarter& SystemProcessStarter()
{
    static CSystemProcessStarter starter;
    return starter;
}
