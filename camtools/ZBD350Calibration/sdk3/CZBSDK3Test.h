#pragma once
// The version-3 test facade: a view on the client core of the CZBSDK3 it was made from, which
// must outlive it (it takes no reference). Operations named ZBSDK and a core operation's name
// call that operation and pass its result through.
//
// Threads: the program's thread.

#include "CZBSDK3.h"

class CZBSDK3Test {
public:
    explicit CZBSDK3Test(CZBSDK3& main);
    virtual ~CZBSDK3Test();
    CZBSDK3Test(const CZBSDK3Test&) = delete;
    CZBSDK3Test& operator=(const CZBSDK3Test&) = delete;

    // Appends to (or removes from) the core's list of test handlers; 0.
    int AddEventHandler(CZBSDK3TestEventHandler* handler);
    int RemoveEventHandler(CZBSDK3TestEventHandler* handler);

    int ZBSDKSendRawDataToController(int board, int messageId, unsigned char* data, int length);
    int ZBSDKBoardTestCommand(int board, int command, int argument);

private:
    CZBSDKInternal* m_core;  // borrowed from the CZBSDK3
};
