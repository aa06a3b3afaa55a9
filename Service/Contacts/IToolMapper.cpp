#include "IToolMapper.h"

namespace {

CToolModeToolMapper::ToolModeMapType ToolKey(_TOOL_MODE mode, unsigned long tool)
{
    return {static_cast<int>(mode), static_cast<long>(tool)};
}

// Copies the record stored under `key` into value; false when there is none.
template <class Map>
bool Find(const Map& map, const typename Map::key_type& key, CToolMapperTool& value)
{
    const auto found = map.find(key);
    if (found == map.end())
        return false;
    value = found->second;
    return true;
}

}  // namespace

bool CToolModeToolMapper::MapTool(const CToolMapperTool& key, CToolMapperTool& value)
{
    return Find(m_map, ToolKey(key.m_eToolMode, key.m_dwTool), value) ||
           Find(m_map, ToolKey(key.m_eToolMode, CToolMapperTool::kAnyTool), value);
}

bool CToolModeToolMapper::SetToolMap(const CToolMapperTool& key, const CToolMapperTool& value)
{
    m_map.insert_or_assign(ToolKey(key.m_eToolMode, key.m_dwTool), value);
    return true;
}

bool CModeContactToolMapper::MapTool(const CToolMapperTool& key, CToolMapperTool& value)
{
    return Find(m_map, {static_cast<int>(key.m_eToolMode), key.m_nContact}, value);
}

bool CModeContactToolMapper::SetToolMap(const CToolMapperTool& key, const CToolMapperTool& value)
{
    m_map.insert_or_assign({static_cast<int>(key.m_eToolMode), key.m_nContact}, value);
    return true;
}
