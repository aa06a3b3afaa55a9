#include "VideoToUSBPage.h"

VideoToUSBPage::VideoToUSBPage(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    setTitle(tr("Starts the video-to-USB tool"));
}

int VideoToUSBPage::nextId() const
{
    return 7;
}
