// The service broker: registration by the identifiers a component lists, replacement, the null
// identifier and the process-wide instance.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "CServiceBroker.h"

namespace {

const wchar_t* const kPen = L"{BF45BED1-ADE1-453a-9A15-2C44028909CE}";
const wchar_t* const kInk = L"{0A1B2C3D-0000-4000-8000-000000000001}";

// A component serving the given identifiers; it may claim to have filled more entries than it did.
class FakeComponent : public IGenericBase {
public:
    explicit FakeComponent(std::vector<const wchar_t*> identifiers, int claimedExtra = 0)
        : m_identifiers(std::move(identifiers)), m_claimedExtra(claimedExtra)
    {
    }

    void GetInterfaceList(int& count, GenericInterfaceEntry* entries) override
    {
        int filled = 0;
        for (; filled < count && filled < static_cast<int>(m_identifiers.size()); ++filled) {
            entries[filled].identifier = m_identifiers[filled];
            entries[filled].text = L"fake";
        }
        count = filled + m_claimedExtra;
    }
    int GetInterfaceCount() override { return static_cast<int>(m_identifiers.size()); }
    void* GetInterface(const CAtlString& identifier) override
    {
        for (const wchar_t* served : m_identifiers)
            if (identifier.Compare(served) == 0)
                return this;
        return nullptr;
    }

private:
    std::vector<const wchar_t*> m_identifiers;
    int m_claimedExtra;
};

TEST(ServiceBroker, FindsNothingBeforeRegistration)
{
    CServiceBroker broker;
    EXPECT_EQ(broker.getComponent(kPen), nullptr);
    EXPECT_EQ(broker.getComponent(kNullComponentIdentifier), nullptr);
}

TEST(ServiceBroker, FindsAComponentUnderEachIdentifierItLists)
{
    CServiceBroker broker;
    FakeComponent component({kPen, kInk});
    EXPECT_EQ(broker.registerComponent(&component), 0);
    EXPECT_EQ(broker.getComponent(kPen), &component);
    EXPECT_EQ(broker.getComponent(kInk), &component);
    EXPECT_EQ(broker.getComponent(L"{bf45bed1-ade1-453a-9a15-2c44028909ce}"), nullptr) << "case-sensitive";
}

TEST(ServiceBroker, ALaterComponentReplacesAnEarlierOneForASharedIdentifier)
{
    CServiceBroker broker;
    FakeComponent first({kPen, kInk});
    FakeComponent second({kInk});
    broker.registerComponent(&first);
    broker.registerComponent(&second);
    EXPECT_EQ(broker.getComponent(kInk), &second);
    EXPECT_EQ(broker.getComponent(kPen), &first);
}

TEST(ServiceBroker, NeverRegistersTheNullIdentifier)
{
    CServiceBroker broker;
    FakeComponent component({kNullComponentIdentifier});
    EXPECT_EQ(broker.registerComponent(&component), 0);
    EXPECT_EQ(broker.getComponent(kNullComponentIdentifier), nullptr);
}

TEST(ServiceBroker, UsesNoMoreEntriesThanTheComponentAnnounced)
{
    CServiceBroker broker;
    FakeComponent component({kPen}, 5);
    EXPECT_EQ(broker.registerComponent(&component), 0);
    EXPECT_EQ(broker.getComponent(kPen), &component);
    EXPECT_EQ(broker.getComponent(L""), nullptr);
    EXPECT_EQ(broker.registerComponent(nullptr), 0);
}

TEST(ServiceBroker, TheProcessWideBrokerIsMadeOnce)
{
    std::vector<IServiceBroker*> seen(8);
    std::vector<std::thread> threads;
    for (IServiceBroker*& slot : seen)
        threads.emplace_back([&slot] { slot = ServiceBroker::GetInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::set<IServiceBroker*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(seen.front(), CServiceManager::getInstance());
}

}  // namespace
