#include "PellionBezel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "TestPageSupport.h"

PellionBezel::PellionBezel(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    initUI();
    setLayout(m_pLayout);
}

void PellionBezel::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Remove any objects that can block the camera views, such as adhesive notes or decorations.</b>"), this);
    m_pPicture =
        TestPageSupport::PictureLabel(this, QStringLiteral(":/Resources/PellionDontStickToMe.png"), QSize(250, 250));
    m_pLayout = new QVBoxLayout;
    m_pLayout->addWidget(m_pInstruction);
    m_pLayout->addItem(TestPageSupport::FixedSpacer(10, 10));
    m_pLayout->addWidget(m_pPicture);
}

void PellionBezel::ExecutePage()
{
    const QString title = TestPageSupport::FamilyTitle("PellionBezel", TestPageSupport::SelectedModel(*m_pBoardHelper));
    if (!title.isEmpty())
        setTitle(title);
}

int PellionBezel::nextId() const
{
    return 21;
}
