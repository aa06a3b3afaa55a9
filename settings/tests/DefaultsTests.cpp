#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "IAnnotation4Base.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

namespace {

CZentaBoardPtr BoardOf(ZB_BOARD_TYPE type, unsigned char model = 32, bool projected = true, bool wide = false)
{
    CZentaBoardPtr board(new CZentaBoard(type));
    board->getSettings()->setHardwareModelNumber(model);
    board->getSettings()->setHardwareIsProjected(projected);
    board->getSettings()->setHardwareBoardIs16x9(wide);
    return board;
}

// What a pen gives for the property, read through the property's own class.
template <class Property>
long PenValue(const CComPtr<IAnnotation4Base>& pen, Property property)
{
    EXPECT_EQ(S_OK, pen->GetProperty(&property));
    return static_cast<long>(property.m_value);
}

class Defaults : public ::testing::Test {
protected:
    QtTestApplication m_application{"minimal", "Tunewell"};
    CDefaultManager m_defaults;
};

}  // namespace

TEST_F(Defaults, OrientationByTypeAndModel)
{
    const struct {
        CZentaBoardPtr board;
        int precision;
        bool spotlight;
    } cases[] = {
        {NULL_CZentaBoardPtr, 1, false},
        {BoardOf(ZB_BOARD_TYPE_CORVEX), 6, true},
        {BoardOf(ZB_BOARD_TYPE_CORVEX, 143, true, true), 7, false},
        {BoardOf(ZB_BOARD_TYPE_VELKA, 143), 1, false},
        {BoardOf(ZB_BOARD_TYPE_PODIUM), 0, false},
        {BoardOf(ZB_BOARD_TYPE_RT920), 0, false},
        {BoardOf(ZB_BOARD_TYPE_PELLION), 0, false},
        {BoardOf(ZB_BOARD_TYPE_ZBR), 0, false},
        {BoardOf(ZB_BOARD_TYPE_SKYQUILL), 1, false},
    };
    for (const auto& c : cases) {
        const tag_ORIENT_SETTINGS orient = m_defaults.getDefaultOrientSettings(c.board);
        const int type = c.board ? c.board->getType() : -1;
        EXPECT_EQ(c.precision, orient.Precision) << type;
        EXPECT_EQ(c.spotlight, orient.Spotlight) << type;
        EXPECT_TRUE(orient.Changed);
        EXPECT_TRUE(orient.DisplayRect.IsRectNull());
        EXPECT_TRUE(orient.DisplayName.IsEmpty());
    }
}

TEST_F(Defaults, MouseByType)
{
    const struct {
        CZentaBoardPtr board;
        int zone;
        bool hover, multipleTouch;
    } cases[] = {
        {NULL_CZentaBoardPtr, 20, false, false},
        {BoardOf(ZB_BOARD_TYPE_CORVEX), 5, false, false},
        {BoardOf(ZB_BOARD_TYPE_SKYQUILL), 20, true, false},
        {BoardOf(ZB_BOARD_TYPE_ZBR), 20, false, true},
        {BoardOf(ZB_BOARD_TYPE_TOUCH), 20, false, false},
    };
    for (const auto& c : cases) {
        const tag_MOUSE_SETTINGS mouse = m_defaults.getDefaultMouseSettings(c.board);
        const int type = c.board ? c.board->getType() : -1;
        EXPECT_EQ(c.zone, mouse.DoubleClickZone) << type;
        EXPECT_EQ(c.hover, mouse.EnableHover) << type;
        EXPECT_EQ(c.multipleTouch, mouse.MultipleTouch) << type;
        EXPECT_FALSE(mouse.EnableMouseAssist);
        EXPECT_TRUE(mouse.EnableTouchAndHold);
        EXPECT_TRUE(mouse.EnablePopupMessages);
        EXPECT_TRUE(mouse.Changed);
    }
}

TEST_F(Defaults, GroupsThatIgnoreTheBoard)
{
    const tag_VIDEO_OUTPUT_SETTINGS output = m_defaults.getDefaultOutputSettings(NULL_CZentaBoardPtr);
    EXPECT_EQ(1.0f, output.NumberColumns);
    EXPECT_EQ(1.0f, output.NumberRows);
    EXPECT_TRUE(output.OverrideVideoOutputEnabled);
    EXPECT_FALSE(output.OverrideVideoOutput);
    EXPECT_TRUE(output.Changed);
    const tag_ADVANCED_SETTINGS advanced = m_defaults.getDefaultAdvancedSettings(NULL_CZentaBoardPtr);
    EXPECT_FALSE(advanced.FlipHorizontal || advanced.FlipVertical || advanced.SwapVerticalAndHorizontal ||
                 advanced.AutoAdjustAxis);
    EXPECT_TRUE(advanced.Changed);
    const tag_USB_AND_VIDEO_MAPPING_SETTINGS usb = m_defaults.getDefaultUsbAndVideoSettings(NULL_CZentaBoardPtr);
    EXPECT_EQ((std::vector<int>{0, 1, 3}), (std::vector<int>{usb.VideoInput[0], usb.VideoInput[1], usb.VideoInput[2]}));
    EXPECT_FALSE(usb.Changed);
    const tag_PROXIMITY_SETTINGS proximity = m_defaults.getDefaultProximitySettings(NULL_CZentaBoardPtr);
    EXPECT_EQ(10, proximity.ReEnableTimeOut);
    EXPECT_TRUE(proximity.IsOn);
    EXPECT_TRUE(proximity.Changed);
    EXPECT_FALSE(proximity.ReceivedSettingsFromHardware);
}

TEST_F(Defaults, ButtonsByModeAndModel)
{
    const struct {
        bool projected;
        unsigned char model;
        int rightButton, keyboard;
        std::vector<int> slate; // left, middle, right, top pen, bottom pen, tail
    } cases[] = {
        {true, 32, 5, 8, {3, 10, 2, 5, 14, 13}},
        {false, 32, 1, 2, {3, 10, 2, 5, 14, 13}},
        {true, 64, 5, 8, {9, 0, 10, 13, 14, 0}},
        {false, 70, 1, 2, {3, 10, 2, 5, 14, 13}},
    };
    for (const auto& c : cases) {
        const tag_PEN_AND_BUTTON_SETTINGS pens =
            m_defaults.getDefaultPenAndButtonSettings(BoardOf(ZB_BOARD_TYPE_SKYQUILL, c.model, c.projected));
        EXPECT_EQ(c.rightButton, pens.RightButtonIconAction) << int(c.model) << c.projected;
        EXPECT_EQ(c.keyboard, pens.KeyboardIconAction);
        EXPECT_EQ(c.slate, (std::vector<int>{pens.SlateLeftButton, pens.SlateMiddleButton, pens.SlateRightButton,
                                             pens.SlateTopPenButton, pens.SlateBottomPenButton,
                                             pens.SlateTailPenButton}))
            << int(c.model);
        EXPECT_EQ(9, pens.ToolIconAction);
        EXPECT_EQ(10, pens.QuillonIconAction);
        EXPECT_EQ(11, pens.ScreenCaptureIconAction);
        EXPECT_EQ(50, pens.EraserThickness);
        EXPECT_EQ(10, pens.SlateTipFeel);
        EXPECT_FALSE(pens.CalligraphicInkDefault);
        EXPECT_TRUE(pens.Changed);
    }
    CZentaBoardPtr withoutRecord(new CZentaBoard);
    withoutRecord->setSettings(boost::shared_ptr<CSettings>());
    EXPECT_EQ(1, m_defaults.getDefaultPenAndButtonSettings(withoutRecord).RightButtonIconAction);
    // No board at all: the same values, with the four pens.
    const tag_PEN_AND_BUTTON_SETTINGS none = m_defaults.getDefaultPenAndButtonSettings(CZentaBoardPtr());
    EXPECT_EQ(1, none.RightButtonIconAction);
    EXPECT_EQ(2, none.KeyboardIconAction);
    EXPECT_EQ(3, none.SlateLeftButton);
    EXPECT_EQ(4u, none.PenArray->GetCount());
    EXPECT_TRUE(none.Changed);
}

TEST_F(Defaults, FourFactoryPens)
{
    const tag_PEN_AND_BUTTON_SETTINGS first = m_defaults.getDefaultPenAndButtonSettings(BoardOf(ZB_BOARD_TYPE_TOUCH));
    const tag_PEN_AND_BUTTON_SETTINGS second = m_defaults.getDefaultPenAndButtonSettings(BoardOf(ZB_BOARD_TYPE_TOUCH));
    ASSERT_EQ(4u, first.PenArray->GetCount());
    ASSERT_EQ(4u, second.PenArray->GetCount());
    const long colours[] = {0x000000, 0xFF0000, 0x0000FF, 0x009300};
    for (unsigned slot = 0; slot < 4; ++slot) {
        const CComPtr<IAnnotation4Base>& pen = first.PenArray->GetAt(slot);
        EXPECT_NE(pen.p, second.PenArray->GetAt(slot).p);
        EXPECT_EQ(colours[slot], PenValue(pen, CColorProp(0))) << slot;
        EXPECT_EQ(3, PenValue(pen, CLongProp(2)));
        EXPECT_EQ(255, PenValue(pen, CLongProp(3)));
        EXPECT_EQ(eSDDashStyleSolid, PenValue(pen, CDashStyleProp(21)));
        EXPECT_EQ(16, PenValue(pen, CLineCapProp(19)));
        EXPECT_EQ(16, PenValue(pen, CLineCapProp(20)));
    }
}

TEST_F(Defaults, MeetingRoomProductSetsThePenWidth)
{
    const wchar_t base[] = L"Software\\ZENTA Technologies\\ZENTA Assemblo";
    WritePreferenceString(0, CAtlString(base) + L"\\Version 1.1\\Install Information", L"App Path", L"/opt/a", L"");
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    m_defaults.getDefaultPenAnnotations(pens);
    ASSERT_EQ(4u, pens->GetCount());
    EXPECT_EQ(2, PenValue(pens->GetAt(0), CLongProp(2)));

    WritePreferenceInt(1, CAtlString(base) + L"\\Version 1.1", L"Pen Thickness", 6, L"");
    CComPtr<IAnnotation4Base> pen = CreateAnnotationObject(ANNOTATION_PEN, nullptr);
    EXPECT_TRUE(m_defaults.getPenPropertyDefaults(pen, ZB_PEN_GREEN));
    EXPECT_EQ(6, PenValue(pen, CLongProp(2)));
    EXPECT_EQ(0x009300, PenValue(pen, CColorProp(0)));
}

TEST_F(Defaults, NullPenIsRefusedWithOneLine)
{
    testing::internal::CaptureStdout();
    const bool given = m_defaults.getPenPropertyDefaults(CComPtr<IAnnotation4Base>(), ZB_PEN_BLACK);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(given);
    EXPECT_EQ("Error in CDefaultManager::getPenPropertyDefaults : annotation is NULL\n", output);
    m_defaults.getDefaultPenAnnotations(boost::shared_ptr<CAnnotationArray>());
}

TEST_F(Defaults, StripWithoutCatalogueGetsNoTools)
{
    CBoardIconStripPtr strip(new CBoardIconStrip);
    strip->setServiceTitle(L"PenTrayStrip");
    m_defaults.SetDefaultIconStripTools(strip);
    EXPECT_EQ(0u, strip->getToolsList()->GetCount());
}
