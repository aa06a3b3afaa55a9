#include "IZmlNativeWindow.h"

const CAtlString IZmlNativeWindow::NATIVEWND_ID_STRING(L"NativeWindow");

IZmlNativeWindow::~IZmlNativeWindow()
{
    if (m_root && m_root->Parent() == this)
        m_root->SetParent(nullptr);
}

CAtlString IZmlNativeWindow::GetId() const
{
    return NATIVEWND_ID_STRING;
}
