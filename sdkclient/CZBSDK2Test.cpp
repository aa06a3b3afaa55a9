#include "CZBSDK2Test.h"

CZBSDK2Test::CZBSDK2Test(CZBSDK2* main) : m_core(main) {}

CZBSDK2Test::~CZBSDK2Test() = default;

void CZBSDK2Test::SetEventHandler(CZBSDK2TestEventHandler* handler)
{
    m_core->SetZBSDK2TestEventHandler(handler);
}

int CZBSDK2Test::ZBSDKSendRawDataToController(int board, int messageId, unsigned char* data, int length)
{
    return m_core->SendRawDataToController(board, messageId, data, length);
}

int CZBSDK2Test::ZBSDKBoardTestCommand(int board, int command, int argument)
{
    return m_core->BoardTestCommand(board, command, argument);
}
