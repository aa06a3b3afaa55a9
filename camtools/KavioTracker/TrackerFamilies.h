#pragma once
// The tracker frames and lines of the four camera-board families: how tracker data becomes lines,
// where each camera sits, the colours, and when the view rolls over and repaints.

#include <memory>

#include "CTrackerEvent.h"
#include "CTrackerFrame.h"
#include "CTrackerLine.h"
#include "TrackerGeometry.h"

// Camera placements.
extern const CameraMatrix KAVIO_MATRIX[4];
extern const CameraMatrix HALCYRA_MATRIX[2];
extern const CameraMatrix BELLAGON_MATRIX_TOP[2];
extern const CameraMatrix BELLAGON_MATRIX_BOTTOM[2];

class CTrackerLineHalcyra : public CTrackerLine {
public:
    CTrackerLineHalcyra(CTrackerFrame* frame, int camera);
    void paint(QPainter& painter) override;
    void SetContactState(int state) override;
    std::vector<QLineF> Segments() const override;

    double m_k = 1.0;
    bool m_farEdgeBounce = false;
    bool m_bounce = false;
};

class CTrackerFrameHalcyra : public CTrackerFrame {
    Q_OBJECT
public:
    CTrackerFrameHalcyra(CTrackerQt* owner, int board, QWidget* parent);
    void KavioTrackerData(int board, int camera, int sequence, int kind, int index, int state, short angle) override;

private:
    int m_lastSequence = 0;
};

// A line from a camera's corner, coloured by the family's table.
class CTrackerLineStraight : public CTrackerLine {
public:
    using CTrackerLine::CTrackerLine;
    void paint(QPainter& painter) override;
    std::vector<QLineF> Segments() const override;

protected:
    virtual CameraMatrix Placement() const = 0;
};

class CTrackerLineKavio : public CTrackerLineStraight {
public:
    using CTrackerLineStraight::CTrackerLineStraight;
    void SetContactState(int state) override;

protected:
    CameraMatrix Placement() const override;
};

class CTrackerFrameKavio : public CTrackerFrame {
    Q_OBJECT
public:
    CTrackerFrameKavio(CTrackerQt* owner, int board, QWidget* parent);
    ~CTrackerFrameKavio() override;
    void KavioTrackerData(int board, int camera, int sequence, int kind, int index, int state, short angle) override;

private:
    std::unique_ptr<CTrackerEvent> m_pending;
};

class CTrackerLineBellagon : public CTrackerLineStraight {
public:
    CTrackerLineBellagon(CTrackerFrame* frame, int camera);
    void SetContactState(int state) override;
    void SetCameraLocation(bool bottom);

protected:
    CameraMatrix Placement() const override;

private:
    CameraMatrix m_matrix[2];
};

class CTrackerFrameBellagon : public CTrackerFrame, public CZBSDK2DiagEventHandler {
    Q_OBJECT
public:
    CTrackerFrameBellagon(CTrackerQt* owner, int board, QWidget* parent);
    ~CTrackerFrameBellagon() override;
    void KavioTrackerData(int board, int camera, int sequence, int kind, int index, int state, short angle) override;
    void OnRawDataFromController(int board, int id, unsigned char* data, int length) override;
    bool BottomCameras() const { return m_bottomCameras; }

protected:
    void InitFamily() override;

private:
    int m_lastSequence = 0;
    bool m_bottomCameras = true;
    // The camera-location reports were asked for (and are given back when the frame goes).
    bool m_rawRequested = false;
};

class CTrackerLinePellion : public CTrackerLineStraight {
public:
    CTrackerLinePellion(CTrackerFrame* frame, int camera);
    void SetContactState(int state) override;
    void SetKavioCameraPositions(float p0, float p1, float p2, float p3);
    CameraMatrix Matrix(int camera) const { return m_matrix[camera]; }

protected:
    CameraMatrix Placement() const override;

private:
    CameraMatrix m_matrix[4];
    float m_positions[4] = {0, 0, 0, 0};
};

class CTrackerFramePellion : public CTrackerFrame {
    Q_OBJECT
public:
    CTrackerFramePellion(CTrackerQt* owner, int board, QWidget* parent);
    void KavioTrackerData(int board, int camera, int sequence, int kind, int index, int state, short angle) override;
    void OnKavioCameraPositions(int board, float p0, float p1, float p2, float p3) override;
    void OnKavioAspectRatioAndDeltaAngles(double aspect, double second, double, double, double) override;

public Q_SLOTS:
    void onCalibrateTimer() override;

private:
    int m_lastSequence = 0;
    int m_endOfFrame = 0;
    float m_positions[4] = {0, 0, 0, 0};
};
