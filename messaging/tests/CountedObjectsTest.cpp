#include <gtest/gtest.h>

#include "CSmartPointer.h"
#include "ObjectIntf.h"

namespace {

class Counted : public virtual ObjectIntf {
public:
    explicit Counted(int* deletions) : m_deletions(deletions) {}
    ~Counted() override { ++*m_deletions; }

private:
    int* m_deletions;
};

}  // namespace

TEST(CSmartPointer, TheLastHolderDeletesTheObjectOnce)
{
    int deletions = 0;
    {
        CSmartPointer<Counted> first(new Counted(&deletions));
        {
            CSmartPointer<Counted> second(first);
            CSmartPointer<Counted> third;
            third = second;
            third = *&third;  // its own object: nothing changes
            third = static_cast<Counted*>(third);
        }
        EXPECT_EQ(deletions, 0);
        CSmartPointer<Counted> moved(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(CSmartPointer, AssignmentReleasesTheOldObject)
{
    int oldDeleted = 0, newDeleted = 0;
    CSmartPointer<Counted> held(new Counted(&oldDeleted));
    held = new Counted(&newDeleted);
    EXPECT_EQ(oldDeleted, 1);
    held = nullptr;
    EXPECT_EQ(newDeleted, 1);
}

TEST(ObjectIntf, ReleasingAnUnheldObjectDeletesIt)
{
    int deletions = 0;
    (new Counted(&deletions))->ReleaseReference();
    EXPECT_EQ(deletions, 1);
}

TEST(ObjectModel, LockLivesFromFirstStartupToLastShutdown)
{
    ObjectModelStartup();
    ObjectModelStartup();
    ObjectModelShutdown();
    EXPECT_NE(pCSObjectModel_G, nullptr);
    ObjectModelShutdown();
    EXPECT_EQ(pCSObjectModel_G, nullptr);
    ObjectModelShutdown();
    EXPECT_EQ(iObjectModelRefCnt_G, 0);
}
