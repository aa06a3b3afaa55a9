#include "CZBSDK3Test.h"

CZBSDK3Test::CZBSDK3Test(CZBSDK3& main) : m_core(main.GetZBSDKInternal()) {}

CZBSDK3Test::~CZBSDK3Test()
{
    m_core = nullptr;
}

int CZBSDK3Test::AddEventHandler(CZBSDK3TestEventHandler* handler)
{
    return m_core->AddZBSDK3TestEventHandler(handler);
}

int CZBSDK3Test::RemoveEventHandler(CZBSDK3TestEventHandler* handler)
{
    return m_core->RemoveZBSDK3TestEventHandler(handler);
}

int CZBSDK3Test::ZBSDKSendRawDataToController(int board, int messageId, unsigned char* data, int length)
{
    return m_core->SendRawDataToController(board, messageId, data, length);
}

int CZBSDK3Test::ZBSDKBoardTestCommand(int board, int command, int argument)
{
    return m_core->BoardTestCommand(board, command, argument);
}
