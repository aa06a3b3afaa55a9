#pragma once
// The test wrapper: raw data to the controller and board test commands.
// Bound to the core of a CZBSDK2 (which must outlive it) or, made with null, to the shared
// core with a reference of its own. Methods answered by "value" give 0 (or false) when the
// call fails; the others pass the core's result (see CZBSDKInternal).
//
// Threads: the program's thread.

#include "CZBSDKInternal.h"
#include "ZBSDKWrapperSupport.h"

class CZBSDK2Test {
public:
    explicit CZBSDK2Test(CZBSDK2* main = nullptr);
    virtual ~CZBSDK2Test();
    CZBSDK2Test(const CZBSDK2Test&) = delete;
    CZBSDK2Test& operator=(const CZBSDK2Test&) = delete;

    void SetEventHandler(CZBSDK2TestEventHandler* handler);

    int ZBSDKSendRawDataToController(int board, int messageId, unsigned char* data, int length);
    int ZBSDKBoardTestCommand(int board, int command, int argument);

private:
    CZBSDKCoreBinding m_core;
};
