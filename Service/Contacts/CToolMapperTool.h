#pragma once
// One entry of a tool map: the key a pen tray, pen or contact reports, or the tool it stands for.
// Copies carry every field, the creation time included.

#include "CAtlString.h"
#include "ToolMode.h"

class CToolMapperTool {
public:
    // No particular tool: the wildcard of the tool-mode map.
    static constexpr unsigned long kAnyTool = static_cast<unsigned long>(-1);

    // Tool kAnyTool, mode 0, no XML, contact 0, made now (tick count).
    CToolMapperTool();
    virtual ~CToolMapperTool() = default;
    CToolMapperTool(const CToolMapperTool&) = default;
    CToolMapperTool& operator=(const CToolMapperTool&) = default;

    unsigned long m_dwTool;
    _TOOL_MODE m_eToolMode;
    CAtlString m_strToolXML;
    unsigned long m_dwTime;
    int m_nContact;
};
