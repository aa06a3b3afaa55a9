#pragma once
// A board's tool map: which tool a tray tool, pen or contact report stands for. The board holds at
// most one and picks its kind from the controller's model. Not thread-safe: the board's data
// thread fills and asks it.

#include <map>
#include <utility>

#include "CToolMapperTool.h"

class IToolMapper {
public:
    virtual ~IToolMapper() = default;
    // The record stored for the key; false (value unchanged) when none fits.
    virtual bool MapTool(const CToolMapperTool& key, CToolMapperTool& value) = 0;
    // Stores value under the key, replacing a record there; true.
    virtual bool SetToolMap(const CToolMapperTool& key, const CToolMapperTool& value) = 0;
    virtual void Clear() = 0;
};

// Keyed on tool mode and tool; a record stored for kAnyTool answers every tool of its mode that
// has no record of its own.
class CToolModeToolMapper : public IToolMapper {
public:
    // (tool mode, tool), both compared signed.
    using ToolModeMapType = std::pair<int, long>;

    bool MapTool(const CToolMapperTool& key, CToolMapperTool& value) override;
    bool SetToolMap(const CToolMapperTool& key, const CToolMapperTool& value) override;
    void Clear() override { m_map.clear(); }

private:
    std::map<ToolModeMapType, CToolMapperTool> m_map;
};

// Keyed on tool mode and contact; the key's tool plays no part.
class CModeContactToolMapper : public IToolMapper {
public:
    using ModeContactMapType = std::pair<int, int>;

    bool MapTool(const CToolMapperTool& key, CToolMapperTool& value) override;
    bool SetToolMap(const CToolMapperTool& key, const CToolMapperTool& value) override;
    void Clear() override { m_map.clear(); }

private:
    std::map<ModeContactMapType, CToolMapperTool> m_map;
};
