#include "CWizardTemplate.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "CPage.h"

// Outside every namespace, where the resource compiler puts its function.
static void RegisterFlashWizardPictures() { Q_INIT_RESOURCE(FlashWizard); }

namespace CWizardTemplateLocal {
constexpr int kWidth = 705;
constexpr int kHeight = 420;
constexpr int kPageRow = 0, kPageColumn = 2, kPageRows = 4, kPageColumns = 6;
}  // namespace CWizardTemplateLocal

CWizardTemplate::CWizardTemplate(QWidget* parent) : QMainWindow(parent), m_pCurrentPage(nullptr) {
    using namespace CWizardTemplateLocal;
    RegisterFlashWizardPictures();
    setFixedSize(kWidth, kHeight);
    m_pCentralWidget = new QWidget(this);
    m_pCentralWidget->setObjectName(QStringLiteral("centralWidget"));
    m_pGrid = new QGridLayout(m_pCentralWidget);
    setCentralWidget(m_pCentralWidget);

    m_pSeparator = new QFrame(m_pCentralWidget);
    m_pSeparator->setFrameShape(QFrame::HLine);
    m_pSeparator->setFrameShadow(QFrame::Sunken);

    m_pCancelButton = new QPushButton(tr("&Cancel"), m_pCentralWidget);
    m_pBackButton = new QPushButton(tr("< &Back"), m_pCentralWidget);
    m_pNextButton = new QPushButton(tr("&Next >"), m_pCentralWidget);
    m_pCancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_pBackButton->setObjectName(QStringLiteral("backButton"));
    m_pNextButton->setObjectName(QStringLiteral("nextButton"));

    m_pSidePicture = new QLabel(m_pCentralWidget);
    m_pSidePicture->setObjectName(QStringLiteral("sidePicture"));
    m_pSidePicture->setPixmap(QPixmap(QStringLiteral(":/Resources/side.png")));

    m_pGrid->addWidget(m_pSidePicture, 0, 0, 4, 2);
    m_pGrid->addWidget(m_pSeparator, 4, 0, 1, 8);
    m_pGrid->addWidget(m_pBackButton, 5, 5);
    m_pGrid->addWidget(m_pNextButton, 5, 6);
    m_pGrid->addWidget(m_pCancelButton, 5, 7);

    connect(m_pBackButton, &QPushButton::clicked, this, &CWizardTemplate::backButtonClicked);
    connect(m_pNextButton, &QPushButton::clicked, this, &CWizardTemplate::nextButtonClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &CWizardTemplate::cancelButtonClicked);

    // Tab goes the way the buttons read, Back, Next, Cancel, then into the page. Cancel, made
    // first, goes behind Back before it goes behind Next: Qt leaves a widget where it is when it
    // stands right before the run it is to follow.
    setTabOrder(m_pBackButton, m_pCancelButton);
    setTabOrder(m_pNextButton, m_pCancelButton);

    m_pBackButton->setEnabled(false);
    m_pNextButton->setDefault(true);
}

CWizardTemplate::~CWizardTemplate() {
    // The page goes before the buttons it may still reach through its owner.
    delete m_pCurrentPage;
    m_pCurrentPage = nullptr;
}

void CWizardTemplate::addPage(CPage* page) {
    using namespace CWizardTemplateLocal;
    if (!page)
        return;
    setUpdatesEnabled(false);
    if (m_pCurrentPage) {
        m_pCurrentPage->hide();
        delete m_pCurrentPage;
    }
    m_pCurrentPage = page;
    m_pGrid->addWidget(page, kPageRow, kPageColumn, kPageRows, kPageColumns);
    m_pGrid->invalidate();
    setUpdatesEnabled(true);
}

void CWizardTemplate::backButtonClicked() {
    if (m_pCurrentPage)
        addPage(m_pCurrentPage->onPreviousButton());
}

void CWizardTemplate::nextButtonClicked() {
    if (m_pCurrentPage)
        addPage(m_pCurrentPage->onNextButton());
}

void CWizardTemplate::cancelButtonClicked() {
    if (m_pCurrentPage)
        m_pCurrentPage->clickCancelBtn();
    close();
}
