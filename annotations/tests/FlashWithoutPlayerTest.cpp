// Flash and video annotations on a machine without a player: the inert container takes every
// call without effect, and an annotation read from a document draws, takes input and is written
// back as it was read.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <type_traits>

#include "CFakeFlashContainer.h"
#include "FlashHostRecorder.h"
#include "FlashTestSupport.h"
#include "IFlashInterface.h"
#include "PictureTestSupport.h"
#include "SDGraphicsContext.h"

namespace flash_without_player_test {
using namespace flash_test_support;

CoAnnotationFlash* AsFlash(IAnnotation4Base* a)
{
    return dynamic_cast<CoAnnotationFlash*>(a);
}

TEST(FlashStatusCodes, FollowTheWin32Values)
{
    EXPECT_EQ(HRESULT(0), S_OK);
    EXPECT_EQ(HRESULT(0x80004005), E_FAIL);
    EXPECT_EQ(HRESULT(0x80004001), E_NOTIMPL);
}

TEST(FlashContainerInterfaces, AreAbstractWithVirtualDestructorsAndTheBaseFirst)
{
    EXPECT_TRUE(std::is_abstract<IFlashInterfaceBase>::value);
    EXPECT_TRUE(std::is_abstract<IFlashInterfaceEnhanced>::value);
    EXPECT_TRUE(std::is_abstract<IFlashInterface>::value);
    EXPECT_TRUE(std::is_abstract<IFlashParent>::value);
    EXPECT_TRUE(std::has_virtual_destructor<IFlashInterfaceBase>::value);
    EXPECT_TRUE(std::has_virtual_destructor<IFlashInterfaceEnhanced>::value);
    EXPECT_TRUE(std::has_virtual_destructor<IFlashParent>::value);
    EXPECT_TRUE((std::is_base_of<IFlashInterfaceBase, IFlashInterface>::value));
    EXPECT_TRUE((std::is_base_of<IFlashInterfaceEnhanced, IFlashInterface>::value));
    // The player side is the first base: a container and its player face share one address.
    CFakeFlashContainer inert(nullptr);
    IFlashInterface* container = &inert;
    EXPECT_EQ(static_cast<void*>(container), static_cast<void*>(static_cast<IFlashInterfaceBase*>(container)));
    EXPECT_NE(static_cast<void*>(container), static_cast<void*>(static_cast<IFlashInterfaceEnhanced*>(container)));
}

TEST(InertFlashContainerCalls, OperationsWithoutAResultChangeNothing)
{
    picture_test_support::EnsureApplication();
    SandboxFlashFiles files;
    ASSERT_TRUE(files.Write("m.swf", SwfBytes(40, 30, 0x123456)));
    const CZentaFilePath movie = files.GetFilePath(L"m.swf");
    CFakeFlashContainer inert(nullptr);
    CSize size(0, 0);
    ASSERT_EQ(1, inert.HookupFlashControl(movie, size, nullptr, RectF(0, 0, 40, 30)));

    const CAtlString tool(L"pen");
    const struct {
        const char* name;
        std::function<void(CFakeFlashContainer&)> call;
    } cases[] = {
            {"ResumeFlashControl", [](CFakeFlashContainer& c) { c.ResumeFlashControl(); }},
            {"PauseFlashControl", [](CFakeFlashContainer& c) { c.PauseFlashControl(); }},
            {"SetActive", [](CFakeFlashContainer& c) { c.SetActive(true); }},
            {"OnFlashWindowMessage", [](CFakeFlashContainer& c) { c.OnFlashWindowMessage(0x204, 2, 0x012C012C); }},
            {"RespondToMove", [](CFakeFlashContainer& c) { c.RespondToMove(RectF(5, 5, 80, 60)); }},
            {"SetTransparentWindow", [](CFakeFlashContainer& c) { c.SetTransparentWindow(); }},
            {"ForceInternalInvalidate", [](CFakeFlashContainer& c) { c.ForceInternalInvalidate(RectF(0, 0, 9, 9)); }},
            {"DisplayBitmap", [](CFakeFlashContainer& c) { c.DisplayBitmap(2.0f, true); }},
            {"HideBitmap", [](CFakeFlashContainer& c) { c.HideBitmap(); }},
            {"OnPenDown", [&](CFakeFlashContainer& c) { c.OnPenDown(PointF(1, 2), tool, tool, tool, tool, 1, 2, 3); }},
            {"OnPenMove", [](CFakeFlashContainer& c) { c.OnPenMove(PointF(3, 4), 1, 2, 3); }},
            {"OnPenUp", [](CFakeFlashContainer& c) { c.OnPenUp(PointF(5, 6), 1, 2, 3); }},
            {"OnPenSelect", [&](CFakeFlashContainer& c) { c.OnPenSelect(tool, tool, tool, tool, tool, 1, 2, 3); }},
            {"OnFlashEraser", [](CFakeFlashContainer& c) { c.OnFlashEraser(1, 2); }},
            {"OnFlashNoTool", [](CFakeFlashContainer& c) { c.OnFlashNoTool(1, 2); }},
            {"OnSendDesktopBounds",
             [](CFakeFlashContainer& c) { c.OnSendDesktopBounds(1, RectF(0, 0, 1, 1), RectF(0, 0, 2, 2)); }},
            {"OnWriteState", [](CFakeFlashContainer& c) { c.OnWriteState(); }},
            {"addFlashListeners", [](CFakeFlashContainer& c) { c.addFlashListeners(); }},
            {"removeFlashListeners", [](CFakeFlashContainer& c) { c.removeFlashListeners(); }},
            {"OnSendZoomRatio", [](CFakeFlashContainer& c) { c.OnSendZoomRatio(1, 3.0f); }},
            {"OnSendHostMessage", [](CFakeFlashContainer& c) { c.OnSendHostMessage(L"language=de"); }},
            {"OnEnter", [](CFakeFlashContainer& c) { c.OnEnter(); }},
            {"OnLeave", [](CFakeFlashContainer& c) { c.OnLeave(); }},
            {"OnSelected", [](CFakeFlashContainer& c) { c.OnSelected(); }},
            {"OnUnselected", [](CFakeFlashContainer& c) { c.OnUnselected(); }},
            {"SetParentInvalid", [](CFakeFlashContainer& c) { c.SetParentInvalid(); }}};
    for (const auto& c : cases) {
        c.call(inert);
        EXPECT_TRUE(inert.GetMovieFile().IsEqualPath(movie)) << c.name;
        EXPECT_EQ(40, inert.GetMovieSize().cx) << c.name;
        EXPECT_EQ(30, inert.GetMovieSize().cy) << c.name;
        EXPECT_EQ(0x123456u, inert.GetBackgroundColor()) << c.name;
        EXPECT_FALSE(inert.GetFlashSnapshotAsSDBitmapPtr(false)) << c.name;
        EXPECT_FALSE(inert.IsPlaying()) << c.name;
        EXPECT_FALSE(inert.IsPixelTransparent(PointF(1, 1))) << c.name;
    }
}

// A movie of 160 x 120 read from a document, with the inert container that a machine without a
// player gives it.
class FlashWithoutPlayer : public testing::Test {
protected:
    void SetUp() override
    {
        picture_test_support::EnsureApplication();
        SetFlashContainerMaker(FlashContainerMaker());
        ASSERT_TRUE(m_files.Write("m.swf", SwfBytes(160, 120, 0x336699)));
        m_read = picture_test_support::Read(kDocument, &m_files);
        ASSERT_TRUE(m_read);
        m_flash = AsFlash(m_read);
        ASSERT_TRUE(m_flash);
    }

    QImage Draw(int width = 300, int height = 200)
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
            m_flash->DrawAnnotation(ctx, RectF(0, 0, float(width), float(height)), false, 1.0f);
        }
        return image;
    }

    static constexpr const char* kDocument =
            "<flash x='20' y='30' width='160' height='120' xlink:href='m.swf'>"
            "<persistence><![CDATA[<quiz step=\"3\"/>]]>"
            "<resource id='p' type='image' xlink:href='resources/p.png'/></persistence>"
            "<help xlink:href='help.html'/></flash>";

    flash_host_recorder::RecordingFlashHost& m_host = flash_host_recorder::RecordingFlashHost::Installed();
    SandboxFlashFiles m_files;
    CComPtr<IAnnotation4Base> m_read;
    CoAnnotationFlash* m_flash = nullptr;
};

TEST_F(FlashWithoutPlayer, TheReadAnnotationKeepsTheInertContainerAndHooksUpToTheMovie)
{
    auto* inert = dynamic_cast<CFakeFlashContainer*>(m_flash->GetFlashContainer());
    ASSERT_NE(nullptr, inert);
    EXPECT_EQ(S_OK, m_flash->HookUpControls(nullptr));
    EXPECT_TRUE(m_flash->IsControlsHooked());
    EXPECT_EQ(160, inert->GetMovieSize().cx);
    EXPECT_EQ(120, inert->GetMovieSize().cy);
    EXPECT_EQ(0x336699u, inert->GetBackgroundColor());
    EXPECT_EQ(S_OK, m_flash->UnhookControls());
    EXPECT_FALSE(m_flash->IsControlsHooked());
}

TEST_F(FlashWithoutPlayer, DrawsThePlaceholderInItsRectangleWithAProvider)
{
    ASSERT_EQ(S_OK, m_flash->HookUpControls(nullptr));
    EXPECT_EQ(QColor(Qt::white).rgb(), Draw().pixel(100, 90)) << "no provider";
    auto provider = boost::make_shared<FlashResources>();
    FlashResourceScope scope(provider);
    const QImage drawn = Draw();
    EXPECT_EQ(qRgb(0xC0, 0, 0), drawn.pixel(100, 90));
    EXPECT_EQ(qRgb(0xC0, 0, 0), drawn.pixel(22, 32));
    EXPECT_EQ(QColor(Qt::white).rgb(), drawn.pixel(18, 28)) << "outside the rectangle";
    EXPECT_EQ(QColor(Qt::white).rgb(), drawn.pixel(190, 160)) << "outside the rectangle";
}

TEST_F(FlashWithoutPlayer, InputAndCommandsKeepWhatTheDocumentHolds)
{
    const std::string before = picture_test_support::Save(m_read);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(S_OK, m_flash->HookUpControls(nullptr));
    const int id = m_flash->GetEnhancedFlashID();
    m_host.FirePenSubscribe(id, L"pen");
    m_host.FireSmoothInk(id, true);
    ASSERT_TRUE(m_flash->AcceptsPenInput());
    m_flash->SetDirtyToFalse();

    m_flash->OnSelected();
    for (int command = 0; command <= 10; ++command)
        EXPECT_EQ(S_OK, m_flash->IssueFlashCommand(eFlashCmd(command))) << command;
    EXPECT_EQ(HT_BODY, m_flash->HitTestBody(PointF(100, 90), 1.0f, 0x80));
    EXPECT_EQ(S_OK, m_flash->OnPenMove(Point(55, 70), 5, 6, 7, 1.0f));
    EXPECT_FALSE(m_flash->IsDirty()) << "commands, hit tests and moves change nothing";

    EXPECT_EQ(S_OK, m_flash->OnPenDown(Point(50, 60), L"1", L"2", L"3", L"4", 5, 6, 7, 1.0f));
    for (long x = 55; x < 120; x += 15)
        EXPECT_EQ(S_OK, m_flash->OnPenMove(Point(x, 70), 5, 6, 7, 1.0f));
    EXPECT_EQ(S_OK, m_flash->OnPenUp(Point(120, 80), 5, 6, 7, 1.0f));
    m_flash->OnUnselected();
    EXPECT_TRUE(m_flash->IsDirty()) << "ink is a change the content may keep";

    RectF r;
    m_flash->get_RawPosition(&r);
    EXPECT_EQ(Format(RectF(20, 30, 160, 120)), Format(r));
    EXPECT_EQ(before, picture_test_support::Save(m_read));
    EXPECT_EQ(S_OK, m_flash->UnhookControls());
}

TEST_F(FlashWithoutPlayer, AMovedAnnotationIsWrittenAtItsNewPlaceWithItsState)
{
    ASSERT_EQ(S_OK, m_flash->HookUpControls(nullptr));
    m_flash->put_RawPosition(RectF(40, 50, 160, 120));
    const std::string written = picture_test_support::Save(m_read);
    EXPECT_NE(std::string::npos, written.find(" x=\"40.00\" y=\"50.00\" width=\"160.00\" height=\"120.00\""))
        << written;
    EXPECT_NE(std::string::npos, written.find("<![CDATA[<quiz step=\"3\"/>]]>")) << written;
    EXPECT_TRUE(XmllintTakes(written, "moved-without-player")) << written;
    CComPtr<IAnnotation4Base> back = picture_test_support::Read(written, &m_files);
    ASSERT_TRUE(back);
    EXPECT_EQ("<quiz step=\"3\"/>", Narrow(AsFlash(back)->GetPersistenceState()));
    EXPECT_EQ(1u, AsFlash(back)->GetResources().GetCount());
    EXPECT_EQ("help.html", std::string(AsFlash(back)->GetHelpLink().GetString()));
    EXPECT_EQ(written, picture_test_support::Save(back));
    m_flash->UnhookControls();
}

}  // namespace flash_without_player_test
