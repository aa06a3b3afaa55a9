#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <vector>

#include "CAtlList.h"

namespace
{

template <typename E>
class ProbeList : public CAtlList<E>
{
public:
    using CAtlList<E>::CAtlList;
    POSITION Head() const { return this->m_head; }
    POSITION Tail() const { return this->m_tail; }
    unsigned Blocks() const { return this->m_nodes.GetBlockCount(); }

    // The elements head to tail, checked against the backward links.
    std::vector<E> Elements() const
    {
        std::vector<E> forward;
        for (auto* node = this->m_head; node != nullptr; node = node->m_next)
            forward.push_back(node->m_element);
        std::vector<E> backward;
        for (auto* node = this->m_tail; node != nullptr; node = node->m_prev)
            backward.insert(backward.begin(), node->m_element);
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(forward.size(), this->GetCount());
        return forward;
    }
};

typedef ProbeList<int> IntList;

TEST(CAtlListLinks, InsertionsLinkBothDirections)
{
    struct LinkCase
    {
        const char* name;
        std::function<void(IntList&)> build;
        std::vector<int> expected;
    };
    const LinkCase cases[] = {
        {"tail only", [](IntList& l) { l.AddToTail(1); l.AddToTail(2); l.AddToTail(3); }, {1, 2, 3}},
        {"head only", [](IntList& l) { l.AddToHead(1); l.AddToHead(2); l.AddToHead(3); }, {3, 2, 1}},
        {"before a null position", [](IntList& l) { l.AddToTail(1); l.InsertBefore(nullptr, 2); }, {2, 1}},
        {"before the head", [](IntList& l) { l.InsertBefore(l.AddToTail(1), 2); }, {2, 1}},
        {"before the tail",
         [](IntList& l) {
             l.AddToTail(1);
             l.InsertBefore(l.AddToTail(3), 2);
         },
         {1, 2, 3}},
        {"mixed",
         [](IntList& l) {
             const POSITION five = l.AddToTail(5);
             l.AddToHead(1);
             l.InsertBefore(five, 4);
             l.AddToTail(6);
         },
         {1, 4, 5, 6}},
    };
    for (const LinkCase& test : cases) {
        IntList list;
        test.build(list);
        EXPECT_EQ(list.Elements(), test.expected) << test.name;
    }
}

TEST(CAtlListLinks, FirstInsertBeforeMakesHeadAndTail)
{
    IntList list;
    const POSITION only = list.InsertBefore(nullptr, 7);
    EXPECT_EQ(list.Head(), only);
    EXPECT_EQ(list.Tail(), only);
    const POSITION head = list.InsertBefore(only, 6);
    EXPECT_EQ(list.Head(), head);
    EXPECT_EQ(list.Tail(), only);
}

TEST(CAtlListWalk, PositionsRunFromTheHeadToNull)
{
    CAtlList<int> list;
    for (int value : {1, 2, 3})
        list.AddToTail(value);
    std::vector<int> walked;
    for (POSITION position = list.GetFirstPosition(); position != nullptr;)
        walked.push_back(list.GetNext(position));
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 3}));
    list.GetAt(list.GetFirstPosition()) = 9;
    EXPECT_EQ(list.GetAt(list.GetFirstPosition()), 9);
    EXPECT_EQ(CAtlList<int>().GetFirstPosition(), nullptr);
}

TEST(CAtlListNodes, RemoveAllReleasesEveryBlock)
{
    IntList list;
    for (int value = 0; value < 25; ++value)
        list.AddToTail(value);
    EXPECT_EQ(list.Blocks(), 3u);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
    EXPECT_EQ(list.Blocks(), 0u);
    list.AddToHead(1);
    EXPECT_EQ(list.Elements(), std::vector<int>{1});
}

TEST(CAtlListNodes, ElementsAreReleasedByRemoveAllAndTheDestructor)
{
    const auto element = boost::make_shared<int>(1);
    {
        CAtlList<boost::shared_ptr<int>> list;
        for (int i = 0; i < 12; ++i)
            list.AddToTail(element);
        EXPECT_EQ(element.use_count(), 13);
        list.RemoveAll();
        EXPECT_EQ(element.use_count(), 1);
        list.AddToHead(element);
        list.AddToHead(list.GetAt(list.GetFirstPosition()));
        EXPECT_EQ(element.use_count(), 3);
    }
    EXPECT_EQ(element.use_count(), 1);
}

TEST(CAtlListNodes, InsertionsThrowWhenNoBlockCanBeAllocated)
{
    IntList list(0x40000000); // a block beyond 4 GiB fails as an allocation failure does
    EXPECT_THROW(list.AddToTail(1), std::bad_alloc);
    EXPECT_THROW(list.AddToHead(1), std::bad_alloc);
    EXPECT_THROW(list.InsertBefore(nullptr, 1), std::bad_alloc);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
}

} // namespace
