#pragma once
// The slate's mouse-puck height correction grid: 34 rows (x) by 25 columns (y) of cells 512 units
// wide; 128 means no correction.

constexpr int kSlateHeightGridRows = 34;
constexpr int kSlateHeightGridColumns = 25;
constexpr int kSlateHeightGridCell = 512;
constexpr int kSlateHeightNoCorrection = 128;

extern const unsigned char kSlateHeightGrid[kSlateHeightGridRows][kSlateHeightGridColumns];
