#include "CMouseHandler.h"

#include "DesktopWindows.h"

CMouseHandler::CMouseHandler() : m_uDoubleClickTime(::GetDoubleClickTime()) {}

CMouseHandler::~CMouseHandler() = default;
