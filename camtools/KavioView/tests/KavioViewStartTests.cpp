// The start-up rules and the geometry by model: which boards the program serves, its command
// line, the bands of each model and the width of a block reply's count field.

#include <gtest/gtest.h>

#include "CImageViewer.h"
#include "CPellionImageViewer.h"
#include "KavioViewStart.h"

namespace kavioview_start_tests {

TEST(KavioViewStart, OnlyTheCameraBoardsOfTheViewerAreSupported)
{
    for (int model : {139, 142, 153, 157, 165, 168})
        EXPECT_TRUE(IsSupportedBoard(model)) << model;
    for (int model : {0, 133, 138, 144, 147, 148, 149, 155, 156, 166, 255})
        EXPECT_FALSE(IsSupportedBoard(model)) << model;
}

struct ArgumentCase {
    QStringList arguments;
    int board;
    bool autosave;
    QString fileName;
};

TEST(KavioViewStart, CommandLineGivesBoardModeAndFile)
{
    const ArgumentCase cases[] = {
        {{"KavioView"}, 0, false, "KavioView-"},
        {{"KavioView", "3"}, 3, false, "KavioView-"},
        {{"KavioView", "3", "0"}, 3, false, "KavioView-3"},
        {{"KavioView", "x7", "0"}, 0, false, "KavioView-x7"},
        {{"KavioView", "3", "out.png", "-autosave"}, 3, true, "out.png"},
        {{"KavioView", "3", "out.png", "-AutoSave"}, 3, true, "out.png"},
        {{"KavioView", "3", "out.png", "-save"}, 3, false, "KavioView-3"},
    };
    for (const ArgumentCase& c : cases) {
        const KavioViewArguments read = ReadKavioViewArguments(c.arguments);
        const std::string line = c.arguments.join(' ').toStdString();
        EXPECT_EQ(c.board, read.board) << line;
        EXPECT_EQ(c.autosave, read.autosave) << line;
        EXPECT_EQ(c.fileName, read.fileName) << line;
    }
}

struct GeometryCase {
    unsigned char model;
    int systemType;
    int kind, mask, width, rows, height;
    std::array<int, 4> offsets;
};

TEST(KavioViewStart, GeometryFollowsModelAndSystemType)
{
    const GeometryCase cases[] = {
        {139, 0, 1, 0x6, 648, 20, 41, {0, 0, 13608, 0}},
        {139, 2, 1, 0x6, 648, 20, 41, {0, 0, 13608, 0}},
        {139, 3, 1, 0x7, 648, 20, 62, {0, 13608, 27216, 0}},
        {139, 4, 1, 0xF, 648, 20, 83, {0, 13608, 27216, 40824}},
        {144, 0, 0, 0x3, 900, 20, 41, {0, 18900, 0, 0}},
        {155, 0, 0, 0x3, 900, 20, 41, {0, 18900, 0, 0}},
        {153, 0, 2, 0xF, 752, 32, 131, {0, 24816, 49632, 74448}},
        {168, 9, 2, 0xF, 752, 32, 131, {0, 24816, 49632, 74448}},
        {133, 0, 3, 0x0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const GeometryCase& c : cases) {
        const CameraGeometry g = GeometryForModel(c.model, c.systemType);
        const std::string name = std::to_string(c.model) + "/" + std::to_string(c.systemType);
        EXPECT_EQ(c.kind, g.kind) << name;
        EXPECT_EQ(c.mask, g.mask) << name;
        EXPECT_EQ(c.width, g.width) << name;
        EXPECT_EQ(c.rows, g.rows) << name;
        EXPECT_EQ(c.height, g.height) << name;
        for (int k = 0; k < 4; ++k)
            if (c.mask & (1 << k))
                EXPECT_EQ(c.offsets[k], g.offsets[k]) << name << " camera " << k;
    }
}

TEST(KavioViewStart, CountFieldHoldsTheFrameSizesSignificantBytes)
{
    const std::pair<uint32_t, int> cases[] = {{752u * 32, 2}, {752u * 100, 3}, {8u * 8, 1},
                                              {0x01000000u, 4}, {0xFFFFu, 2}, {0x10000u, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, CPellionImageViewer::CountFieldWidth(c.first)) << c.first;
}

}  // namespace kavioview_start_tests
