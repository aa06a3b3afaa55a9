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

    void PutCurrentTool(int id, const DrawingToolPtr& tool) override
    {
        Record("PutCurrentTool", id, tool);
        CToolManager::PutCurrentTool(id, tool);
    }
    void PutCachedTool(int board, const DrawingToolPtr& tool) override
    {
        Record("PutCachedTool", board, tool);
        CToolManager::PutCachedTool(board, tool);
    }
    void PutBellagonTool(int id, const DrawingToolPtr& tool) override
    {
        Record("PutBellagonTool", id, tool);
        CToolManager::PutBellagonTool(id, tool);
    }
    void PutBellagonCachedTool(int penId, const DrawingToolPtr& tool) override
    {
        Record("PutBellagonCachedTool", penId, tool);
        CToolManager::PutBellagonCachedTool(penId, tool);
    }
    void PutTouchRecognitionPenTool(int id, const DrawingToolPtr& tool) override
    {
        Record("PutTouchRecognitionPenTool", id, tool);
        CToolManager::PutTouchRecognitionPenTool(id, tool);
    }
    void PutTouchRecognitionFingerTool(int id, const DrawingToolPtr& tool) override
    {
        Record("PutTouchRecognitionFingerTool", id, tool);
        CToolManager::PutTouchRecognitionFingerTool(id, tool);
    }
    void PutTouchRecognitionSoftwareTool(int id, const DrawingToolPtr& tool) override
    {
        Record("PutTouchRecognitionSoftwareTool", id, tool);
        CToolManager::PutTouchRecognitionSoftwareTool(id, tool);
    }
    void RemoveCachedTool(int board) override
    {
        Record("RemoveCachedTool", board);
        CToolManager::RemoveCachedTool(board);
    }
    void RemoveBellagonTool(int id) override
    {
        Record("RemoveBellagonTool", id);
        CToolManager::RemoveBellagonTool(id);
    }
    void RemoveBellagonCachedTool(int penId) override
    {
        Record("RemoveBellagonCachedTool", penId);
        CToolManager::RemoveBellagonCachedTool(penId);
    }
    void RemoveTouchRecognitionPenTool(int id) override
    {
        Record("RemoveTouchRecognitionPenTool", id);
        CToolManager::RemoveTouchRecognitionPenTool(id);
    }
    void RemoveTouchRecognitionFingerTool(int id) override
    {
        Record("RemoveTouchRecognitionFingerTool", id);
        CToolManager::RemoveTouchRecognitionFingerTool(id);
    }
    void RemoveTouchRecognitionSoftwareTool(int id) override
    {
        Record("RemoveTouchRecognitionSoftwareTool", id);
        CToolManager::RemoveTouchRecognitionSoftwareTool(id);
    }

private:
    void Record(const char* operation, int key, const DrawingToolPtr& tool)
    {
        m_calls.push_back(std::string(operation) + " " + std::to_string(key) + " " +
                          (tool ? std::to_string(tool->GetCurrentToolType()) : std::string("empty")));
    }
    void Record(const char* operation, int key) { m_calls.push_back(std::string(operation) + " " + std::to_string(key)); }

    std::vector<std::string> m_calls;
};

}  // namespace tool_change_fixtures
