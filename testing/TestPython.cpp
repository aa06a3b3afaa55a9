#include "TestPython.h"

namespace zbtest {

const char* Python3()
{
    return ZB_PYTHON3;
}

}  // namespace zbtest
