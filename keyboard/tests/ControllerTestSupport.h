#pragma once
// A controller of the tests, with a refusing service port (no service is reached), and tool
// buttons as real push buttons carrying CToolView with their models.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QPushButton>

#include "BaseController.h"
#include "ClientServicePort.h"
#include "QtTestApplication.h"
#include "ToolView.h"

namespace kbtest {

// A view that is no button.
class PlainView : public CToolView {};

class ControllerTest : public ::testing::Test {
protected:
    QtTestApplication m_application{"offscreen", "keyglass_tests"};
    zbtest::ClientServicePort m_port;
    std::unique_ptr<CBaseController> m_controller = std::make_unique<CBaseController>();
};

}  // namespace kbtest
