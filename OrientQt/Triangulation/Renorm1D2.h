#pragma once
// The coefficients of both cameras of a camera-based board from n targets (see DDUtility.h for the
// camera model). Any thread; works on the caller's arrays only.

// u0, u1: the n columns camera 0 and camera 1 saw; X, Y: the n targets' board coordinates.
// P0, P1: six coefficients each, written only when both cameras were solved (the result is true).
// angle0, angle1 (each camera's viewing angle) are written with P0 and P1; spacing, from targets 0
// and 2 with the focal lengths and optical centres, is written first, whatever follows (when there
// are at least three targets). False when either camera's renormalisation fails, when there are
// fewer than five targets, and when one camera's columns are all equal or all targets coincide
// (nothing to normalise).
bool renorm1D2(double focal0, double focal1, double centre0, double centre1, double* u0,
               double* u1, double* X, double* Y, int n, double* angle0, double* angle1,
               double* spacing, double* P0, double* P1);
