#pragma once
// The host's side of the properties tab: it hears every edit and answers the tab's questions.
#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "SDBrush.h"

class CAnnProp;
class CPropertiesTab;
class SDBrushConfigure;

class IPropertiesChangeNotifier {
public:
    virtual ~IPropertiesChangeNotifier() = default;
    virtual void OnPropertyChanged(const CAnnProp& property, bool fromUser,
                                   boost::shared_ptr<CPropertiesTab> tab) = 0;
    virtual void OnRunRubyScript(const char* script) = 0;
    virtual void GetAvailableAnimations(CAtlArray<CAtlString>& animations) = 0;
    virtual void GetAvailableOptionsForAnimation(CAtlString animation, CAtlArray<CAtlString>& options) = 0;
    virtual CAnnProp* PropertyForAnimation(CAtlString animation) = 0;
    virtual CAnnProp* PropertyForOption(CAtlString animation, CAtlString option) = 0;
    virtual void OnSaveToolSettings() = 0;
    // Lets the host change the fill (an image for the texture kind); true when it did.
    virtual bool OnQueryBrush(eSDBrushType, SDBrushConfigure&) { return true; }
    virtual void SetPropertiesTab(boost::shared_ptr<CPropertiesTab>& tab) = 0;
};
