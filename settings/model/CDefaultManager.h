#pragma once
// A board's factory settings, group by group, from its family, model number and mode. Every
// record but the USB-and-video one carries its changed mark, so applying it marks the group.

#include <boost/shared_ptr.hpp>

#include "SettingsGroups.h"

class CBoardIconStrip;
class CZentaBoard;
class IAnnotation4Base;
template <class T>
class CComPtr;

class CDefaultManager {
public:
    virtual ~CDefaultManager();

    tag_ORIENT_SETTINGS getDefaultOrientSettings(boost::shared_ptr<CZentaBoard> board);
    tag_MOUSE_SETTINGS getDefaultMouseSettings(boost::shared_ptr<CZentaBoard> board);
    tag_VIDEO_OUTPUT_SETTINGS getDefaultOutputSettings(boost::shared_ptr<CZentaBoard> board);
    tag_ADVANCED_SETTINGS getDefaultAdvancedSettings(boost::shared_ptr<CZentaBoard> board);
    // The board must be given.
    tag_PEN_AND_BUTTON_SETTINGS getDefaultPenAndButtonSettings(boost::shared_ptr<CZentaBoard> board);
    tag_USB_AND_VIDEO_MAPPING_SETTINGS getDefaultUsbAndVideoSettings(boost::shared_ptr<CZentaBoard> board);
    tag_PROXIMITY_SETTINGS getDefaultProximitySettings(boost::shared_ptr<CZentaBoard> board);
    // Appends the four factory pens, black, blue, red and green.
    void getDefaultPenAnnotations(boost::shared_ptr<CAnnotationArray> pens);
    bool getPenPropertyDefaults(CComPtr<IAnnotation4Base> pen, ZB_BOARD_PEN slot);
    void SetDefaultIconStripTools(boost::shared_ptr<CBoardIconStrip> strip);
};
