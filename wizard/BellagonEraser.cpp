#include "BellagonEraser.h"

namespace bellagon_eraser {

constexpr int kCalibrationPage = 17;

}  // namespace bellagon_eraser

BellagonEraser::BellagonEraser(CBoardHelper* helper, QWidget* parent)
    : BellagonPencilPage(helper, parent, tr("ZENTA Board Interactive Display Frame"),
                         Look{tr("<b>Eraser Test</b>"),
                              tr("Press the pencil's eraser on the center of each on-screen target.\n"),
                              tr("Use the pencil's eraser to press the on-screen targets. Do not use the pencil's "
                                 "writing tip."),
                              QStringLiteral(":/Resources/pencil_eraser_test.png"),
                              QStringLiteral(":/Resources/pencil_eraser_pass.png"),
                              QStringLiteral(":/Resources/pencil_eraser_fail.png"), kEraserEnd})
{
}

int BellagonEraser::nextId() const
{
    return bellagon_eraser::kCalibrationPage;
}

void BellagonEraser::ResetForVisit()
{
    BellagonPencilPage::ResetForVisit();
    m_nBatteryState = -1;
    m_strResult = QString();
}

QString BellagonEraser::ResultSentence(int colour, bool lowBattery) const
{
    // The low-battery sentences end without a line break.
    switch (colour) {
    case 0:
        return lowBattery ? tr("The eraser is working with low battery charge on the black pencil.")
                          : tr("The eraser is working on the black pencil.\n");
    case 1:
        return lowBattery ? tr("The eraser is working with low battery charge on the red pencil.")
                          : tr("The eraser is working on the red pencil.\n");
    case 2:
        return lowBattery ? tr("The eraser is working with low battery charge on the green pencil.")
                          : tr("The eraser is working on the green pencil.\n");
    case 3:
        return lowBattery ? tr("The eraser is working with low battery charge on the blue pencil.")
                          : tr("The eraser is working on the blue pencil.\n");
    default:
        // Codes 4 and up are told by number.
        return lowBattery
                   ? tr("The eraser is working with low battery charge on the color %1 ").arg(colour) + tr("pencil.")
                   : tr("The eraser is working on the color %1 ").arg(colour) + tr("pencil.\n");
    }
}
