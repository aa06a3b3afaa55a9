#pragma once
// The system test pages in the wizard against the real service: Board1 on a simulated
// protocol-2 controller whose error logs (per unit) answer the error query and whose clears empty
// them, the wizard entered at the page with board 1 selected once the service knows its model.

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "LinkmedicTestSupport.h"
#include "SimulatedTables.h"

namespace live2_system_test_support {

using Bytes = std::vector<uint8_t>;
using zbtest::CSimulatedTables;

// The result view's lines, empty ones left out.
inline QStringList ResultLines(QTextEdit* view)
{
    QStringList lines;
    for (const QString& line : view->toPlainText().split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

class Live2SystemTestBase : public linkmedictest::LinkmedicServiceTest {
protected:
    static constexpr int kNamespaceMs = linkmedictest::kNamespaceMs;
    static constexpr int kWaitMs = linkmedictest::kWaitMs;

    static bool Within(const std::function<bool()>& condition, int timeoutMs = kWaitMs)
    {
        return linkmedictest::Within(condition, timeoutMs);
    }

    // A controller of this device type at any rate, with its capability bytes of page 1.
    static zbtest::Protocol2Profile Controller(uint8_t deviceType, Bytes capabilities = {0x00, 0x00})
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(deviceType);
        profile.capabilities[1] = capabilities;
        return profile;
    }

    // The service with Board1 on the controller, its error logs answering; the wizard made once
    // the service reports the model it derives from the controller (or, with `give`, the model
    // given to a controller of a type the service has no model for).
    void StartBoard(const zbtest::Protocol2Profile& profile, unsigned char model, bool give = false)
    {
        m_tables->SetClearEmptiesLog();
        linkmedictest::SimulatedBoard board;
        board.profile = profile;
        if (give)
            board.model = model;
        ASSERT_NO_FATAL_FAILURE(StartService({board}));
        m_tables->Install(*m_simulators.front());
        ASSERT_TRUE(Within([&] { return Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1) == model; }))
            << "model " << int(Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(1)) << "\n" << Log();
    }

    // The wizard's page of that id.
    template <class Page>
    Page* PageAt(int id)
    {
        return qobject_cast<Page*>(Wizard().page(id));
    }
    // The wizard shown at page `id` with board 1 selected.
    void Show(int id)
    {
        EnterPage(id, [](CBoardHelper& helper) { helper.m_selectedBoardNumber = 1; });
        Wizard().resize(760, 560);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Wizard()));
    }

    static QStringList Lines(QTextEdit* view) { return ResultLines(view); }

    // The commands with this id the controller heard (from entry `from` of its log on), each
    // with its payload.
    std::vector<Bytes> Heard(uint8_t command, size_t from = 0) const
    {
        std::vector<Bytes> heard;
        const std::vector<zbtest::LoggedFrame> entries = m_simulators.front()->Log().Entries();
        for (size_t i = from; i < entries.size(); ++i)
            if (entries[i].IsFrom(command))
                heard.push_back(entries[i].payload);
        return heard;
    }
    size_t LogSize() const { return m_simulators.front()->Log().Entries().size(); }

    std::shared_ptr<CSimulatedTables> m_tables = std::make_shared<CSimulatedTables>();
};

}  // namespace live2_system_test_support
