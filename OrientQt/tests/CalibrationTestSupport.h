#pragma once
// The camera calibrations against the real service with a simulated camera controller whose
// two cameras are the known test cameras; a watcher that answers the calibration's boxes.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <vector>

#include "CameraControllerAnswers.h"
#include "CalibrationDlg.h"
#include "CameraModelSupport.h"
#include "OrientServiceFixture.h"

namespace calibrationtest {

using Bytes = std::vector<uint8_t>;
using zbtest::LoggedFrame;

constexpr int kServiceWaitMs = 30000;

inline zbtest::SimulatedCamera Simulated(const camera_model::PinholeCamera& camera)
{
    zbtest::SimulatedCamera simulated;
    simulated.coefficients = camera.coefficients();
    simulated.focal = static_cast<float>(camera.focal);
    simulated.centre = static_cast<float>(camera.centre);
    return simulated;
}

// The 15 targets of a full screen of that size, in board units.
inline std::vector<tagZBSDK_ORIENT_PTS> ScreenTargets(int width, int height)
{
    COrientPoints grid;
    grid.InitializePoints(CO_PRECISION_15_POINTS, width, height);
    std::vector<tagZBSDK_ORIENT_PTS> points(grid.GetTotalPoints());
    grid.GetPointsInBoardCoordinates(points.data(), static_cast<int>(points.size()));
    return points;
}

// The inside of a calibration dialog of class Dlg, for the cases to read.
template <class Dlg>
class CalibrationView : public Dlg {
public:
    using Dlg::Dlg;
    static CalibrationView* Of(CCODlgBase* dialog) { return static_cast<CalibrationView*>(dialog); }
    int State() const { return this->calibrationState; }
    int Current() const { return this->m_nCurrentPoint; }
    int Count() const { return this->pointCount; }
    int Tolerance() const { return this->stableTolerance; }
    int Required() const { return this->stableRequired; }
    double Column(int camera, int target) const { return this->cameraColumn[camera].at(target); }
    const double* Coefficients(int camera) const { return this->cameraCoefficients[camera]; }
    float Focal(int camera) const { return this->focalLength[camera]; }
    float Centre(int camera) const { return this->opticalCentre[camera]; }
    QString BackHint() const { return this->m_backHint; }
    int Cross() const { return this->m_nCrossImage; }
    QPoint CrossAt() const { return this->m_targetPosition; }
    QPointF BoardPoint(int target) const { return QPointF(this->boardX.at(target), this->boardY.at(target)); }
    // The target's move to the next one played out (the move ends with the cross red), so that
    // the cross shows what the pen does at once.
    void EndMove()
    {
        while (!this->m_animationPath.isEmpty())
            this->animationTimerTimeout();
    }
    // Puts the run in that state at that target, as the sequence would have.
    void Enter(int state, int target)
    {
        this->calibrationState = state;
        this->m_nCurrentPoint = target;
        this->m_points.MoveCurrentPoint(target);
    }
    QPoint Target(int index) const
    {
        int x = -1, y = -1;
        this->m_points.GetPointToDraw(index, x, y);
        return QPoint(x, y);
    }
    // The targets in board units, as the dialog hands them to the solver.
    std::vector<tagZBSDK_ORIENT_PTS> BoardPoints()
    {
        std::vector<tagZBSDK_ORIENT_PTS> points(this->pointCount);
        this->m_points.GetPointsInBoardCoordinates(points.data(), this->pointCount);
        return points;
    }
};

// Answers every message box that opens (Yes) and keeps "title|text" of each.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                m_seen.push_back(box->windowTitle() + "|" + box->text());
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                m_defaultIsYes = m_defaultIsYes && yes && static_cast<QAbstractButton*>(box->defaultButton()) == yes;
                if (yes)
                    yes->click();
            }
        });
        m_timer.start(10);
    }
    const QStringList& Seen() const { return m_seen; }
    bool DefaultIsYes() const { return m_defaultIsYes; }

private:
    QTimer m_timer;
    QStringList m_seen;
    bool m_defaultIsYes = true;
};

class CalibrationServiceTest : public orienttest::OrientClientTest {
protected:
    // The service with one camera controller of that model, and this process its client.
    void StartService(int model) { StartService(zbtest::CameraControllerProfile(model), model); }

    // The same with a controller of that profile, which the service takes for `model`.
    void StartService(const zbtest::Protocol2Profile& profile, int model)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(std::nullopt));
        auto simulator = Simulator(profile);
        m_answers.Install(*simulator);
        EnterBoard(std::move(simulator));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        OpenClient();
        ASSERT_NO_FATAL_FAILURE(WaitForModel(model));
    }

    void Send(const zbtest::SimulatorReply& reply) { Board().SendFrame(reply.command, reply.payload); }

    // The pen at board point (x, y) for `samples` reports, then lifted.
    void Hold(double x, double y, int samples)
    {
        for (int k = 0; k < samples; ++k)
            Send(m_answers.PenAt(x, y));
        Send(m_answers.PenAt(x, y, 0));
    }

    // The host's commands of the calibration (lens, alignment, switch, coefficients) in order.
    std::vector<LoggedFrame> Commands() const
    {
        std::vector<LoggedFrame> commands;
        for (const LoggedFrame& frame : Board().Log().Entries())
            for (int id : {0xAC, 0x0F, 0xB1, 0x12})
                if (frame.IsFrom(id))
                    commands.push_back(frame);
        return commands;
    }

    size_t CountFrom(int command, const Bytes& payload) const
    {
        return Board().Log().Count([&](const LoggedFrame& f) { return f.IsFrom(command) && f.payload == payload; });
    }

    zbtest::CControllerSimulator& Board() const { return *m_simulators.at(0); }

    zbtest::CCameraControllerAnswers m_answers{Simulated(camera_model::leftCamera()),
                                               Simulated(camera_model::rightCamera())};
};

}  // namespace calibrationtest
