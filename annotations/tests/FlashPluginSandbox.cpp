// Every annotation test looks for the player plug-in only inside its own sandbox, never in the
// machine's system folders (the home folder is the sandbox's already), so that an installed
// player changes no result. Tests of the host move the folders again as they need.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "FlashPluginLocations.h"
#include "TestSandbox.h"

namespace {

class NoSystemFlashPlugins : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString root = QString::fromStdString(zbtest::SandboxPath("no-system-plugins"));
        QDir().mkpath(root);
        FlashPluginLocations::SetSystemRoot(root);
    }
};

const ::testing::Environment* const kNoSystemFlashPlugins =
    ::testing::AddGlobalTestEnvironment(new NoSystemFlashPlugins);

}  // namespace
