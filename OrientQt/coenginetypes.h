#pragma once
// The values the orientation engine passes to the modes it builds.

// The kind of orientation a mode performs.
enum ORIENT_TYPE : int {
    ORIENT_TYPE_STANDARD = 0,
    ORIENT_TYPE_AFTER_CALIBRATION = 1,
    ORIENT_TYPE_STRIP = 3,
    ORIENT_TYPE_NON_PROJECTED = 4,
    ORIENT_TYPE_PROJECTOR_PEN = 5,
};

// The kind of calibration a camera mode performs.
enum CALIBRATION_TYPE : int {
    CALIBRATION_TYPE_KAVIO = 0,
    CALIBRATION_TYPE_BELLAGON = 1,
    CALIBRATION_TYPE_CORVEX = 2,
    CALIBRATION_TYPE_LARGE_WALL = 4,
};

// A board's orientation precision as the service stores it; the engine turns it into a grid.
enum _ORIENT_PRECISION : int {
    ORIENT_PRECISION_4_POINTS = 0,
    ORIENT_PRECISION_9_POINTS = 1,
    ORIENT_PRECISION_20_POINTS = 2,
    ORIENT_PRECISION_80_POINTS = 5,
    ORIENT_PRECISION_8_POINTS = 6,
    ORIENT_PRECISION_12_POINTS = 7,
    ORIENT_PRECISION_15_POINTS = 8,
    ORIENT_PRECISION_CUSTOM = 9,
    ORIENT_PRECISION_6_POINTS = 10,
};

// The records of a table run, owned by the engine for the whole run and handed to both table modes.
struct ProjMatrix_t {
    // The 2 x 3 projection of one camera, in row order.
    double a0, a1, a2;
    double b0, b1, b2;
};

struct OrientOrCalibPoint_t {
    double x, y;         // table position of the observation
    double edge1[20];    // per camera, 0 where it had none
    double edge2[20];
    unsigned char visible[20];  // 1 where the camera's edges hold a report
};
