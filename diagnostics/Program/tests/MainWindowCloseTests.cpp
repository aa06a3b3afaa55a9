// Closing the main window against the real service: with trace flags other than 1 it asks
// whether to set them back to normal, No leaves the service's flags and Yes sends 1, as a fresh
// client reads them back (also from flags a client set, 0x49); with flags 1 it asks nothing.
// Closing ends the window either way.

#include <QAction>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2.h"
#include "CZBSDK2Diag.h"
#include "MainWindowTestSupport.h"
#include "NetNamespace.h"

namespace diagmainwindowclose {

using diagmainwindowtest::BoxAnswerer;
using diagmainwindowtest::DiagServiceWindowTest;
using diagmainwindowtest::kNamespaceMs;
using diagmainwindowtest::kWaitMs;

// The service's trace flags as a client of its own reads them.
unsigned int ServiceTraceFlags()
{
    CZBSDK2 core(true);
    CZBSDK2Diag diag(&core);
    return diag.ZBSDKGetTraceFlags();
}

// Sets the service's trace flags from a client of its own.
void SetServiceTraceFlags(unsigned int flags)
{
    CZBSDK2 core(true);
    CZBSDK2Diag diag(&core);
    diag.ZBSDKSetTraceFlags(flags);
}

class MainWindowClose : public DiagServiceWindowTest {};

TEST_F(MainWindowClose, AsksToSetTheFlagsBackUnlessTheyAreNormalAndYesSendsOne)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(0x5));
    ASSERT_EQ(ServiceTraceFlags(), 0x5u);
    struct Step {
        const char* name;
        // The service's flags set before the window opens; 0 leaves them.
        unsigned int setFirst;
        unsigned int shownFlags;
        QMessageBox::StandardButton answer;
        size_t boxes;
        unsigned int serviceFlags;
    };
    const Step steps[] = {
        {"flags 5, No", 0, 0x5, QMessageBox::No, 1, 0x5},
        {"flags 5, Yes", 0, 0x5, QMessageBox::Yes, 1, 0x1},
        {"flags 1", 0, 0x1, QMessageBox::Yes, 0, 0x1},
        {"flags 0x49, Yes", 0x49, 0x49, QMessageBox::Yes, 1, 0x1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.setFirst) {
            ASSERT_TRUE(zbtest::Eventually(
                [&] {
                    SetServiceTraceFlags(step.setFirst);
                    return ServiceTraceFlags() == step.setFirst;
                },
                kWaitMs))
                << ServiceTraceFlags();
        }
        CZBDiagnosticsQt& window = MakeWindow();
        window.show();
        ASSERT_TRUE(window.workbench()->isServiceRunning()) << Log();
        EXPECT_EQ(window.workbench()->traceFlag(), step.shownFlags);
        {
            BoxAnswerer answerer(step.answer, step.boxes ? "close-flags-question" : "");
            EXPECT_TRUE(window.close());
            ASSERT_EQ(answerer.Boxes().size(), step.boxes);
            if (step.boxes) {
                const BoxAnswerer::Box& box = answerer.Boxes().front();
                EXPECT_EQ(box.title, QStringLiteral("ZBDiagnostics"));
                EXPECT_EQ(box.text, QStringLiteral("Would you like all FLAG settings set back to normal?"));
                EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
                EXPECT_EQ(box.icon, QMessageBox::Warning);
            }
        }
        EXPECT_FALSE(window.isVisible());
        m_window.reset();
        EXPECT_TRUE(zbtest::Eventually([&] { return ServiceTraceFlags() == step.serviceFlags; }, kWaitMs))
            << ServiceTraceFlags();
    }
}

}  // namespace diagmainwindowclose
