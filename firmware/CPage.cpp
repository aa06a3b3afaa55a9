#include "CPage.h"

CPage::CPage(CDeviceFlashWizardQt* owner) : QWidget(nullptr), m_pOwner(owner) {
    m_kindNames[0] = QStringLiteral("Bootloader");
    m_kindNames[1] = QStringLiteral("Application");
    m_kindNames[2] = QStringLiteral("Manufacturing");
    m_kindNames[3] = QStringLiteral("Kernel");
    m_kindNames[4] = QStringLiteral("File System");
}

CPage::~CPage() = default;

CPage* CPage::onNextButton() { return nullptr; }

CPage* CPage::onPreviousButton() { return nullptr; }

void CPage::clickCancelBtn() {}

QString CPage::kindName(int kind) { return m_kindNames[kind]; }
