#pragma once
// The service's shared mouse handler moving and clicking the pointer of the suite's own Xvfb
// through XTest, with an X observer of the test that sees the pointer and the button events.
// Include after the Qt headers, behind XlibMacrosOn.h, as for any Xlib use.

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "CMouseHandler.h"
#include "IMouse.h"
#include "LastMouseEventInfo.h"
#include "QtTestApplication.h"
#include "XPointerObserver.h"
#include "XvfbFixture.h"

namespace zbtest {

class XMouseTest : public XvfbTest {
public:
    static void SetUpTestSuite()
    {
        XvfbTest::SetUpTestSuite();
        const char* tmp = std::getenv("TMPDIR");
        const std::string dir = std::string(tmp ? tmp : "/tmp") + "/e2e-record";
        std::filesystem::create_directories(dir);
        LastMouseEventInfoSharedMem::Init(dir + "#LastMouseEventInfo");
    }
    // The record is removed here: a case's process ends without static destructors.
    static void TearDownTestSuite()
    {
        LastMouseEventInfoSharedMem::Release();
        XvfbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        m_application = std::make_unique<QtTestApplication>("xcb");
        m_observer = std::make_unique<XPointerObserver>();
        m_width = m_observer->Width();
        m_height = m_observer->Height();
        boardtest::Settings().SetMouseMoveDelay(0);
        m_mouse.reset(CreateIMouse());
        theApp_G.m_mouseHandler.reset(new CMouseHandler());
        theApp_G.m_mouseHandler->SetIMouse(m_mouse.get());
    }
    // After the boards, which use the mouse handler, are gone.
    void TearDownMouse()
    {
        theApp_G.m_mouseHandler.reset();
        m_mouse.reset();
        m_observer.reset();
        m_application.reset();
        boardtest::Settings().SetMouseMoveDelay(1);
    }

    // Runs this thread's event loop (where the injector performs) until `count` button events
    // came or `timeoutMs` passed.
    ButtonEvents PumpButtons(size_t count, int timeoutMs)
    {
        return m_observer->TakeButtons(count, [] { QCoreApplication::processEvents(); }, timeoutMs);
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<IMouse> m_mouse;
    std::unique_ptr<XPointerObserver> m_observer;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace zbtest
