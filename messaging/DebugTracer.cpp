#include "DebugTracer.h"

#include "UseCount.h"

char* pTraceBuffer_G = nullptr;
CSCriticalSection* pDebugTracerCS_G = nullptr;
int iDebugTracerRefCnt_G = 0;

void StartDebugTracer()
{
    if (!pTraceBuffer_G && !pDebugTracerCS_G) {
        pTraceBuffer_G = new char[4096];
        pDebugTracerCS_G = new CSCriticalSection;
    }
    ++iDebugTracerRefCnt_G;
}

void EndDebugTracer()
{
    if (!LeaveUse(iDebugTracerRefCnt_G))
        return;
    delete pDebugTracerCS_G;
    pDebugTracerCS_G = nullptr;
    delete[] pTraceBuffer_G;
    pTraceBuffer_G = nullptr;
}
