// Main of every test program: the whole run happens inside a fresh sandbox folder.
#include <gmock/gmock.h>

#include "TestSandbox.h"

int main(int argc, char** argv)
{
    zbtest::TestSandbox sandbox;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
