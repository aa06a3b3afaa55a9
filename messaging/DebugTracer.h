#pragma once
// The debug tracer: a 4096-byte trace buffer shared by its users and counted. Not guarded:
// started and ended while connection managers are built and destroyed.

#include "CSCriticalSection.h"

// Process-wide state: the buffer and its lock (null while the tracer is not started) and the
// number of users.
extern char* pTraceBuffer_G;
extern CSCriticalSection* pDebugTracerCS_G;
extern int iDebugTracerRefCnt_G;

// Creates buffer and lock when missing; adds a user.
void StartDebugTracer();
// Takes a user away; the last one frees buffer and lock. Below one user it only sets the count 0.
void EndDebugTracer();
