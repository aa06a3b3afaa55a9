#include <QSignalSpy>

#include "CPage.h"
#include "CSettingsPage.h"
#include "QtMessageCheck.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace {

class SignalWiringTest : public WidgetTest {};

TEST_F(SignalWiringTest, ConnectsBySignatureTextAsWrittenOrNormalised)
{
    CSettingsPage tab;
    CSettingsPage relay;
    // A tab's signals passed on as the relay's own, spelt with and without spaces.
    ASSERT_TRUE(zbsettings::Wire(&tab, "2ControlSelected( UINT, UINT )", &relay, "2ControlSelected(UINT,UINT)"));
    ASSERT_TRUE(zbsettings::Wire(&tab, SIGNAL(SettingsChanged()), &relay, SIGNAL(SettingsChanged())));
    QSignalSpy selected(&relay, SIGNAL(ControlSelected(UINT, UINT)));
    QSignalSpy changed(&relay, SIGNAL(SettingsChanged(bool)));
    Q_EMIT tab.ControlSelected(13, 2);
    Q_EMIT tab.SettingsChanged(true);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<UINT>(), 13u);
    EXPECT_EQ(selected.at(0).at(1).value<UINT>(), 2u);
    ASSERT_EQ(changed.count(), 1) << "the argument-less form relays only argument-less emissions";
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_F(SignalWiringTest, FailedConnectionsAreReported)
{
    CPage page;
    CSettingsPage tab;
    struct Case {
        const char* signal;
        const char* method;
    } cases[] = {
        {"2Missing()", "2CloseApplication()"},
        {"2CloseApplication()", "1Missing()"},
        {"2SettingsChanged(bool)", "2ControlSelected(UINT,UINT)"},  // arguments do not fit
    };
    // Qt's own warning comes first, then the one naming both ends.
    zbtest::ExpectQtWarnings qt({"QObject::connect: "});
    zbtest::ExpectQtWarnings reported({"settings: cannot connect "});
    for (const Case& c : cases)
        EXPECT_FALSE(zbsettings::Wire(&page, c.signal, &tab, c.method)) << c.signal << " -> " << c.method;
    EXPECT_FALSE(zbsettings::Wire(nullptr, "2CloseApplication()", &tab, "2SettingsChanged()"));
    EXPECT_EQ(4u, reported.Seen());
}

}  // namespace
