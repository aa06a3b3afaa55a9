#pragma once
// Which player container an annotation gets. One replaceable maker builds it: by default the
// plug-in host container when the player plug-in loads, else the inert container; tests install
// a recording one.
#include <functional>

#include "IFlashInterface.h"

class IFlashAnnotation;

// The oldest player version that plays the content.
constexpr int kRequiredFlashPlayerVersion = 9;

// Makes a container for a non-null annotation and sets playerMissing.
using FlashContainerMaker = std::function<IFlashInterface*(IFlashAnnotation* annotation, bool& playerMissing)>;

// The container for annotation, owned by the caller; null for a null annotation.
// playerMissing is true unless the container has a player of version 9 or later.
IFlashInterface* CreateFlashCtrl(IFlashAnnotation* annotation, bool& playerMissing);

// Installs the maker (an empty function restores the default, MakePluginHostFlashContainer) and
// answers the previous one.
// GUI thread only.
FlashContainerMaker SetFlashContainerMaker(FlashContainerMaker maker);

// The inert container, player missing.
IFlashInterface* MakeInertFlashContainer(IFlashAnnotation* annotation, bool& playerMissing);

// No player is known to the process.
bool IsFlashInstalled();
