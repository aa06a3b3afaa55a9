// Every case meets an empty settings store, in a plain run of all cases in one process as much as
// in a process of its own: what one case stores is gone when it ends.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "TestSandbox.h"

namespace fresh_settings_store {

class EmptyStoreAfterEachCase : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const char* root = std::getenv(zbtest::kSettingsRootVariable);
        if (!root || !*root || !zbtest::TestSandbox::Current())
            return;
        zbtest::RemoveTree(root);
        ::mkdir(root, 0700);
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyStoreAfterEachCase);
    return true;
}();

}  // namespace fresh_settings_store
