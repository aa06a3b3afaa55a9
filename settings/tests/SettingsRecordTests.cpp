#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CIconStripTool.h"
#include "CSettings.h"
#include "IAnnotation4Base.h"

#include <gtest/gtest.h>

namespace {

CComPtr<IAnnotation4Base> Pen(unsigned long colour, long width, long transparency, eSDLineCap cap,
                              eSDDashStyle dash)
{
    CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
    pen->PutProperty(CColorProp(0, colour));
    pen->PutProperty(CLongProp(2, width));
    pen->PutProperty(CLongProp(3, transparency));
    pen->PutProperty(CLineCapProp(19, cap));
    pen->PutProperty(CLineCapProp(20, cap));
    pen->PutProperty(CDashStyleProp(21, dash));
    return pen;
}

// What a pen gives for the property, read through the property's own class.
template <class Property>
long Value(const CComPtr<IAnnotation4Base>& pen, Property property)
{
    EXPECT_EQ(S_OK, pen->GetProperty(&property));
    return static_cast<long>(property.m_value);
}

class SettingsRecord : public ::testing::Test {
protected:
    void TearDown() override { CSettings::m_bCalligraphicInkDefault = false; }
};

}  // namespace

TEST_F(SettingsRecord, NewRecordHoldsTheInitialValues)
{
    CSettings record;
    const tag_HARDWARE_SETTINGS hardware = record.getHardwareSettings();
    EXPECT_EQ(32, hardware.ModelNumber);
    EXPECT_TRUE(hardware.IsProjected);
    EXPECT_EQ(-1, hardware.BatteryStatus);
    EXPECT_EQ(ZB_CONNECTION_NONE, hardware.ConnectionType);
    const tag_PEN_AND_BUTTON_SETTINGS pens = record.getPenAndButtonSettings();
    const int slate[] = {pens.SlateLeftButton,     pens.SlateMiddleButton,    pens.SlateRightButton,
                         pens.SlateTopPenButton,   pens.SlateBottomPenButton, pens.SlateTailPenButton};
    EXPECT_EQ((std::vector<int>{3, 10, 2, 5, 14, 13}), std::vector<int>(std::begin(slate), std::end(slate)));
    for (int status : pens.FulcraPenBatteryStatus)
        EXPECT_EQ(-2, status);
    ASSERT_TRUE(pens.PenArray);
    EXPECT_EQ(0u, pens.PenArray->GetCount());
    ASSERT_TRUE(record.getIconStripSettings().IconStripsList);
    EXPECT_EQ(0u, record.getIconStripSettings().IconStripsList->GetCount());
    const tag_USB_AND_VIDEO_MAPPING_SETTINGS usb = record.getUsbPortSettings();
    EXPECT_EQ((std::vector<int>{0, 1, 3}), (std::vector<int>{usb.VideoInput[0], usb.VideoInput[1], usb.VideoInput[2]}));
    EXPECT_EQ(10, record.getProximitySettings().ReEnableTimeOut);
    EXPECT_TRUE(record.getProximitySettings().IsOn);
    EXPECT_EQ(0xFFFFFFu, record.getIconStripSettings().UnderlayCentreColour);
    EXPECT_EQ(120, record.getControllerSettings().DelayTime);
    EXPECT_TRUE(record.getOrientSettings().DisplayRect.IsRectNull());
    const bool marks[] = {record.hardwareChanged(),          record.orientChanged(),
                          record.mouseChanged(),             record.videoOutputChanged(),
                          record.advancedSettingsChanged(),  record.penAndButtonSettingsChanged(),
                          record.controllerSettingsChanged(), record.iconStripSettingsChanged(),
                          record.usbPortChanged(),           record.getProximitySettings().Changed};
    for (bool mark : marks)
        EXPECT_FALSE(mark);
}

TEST_F(SettingsRecord, ProximityTimeOutIsClampedOnlyByItsSetter)
{
    const struct {
        unsigned char given;
        int stored;
    } cases[] = {{250, 240}, {240, 240}, {241, 240}, {0, 0}, {17, 17}};
    for (const auto& c : cases) {
        CSettings record;
        record.setProximityReEnableTimeOut(c.given);
        EXPECT_EQ(c.stored, record.getProximitySettings().ReEnableTimeOut) << int(c.given);
    }
    CSettings record;
    tag_PROXIMITY_SETTINGS group = record.getProximitySettings();
    group.ReEnableTimeOut = 250;
    group.Changed = true;
    record.setProximitySettings(group);
    EXPECT_EQ(250, record.getProximitySettings().ReEnableTimeOut);
    EXPECT_TRUE(record.getProximitySettings().Changed);
}

TEST_F(SettingsRecord, IndexedSettersIgnoreIndicesOutOfBounds)
{
    CSettings record;
    for (int port : {-1, 3})
        record.setUsbPort(USB_PORT(port), _ZBSDK_VIDEO_PORT_TYPE(5));
    for (int pen : {-1, 4})
        record.setFulcraPenBatteryStatus(pen, 77);
    const tag_USB_AND_VIDEO_MAPPING_SETTINGS usb = record.getUsbPortSettings();
    EXPECT_EQ((std::vector<int>{0, 1, 3}), (std::vector<int>{usb.VideoInput[0], usb.VideoInput[1], usb.VideoInput[2]}));
    for (int status : record.getPenAndButtonSettings().FulcraPenBatteryStatus)
        EXPECT_EQ(-2, status);
    record.setUsbPort(USB_PORT_3, _ZBSDK_VIDEO_PORT_TYPE(5));
    record.setFulcraPenBatteryStatus(3, 77);
    EXPECT_EQ(5, record.getUsbPortSettings().VideoInput[2]);
    EXPECT_EQ(77, record.getPenAndButtonSettings().FulcraPenBatteryStatus[3]);
}

TEST_F(SettingsRecord, CalligraphicDefaultIsOneForAllBoards)
{
    CSettings first;
    CSettings second;
    first.setPenAndButtonCalligraphicInkDefault(true);
    EXPECT_TRUE(second.getPenAndButtonSettings().CalligraphicInkDefault);
    EXPECT_TRUE(CSettings().getPenAndButtonSettings().CalligraphicInkDefault);
    second.setPenAndButtonCalligraphicInkDefault(false);
    EXPECT_FALSE(first.getPenAndButtonSettings().CalligraphicInkDefault);
}

TEST_F(SettingsRecord, GroupCopySharesArraysThatTheRecordEmptiesAtItsEnd)
{
    tag_PEN_AND_BUTTON_SETTINGS pens;
    tag_ICON_STRIP_SETTINGS strips;
    {
        CSettings record;
        pens = record.getPenAndButtonSettings();
        strips = record.getIconStripSettings();
        pens.PenArray->Add(CreateAnnotationObject(ANNOTATION_PEN, nullptr));
        strips.IconStripsList->Add(CBoardIconStripPtr(new CBoardIconStrip));
        EXPECT_EQ(1u, record.getPenAndButtonSettings().PenArray->GetCount());
        EXPECT_EQ(1u, record.getIconStripSettings().IconStripsList->GetCount());
    }
    EXPECT_EQ(0u, pens.PenArray->GetCount());
    EXPECT_EQ(0u, strips.IconStripsList->GetCount());
}

TEST_F(SettingsRecord, PenWriterCopiesPensDeeply)
{
    CSettings source;
    tag_PEN_AND_BUTTON_SETTINGS group = source.getPenAndButtonSettings();
    group.PenArray->Add(Pen(0x000000, 3, 255, eSDLineCap(16), eSDDashStyleSolid));
    group.PenArray->Add(Pen(0xFF0000, 7, 128, eSDLineCapRound, eSDDashStyleDot));
    group.PenArray->Add(Pen(0x0000FF, 1, 0, eSDLineCapFlat, eSDDashStyleDash));
    group.PenArray->Add(Pen(0x009300, 12, 64, eSDLineCapSquare, eSDDashStyleDashDot));
    group.FulcraPenBatteryStatus[0] = 50;

    CSettings record;
    record.setFulcraPenBatteryStatus(0, 9);
    record.setPenAndButtonSettings(group);
    const tag_PEN_AND_BUTTON_SETTINGS copied = record.getPenAndButtonSettings();
    EXPECT_TRUE(copied.Changed);
    EXPECT_EQ(9, copied.FulcraPenBatteryStatus[0]);
    ASSERT_EQ(4u, copied.PenArray->GetCount());
    EXPECT_EQ(4u, group.PenArray->GetCount());
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_NE(group.PenArray->GetAt(i).p, copied.PenArray->GetAt(i).p);
        const CComPtr<IAnnotation4Base>& from = group.PenArray->GetAt(i);
        const CComPtr<IAnnotation4Base>& to = copied.PenArray->GetAt(i);
        EXPECT_EQ(Value(from, CColorProp(0)), Value(to, CColorProp(0))) << i;
        EXPECT_EQ(Value(from, CLongProp(2)), Value(to, CLongProp(2))) << i;
        EXPECT_EQ(Value(from, CLongProp(3)), Value(to, CLongProp(3))) << i;
        EXPECT_EQ(Value(from, CLineCapProp(19)), Value(to, CLineCapProp(19))) << i;
        EXPECT_EQ(Value(from, CLineCapProp(20)), Value(to, CLineCapProp(20))) << i;
        EXPECT_EQ(Value(from, CDashStyleProp(21)), Value(to, CDashStyleProp(21))) << i;
    }
}

TEST_F(SettingsRecord, PenCopiesLeaveNoEntryForANullPen)
{
    CSettings record;
    boost::shared_ptr<CAnnotationArray> source(new CAnnotationArray);
    source->Add(Pen(0xFF0000, 7, 128, eSDLineCapRound, eSDDashStyleDot));
    source->Add();
    record.setPenAndButtonPenArray(source);
    EXPECT_EQ(1u, record.getPenAndButtonSettings().PenArray->GetCount());
    record.setPenAndButtonPenArray(boost::shared_ptr<CAnnotationArray>());
    EXPECT_EQ(1u, record.getPenAndButtonSettings().PenArray->GetCount());
}

TEST_F(SettingsRecord, CopyFromTheRecordsOwnArraysLosesNothing)
{
    CSettings record;
    tag_PEN_AND_BUTTON_SETTINGS pens = record.getPenAndButtonSettings();
    pens.PenArray->Add(Pen(0xFF0000, 7, 128, eSDLineCapRound, eSDDashStyleDot));
    record.setPenAndButtonPenArray(pens.PenArray);
    ASSERT_EQ(1u, pens.PenArray->GetCount());
    EXPECT_EQ(7, Value(pens.PenArray->GetAt(0), CLongProp(2)));

    tag_ICON_STRIP_SETTINGS strips = record.getIconStripSettings();
    CBoardIconStripPtr strip(new CBoardIconStrip(L"Tool Strip"));
    strip->getToolsList()->Add(boost::shared_ptr<CIconStripTool>(
        new CIconStripTool(L"WB_PEN", L"Pen", 116, ZB_BOARD_ICON_TOOL, L"")));
    strips.IconStripsList->Add(strip);
    record.setIconStripsList(strips.IconStripsList);
    ASSERT_EQ(1u, strips.IconStripsList->GetCount());
    EXPECT_TRUE(strips.IconStripsList->GetAt(0)->getTitle() == L"Tool Strip");
    EXPECT_EQ(1u, strips.IconStripsList->GetAt(0)->getToolsList()->GetCount());
}

TEST_F(SettingsRecord, StripWriterCopiesStripsAndButtonsDeeply)
{
    CBoardIconStripList source(new CAtlArray<CBoardIconStripPtr>);
    CBoardIconStripPtr strip(new CBoardIconStrip(ZB_ICON_STRIP_DISPLAY, L"Display Control Strip"));
    strip->setServiceTitle(L"DisplayStrip");
    strip->setPosition(CRect(5, 6, 7, 8));
    strip->getToolsList()->Add(boost::shared_ptr<CIconStripTool>(
        new CIconStripTool(L"WB_ERASER", L"Eraser", 120, ZB_BOARD_ICON_TOOL, L"<eraser/>")));
    source->Add(strip);

    CSettings record;
    tag_ICON_STRIP_SETTINGS group = record.getIconStripSettings();
    group.IconStripsList = source;
    group.UnderlayTransparency = 12;
    record.setIconStripSettings(group);
    const tag_ICON_STRIP_SETTINGS stored = record.getIconStripSettings();
    EXPECT_TRUE(stored.Changed);
    EXPECT_EQ(12, stored.UnderlayTransparency);
    ASSERT_NE(source, stored.IconStripsList);
    ASSERT_EQ(1u, stored.IconStripsList->GetCount());
    const CBoardIconStripPtr copy = stored.IconStripsList->GetAt(0);
    EXPECT_NE(strip, copy);
    EXPECT_EQ(ZB_ICON_STRIP_DISPLAY, copy->getType());
    EXPECT_TRUE(copy->getServiceTitle() == L"DisplayStrip");
    EXPECT_EQ(8, copy->getPosition().bottom);
    ASSERT_EQ(1u, copy->getToolsList()->GetCount());
    EXPECT_NE(strip->getToolsList()->GetAt(0), copy->getToolsList()->GetAt(0));
    EXPECT_TRUE(copy->getToolsList()->GetAt(0)->Properties() == L"<eraser/>");
}

TEST_F(SettingsRecord, SetInitialTakesTheMarkAndTheWriterSetsIt)
{
    CSettings record;
    tag_MOUSE_SETTINGS mouse = record.getMouseSettings();
    mouse.DoubleClickZone = 33;
    mouse.Changed = false;
    record.setMouseChanged(true);
    record.setInitialMouseSettings(mouse);
    EXPECT_FALSE(record.mouseChanged());
    EXPECT_EQ(33, record.getMouseSettings().DoubleClickZone);
    record.setMouseSettings(mouse);
    EXPECT_TRUE(record.mouseChanged());

    tag_PEN_AND_BUTTON_SETTINGS pens = record.getPenAndButtonSettings();
    pens.Changed = true;
    pens.EraserThickness = 80;
    record.setInitialPenAndButtonSettings(pens);
    EXPECT_FALSE(record.penAndButtonSettingsChanged());
    EXPECT_EQ(80, record.getPenAndButtonSettings().EraserThickness);
}
