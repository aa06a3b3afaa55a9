#include "Beamora40UserManualCheck.h"

#include <QGridLayout>
#include <QLabel>

#include "TestPageSupport.h"

Beamora40UserManualCheck::Beamora40UserManualCheck(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("Pen status light conditions"));
    initUI();
    setLayout(m_pLayout);
}

void Beamora40UserManualCheck::initUI()
{
    m_pInstruction =
        TestPageSupport::WrappedLabel(tr("<b>For help resolving this issue, see the Troubleshooting section of the "
                                         "Beamora 50xe interactive projector user’s guide. </b>"),
            this);
    m_pLayout = TestPageSupport::InstructionGrid(m_pInstruction, nullptr);
}

int Beamora40UserManualCheck::nextId() const
{
    return 7;
}
