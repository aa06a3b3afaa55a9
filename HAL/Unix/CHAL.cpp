#include "CHAL.h"

#include "HalLogProducer.h"

CHAL::CHAL() : m_pMouse(CreateIMouse()), m_pKeyboard(CreateIKeyboard()), m_pEnumerator(CreateIZBEnumerator())
{
}

CHAL::~CHAL()
{
    delete m_pMouse;
    delete m_pKeyboard;
    delete m_pEnumerator;
}

ILogProducer* CHAL::GetLogProducer()
{
    return &halLogProducer_G;
}
