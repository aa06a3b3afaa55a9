#pragma once
// The narrow door through which the device layer starts outside programs.

#include <sys/types.h>

#include <string>
#include <vector>

#include "CHalSeam.h"

class IProcessStarter {
public:
    virtual ~IProcessStarter() = default;

    // Starts `program` with `arguments` (argv[0] first) as a child process in the background,
    // without a shell, with the standard streams and environment of the caller. The child's id,
    // or -1 when it cannot be started. The caller reaps the child.
    virtual pid_t Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// posix_spawn.
IProcessStarter& SystemProcessStarter();

typedef CHalSeam<IProcessStarter, &SystemProcessStarter> ProcessStarterSeam;
