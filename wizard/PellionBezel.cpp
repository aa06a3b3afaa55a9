#include "PellionBezel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "CheckPageSupport.h"
#include "StatusGuideSupport.h"

PellionBezel::PellionBezel(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    CheckPageSupport::DressPage(*this, QString());
    initUI();
    setLayout(m_pLayout);
}

void PellionBezel::initUI()
{
    m_pInstruction = TestPageSupport::WrappedLabel(
        tr("<b>Remove any objects that can block the camera views, such as adhesive notes or decorations.</b>"), this);
    m_pPicture =
        CheckPageSupport::PictureLabel(this, QStringLiteral(":/Resources/PellionDontStickToMe.png"), QSize(250, 250));
    m_pLayout = new QVBoxLayout;
    m_pLayout->addWidget(m_pInstruction);
    m_pLayout->addItem(TestPageSupport::FixedSpacer(10, 10));
    m_pLayout->addWidget(m_pPicture);
}

void PellionBezel::ExecutePage()
{
    const QString title = statusguide::PellionFamilyTitle("PellionBezel", statusguide::SelectedModel(*m_pBoardHelper));
    if (!title.isEmpty())
        setTitle(title);
}

int PellionBezel::nextId() const
{
    return 21;
}
