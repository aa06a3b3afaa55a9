#include "BellagonPen.h"

namespace bellagon_pen {

constexpr int kEraserTestPage = 16;

}  // namespace bellagon_pen

BellagonPen::BellagonPen(CBoardHelper* helper, QWidget* parent)
    : BellagonPencilPage(helper, parent, tr("ZENTA Board Interactive Display Frame"),
                         Look{tr("<b>Pencil Test</b>"),
                              tr("Press the pencil's writing tip on the center of each on-screen target.\n"),
                              tr("Use the pencil's writing tip to press the on-screen targets. Do not use the pencil's "
                                 "eraser."),
                              QStringLiteral(":/Resources/pencil_tip_test.png"),
                              QStringLiteral(":/Resources/pencil_tip_pass.png"),
                              QStringLiteral(":/Resources/pencil_tip_fail.png"), kPenEnd})
{
}

int BellagonPen::nextId() const
{
    return bellagon_pen::kEraserTestPage;
}

QString BellagonPen::ResultSentence(int colour, bool lowBattery) const
{
    switch (colour) {
    case 0:
        return lowBattery ? tr("The black pencil is working with low battery charge.\n")
                          : tr("The black pencil is working.\n");
    case 1:
        return lowBattery ? tr("The red pencil is working with low battery charge.\n")
                          : tr("The red pencil is working.\n");
    case 2:
        return lowBattery ? tr("The green pencil is working with low battery charge.\n")
                          : tr("The green pencil is working.\n");
    case 3:
        return lowBattery ? tr("The blue pencil is working with low battery charge.\n")
                          : tr("The blue pencil is working.\n");
    default:
        // Codes 4 and up are told by number.
        return tr("The color %1 ").arg(colour) +
               (lowBattery ? tr("pencil is working with low battery charge.\n") : tr("pencil is working.\n"));
    }
}
