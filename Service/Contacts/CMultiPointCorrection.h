#pragma once
// Correction of multi-point contact positions through the board's orientation data into display
// coordinates, and scaling of a contact's shape measures to display units. Serves the multi-point
// contact handler and, as point correction, the gesture chain's coordinate converter. The model
// and the display rectangle are read at set-up, never per point; the board guards its correction
// data. Set-up and the operations run on the board's data thread.

#include "GestureEvents.h"

class CZENTABoard;

class CMultiPointCorrection : public IZentaGesturePointCorrection {
public:
    // The largest calibrated coordinate.
    static constexpr long kBoardMax = 4095;

    // `board` (not owned) is the board object of board number `boardNumber`, of model `model`.
    // Reads the display rectangle.
    CMultiPointCorrection(CZENTABoard& board, int boardNumber, unsigned char model);

    // Takes the model and reads the display rectangle again.
    void SetUp(unsigned char model);

    // Corrects a raw position: `calibrated` in board units, `display` on the screen,
    // `displaySecond` the display point before clamping. False only when an oriented board
    // refuses the point; an unoriented board passes it (default-corrected for the models that
    // need it) clamped to the board range.
    bool CorrectRawPt(CFPoint& raw, CFPoint& calibrated, CFPoint& display, CFPoint& displaySecond) override;
    // Scales the shape measures from board units to display units (the display rectangle over
    // 4096); the two lengths measured along `angle` (degrees) with the axis the angle leans to.
    // The angle and the unscaled measure stay.
    void ScalePointData(float& a, float& b, float& width, float& height, float& angle, float& unscaled,
                        float& lengthA, float& lengthB) const;

private:
    bool NeedsDefaultCorrection() const;

    CZENTABoard& m_board;
    int m_nBoard;
    unsigned char m_nModel;
    // Display units per board unit, from the display rectangle of the last set-up.
    float m_fScaleX = 0.0f;
    float m_fScaleY = 0.0f;
};
