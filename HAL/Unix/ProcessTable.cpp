#include "ProcessTable.h"

#include "AppHelpers.h"
#include "CDeviceRoots.h"

pid_t FindOwnProcessByExecutable(const std::string& executable)
{
    return FindOwnProcessByExecutable(DeviceRootsSeam::Current().Resolve("/proc"), executable);
}
