#include <gtest/gtest.h>

#include "CComPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace {

const _GUID IID_IThing = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
const _GUID IID_IOther = {0x44444444, 0x5555, 0x6666, {8, 7, 6, 5, 4, 3, 2, 1}};
const _GUID IID_IMissing = {0x77777777, 0, 0, {0, 0, 0, 0, 0, 0, 0, 9}};

class IThing : public IUnknown
{
};

class IOther : public IUnknown
{
};

// A counted object with two faces; its IUnknown face is its IThing face. It is never deleted,
// so that tests can read its count, and it logs every AddRef and Release.
class CountingObject : public IThing, public IOther
{
public:
    explicit CountingObject(std::string name = "object", std::vector<std::string>* log = nullptr)
        : name_(std::move(name)), log_(log)
    {
    }

    HRESULT QueryInterface(const _GUID& iid, void** out) override
    {
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IThing))
            *out = static_cast<IThing*>(this);
        else if (IsEqualGUID(iid, IID_IOther))
            *out = static_cast<IOther*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override
    {
        Note("AddRef");
        return ++count;
    }
    ULONG Release() override
    {
        Note("Release");
        if (onRelease)
            onRelease();
        return --count;
    }

    ULONG count = 0;
    std::function<void()> onRelease;

private:
    void Note(const char* what)
    {
        if (log_)
            log_->push_back(name_ + "." + what);
    }

    std::string name_;
    std::vector<std::string>* log_;
};

using ThingPtr = CComPtr<IThing>;
using OtherQIPtr = CComQIPtr<IOther, &IID_IOther>;
using MissingQIPtr = CComQIPtr<IThing, &IID_IMissing>;

} // namespace

TEST(ComPtr, HoldsExactlyOneReferenceForItsLifetime)
{
    CountingObject object;
    {
        ThingPtr a(&object);
        EXPECT_EQ(object.count, 1u);
        ThingPtr b(a);
        EXPECT_EQ(object.count, 2u);
        EXPECT_EQ(static_cast<IThing*>(b), static_cast<IThing*>(&object));
    }
    EXPECT_EQ(object.count, 0u);

    ThingPtr empty;
    EXPECT_TRUE(!empty);
    EXPECT_TRUE(empty == nullptr);
}

TEST(ComPtr, SelfAssignmentKeepsTheCount)
{
    CountingObject object;
    ThingPtr a(&object);
    ThingPtr& alias = a;
    a = alias;
    EXPECT_EQ(object.count, 1u);
    a = static_cast<IThing*>(&object);
    EXPECT_EQ(object.count, 1u);
    EXPECT_TRUE(a == &object);
}

TEST(ComPtr, AssignmentAddsTheNewReferenceBeforeReleasingTheOld)
{
    std::vector<std::string> log;
    CountingObject first("first", &log);
    CountingObject second("second", &log);
    ThingPtr a(&first);
    ThingPtr b(&second);
    log.clear();

    a = b;
    EXPECT_EQ(log, (std::vector<std::string>{"second.AddRef", "first.Release"}));
    EXPECT_EQ(first.count, 0u);
    EXPECT_EQ(second.count, 2u);

    a = nullptr;
    EXPECT_TRUE(!a);
    EXPECT_EQ(second.count, 1u);
}

TEST(ComPtr, AssignmentFromIUnknownStoresThePointerWithoutQuery)
{
    CountingObject object;
    CComPtr<IOther> other;
    other = static_cast<IOther*>(&object);
    EXPECT_EQ(static_cast<IOther*>(other), static_cast<IOther*>(&object));
    EXPECT_EQ(object.count, 1u);
}

TEST(ComPtr, ReleaseEmptiesTheHolderBeforeTheObjectRuns)
{
    CountingObject object;
    ThingPtr holder(&object);
    IThing* seenDuringRelease = &object;
    object.onRelease = [&] { seenDuringRelease = holder.p; };

    holder.Release();
    EXPECT_EQ(seenDuringRelease, nullptr);
    EXPECT_EQ(object.count, 0u);
    holder.Release(); // an empty holder releases nothing
    EXPECT_EQ(object.count, 0u);
}

TEST(ComPtr, AttachAndDetachMoveOwnershipWithoutCounting)
{
    CountingObject held;
    CountingObject taken;
    taken.AddRef(); // the reference Attach takes over
    {
        ThingPtr holder(&held);
        holder.Attach(&taken);
        EXPECT_EQ(held.count, 0u);
        EXPECT_EQ(taken.count, 1u);
        EXPECT_TRUE(holder == &taken);

        IThing* raw = holder.Detach();
        EXPECT_EQ(raw, static_cast<IThing*>(&taken));
        EXPECT_TRUE(!holder);
    }
    EXPECT_EQ(taken.count, 1u); // the detached reference is the caller's
}

TEST(ComPtr, CopyToHandsOutANewReference)
{
    CountingObject object;
    ThingPtr holder(&object);
    IThing* out = nullptr;
    EXPECT_EQ(holder.CopyTo(&out), S_OK);
    EXPECT_EQ(out, static_cast<IThing*>(&object));
    EXPECT_EQ(object.count, 2u);
    EXPECT_EQ(holder.CopyTo(nullptr), E_POINTER);
    EXPECT_EQ(object.count, 2u);

    ThingPtr empty;
    EXPECT_EQ(empty.CopyTo(&out), S_OK);
    EXPECT_EQ(out, nullptr);
}

TEST(ComPtr, AddressOfServesAsOutParameter)
{
    CountingObject object;
    ThingPtr holder;
    void* answer = nullptr;
    object.QueryInterface(IID_IThing, &answer);
    *&holder = static_cast<IThing*>(answer);
    EXPECT_TRUE(holder == &object);
    EXPECT_EQ(object.count, 1u);
}

TEST(ComPtr, ComparisonsUseTheHeldAddress)
{
    CountingObject objects[2];
    IThing* low = &objects[0];
    IThing* high = &objects[1];
    ThingPtr holder(low);
    EXPECT_TRUE(holder < high);
    EXPECT_FALSE(holder < low);
    EXPECT_TRUE(holder == low);
    EXPECT_FALSE(holder == high);
    EXPECT_FALSE(!holder);
}

TEST(ComPtr, IsEqualObjectComparesIdentities)
{
    CountingObject object;
    CountingObject another;
    ThingPtr empty;
    ThingPtr holder(&object);

    EXPECT_TRUE(empty.IsEqualObject(nullptr));
    EXPECT_FALSE(empty.IsEqualObject(static_cast<IThing*>(&object)));
    EXPECT_FALSE(holder.IsEqualObject(nullptr));
    // Another face of the same object has another address but the same identity.
    EXPECT_TRUE(holder.IsEqualObject(static_cast<IOther*>(&object)));
    EXPECT_FALSE(holder.IsEqualObject(static_cast<IThing*>(&another)));
    EXPECT_EQ(object.count, 1u);
    EXPECT_EQ(another.count, 0u);
}

TEST(ComQIPtr, AssignmentKeepsTheQueriedInterface)
{
    CountingObject object;
    OtherQIPtr other;
    other = static_cast<IThing*>(&object);
    EXPECT_EQ(static_cast<IOther*>(other), static_cast<IOther*>(&object));
    EXPECT_EQ(object.count, 1u);

    OtherQIPtr constructed(static_cast<IThing*>(&object));
    EXPECT_EQ(static_cast<IOther*>(constructed), static_cast<IOther*>(&object));
    EXPECT_EQ(object.count, 2u);
}

TEST(ComQIPtr, ObjectWithoutTheInterfaceLeavesItEmptyAndBalanced)
{
    CountingObject previous;
    CountingObject lacking;
    MissingQIPtr holder;
    holder.Attach(&previous);
    previous.AddRef();

    holder = static_cast<IThing*>(&lacking);
    EXPECT_TRUE(!holder);
    EXPECT_EQ(lacking.count, 0u);
    EXPECT_EQ(previous.count, 0u);
}

TEST(ComQIPtr, AssignmentThroughTheBaseClassStillQueries)
{
    CountingObject object;
    OtherQIPtr other;
    CComPtr<IOther>& base = other;
    base = static_cast<IThing*>(&object);
    EXPECT_EQ(static_cast<IOther*>(other), static_cast<IOther*>(&object));
    EXPECT_EQ(object.count, 1u);
}

TEST(ComQIPtr, CopiesAndNullReleaseCorrectly)
{
    CountingObject object;
    OtherQIPtr a(static_cast<IThing*>(&object));
    {
        OtherQIPtr b(a);
        OtherQIPtr c;
        c = b;
        EXPECT_EQ(object.count, 3u);
    }
    EXPECT_EQ(object.count, 1u);
    a = nullptr;
    EXPECT_TRUE(!a);
    EXPECT_EQ(object.count, 0u);
}
