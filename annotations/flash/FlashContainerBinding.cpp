#include "FlashContainerBinding.h"

#include "CFakeFlashContainer.h"
#include "CNSPluginHostFlashContainer.h"

namespace {

FlashContainerMaker& InstalledMaker()
{
    static FlashContainerMaker maker;
    return maker;
}

}  // namespace

IFlashInterface* MakeInertFlashContainer(IFlashAnnotation* annotation, bool& playerMissing)
{
    playerMissing = true;
    return new CFakeFlashContainer(annotation);
}

IFlashInterface* CreateFlashCtrl(IFlashAnnotation* annotation, bool& playerMissing)
{
    playerMissing = true;
    if (!annotation)
        return nullptr;
    const FlashContainerMaker& maker = InstalledMaker();
    if (maker)
        return maker(annotation, playerMissing);
    return MakePluginHostFlashContainer(annotation, playerMissing);
}

FlashContainerMaker SetFlashContainerMaker(FlashContainerMaker maker)
{
    FlashContainerMaker previous = InstalledMaker();
    InstalledMaker() = std::move(maker);
    return previous;
}

bool IsFlashInstalled()
{
    return false;
}
