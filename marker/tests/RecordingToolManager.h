#pragma once
// A tool manager that writes down every slot change its decisions make, in order, as
// "PutCurrentTool 258 2" (operation, key, tool type) or "RemoveCachedTool 2".

#include <string>
#include <vector>

#include "CToolManager.h"

namespace tool_change_fixtures {

class CRecordingToolManager : public CToolManager {
public:
    // The changes so far, joined by "; ", and forgotten.
    std::string TakeCalls()
    {
        std::string joined;
        for (const std::string& call : m_calls)
            joined += (joined.empty() ? "" : "; ") + call;
        m_calls.clear();
        return joined;
    }

// Each slot operation is written down, then done by the tool manager itself.
#define ZB_RECORDED_PUT(Operation)                               \
    void Operation(int key, const DrawingToolPtr& tool) override \
    {                                                            \
        Record(#Operation, key, tool);                           \
        CToolManager::Operation(key, tool);                      \
    }
#define ZB_RECORDED_REMOVE(Operation) \
    void Operation(int key) override  \
    {                                 \
        Record(#Operation, key);      \
        CToolManager::Operation(key); \
    }
    ZB_RECORDED_PUT(PutCurrentTool)
    ZB_RECORDED_PUT(PutCachedTool)
    ZB_RECORDED_PUT(PutBellagonTool)
    ZB_RECORDED_PUT(PutBellagonCachedTool)
    ZB_RECORDED_PUT(PutTouchRecognitionPenTool)
    ZB_RECORDED_PUT(PutTouchRecognitionFingerTool)
    ZB_RECORDED_PUT(PutTouchRecognitionSoftwareTool)
    ZB_RECORDED_REMOVE(RemoveCachedTool)
    ZB_RECORDED_REMOVE(RemoveBellagonTool)
    ZB_RECORDED_REMOVE(RemoveBellagonCachedTool)
    ZB_RECORDED_REMOVE(RemoveTouchRecognitionPenTool)
    ZB_RECORDED_REMOVE(RemoveTouchRecognitionFingerTool)
    ZB_RECORDED_REMOVE(RemoveTouchRecognitionSoftwareTool)
#undef ZB_RECORDED_PUT
#undef ZB_RECORDED_REMOVE

private:
    void Record(const char* operation, int key, const DrawingToolPtr& tool)
    {
        m_calls.push_back(std::string(operation) + " " + std::to_string(key) + " " +
                          (tool ? std::to_string(tool->GetCurrentToolType()) : std::string("empty")));
    }
    void Record(const char* operation, int key)
    {
        m_calls.push_back(std::string(operation) + " " + std::to_string(key));
    }

    std::vector<std::string> m_calls;
};

}  // namespace tool_change_fixtures
