#pragma once
// Compares a rendered picture with a small PNG kept beside a module's tests
// (<module>/tests/data/<name>.png, found through TestSourceDir()).
//
// Two pixels differ when any of their four channels (alpha included, colours unpremultiplied)
// differ by more than the channel tolerance; the picture matches when the sizes agree and the
// share of differing pixels is at most the allowed share. On a mismatch the actual picture and a
// difference picture (differing pixels red, the others a faded copy) are written to
// golden-failures/ under the working folder, and the message names them.
// With ZB_UPDATE_GOLDENS set in the environment the actual picture replaces the stored one and the
// comparison passes; nothing else ever writes the stored pictures.

#include <gtest/gtest.h>

class QImage;

namespace zbtest {

struct GoldenTolerance {
    int channel = 0;             // largest difference of one channel, 0..255, that still agrees
    double differingShare = 0;   // share of pixels, 0..1, that may differ beyond it
};

::testing::AssertionResult MatchesGolden(const QImage& actual, const char* name,
                                         GoldenTolerance tolerance = {});

}  // namespace zbtest
