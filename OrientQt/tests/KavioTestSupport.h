#pragma once
// The camera boards' calibration and enumeration against the real service: a legacy camera
// board with its camera bar or a large camera board on the simulator, views into the runs and
// dialogs, and watchers that answer the questions and the system type choice as a case says.

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "CZBSDK2Advanced.h"
#include "CameraBoardAnswers.h"
#include "KavioCalibration.h"
#include "KavioCalibrationDlg.h"
#include "KavioCameraEnumeration.h"
#include "KavioCameraEnumerationDlg.h"
#include "OrientServiceFixture.h"

namespace kaviotest {

constexpr int kServiceWaitMs = 30000;
constexpr int kLegacyKavioModel = 139;
constexpr int kLargeCameraModel = 157;

// The inside of a camera board's dialog of class Dlg, for the cases to read and to fire timers.
template <class Dlg>
class KavioView : public Dlg {
public:
    using Dlg::Dlg;
    static KavioView* Of(CCODlgBase* dialog) { return static_cast<KavioView*>(dialog); }
    int Current() const { return this->m_nCurrentPoint; }
    int Total() const { return this->m_points.GetTotalPoints(); }
    int CameraCount() const { return this->dialogCameraCount; }
    int Retries() const { return this->retriesLeft; }
    int Firmware() const { return this->firmwareValue; }
    bool Flashing() const { return this->m_bFlashTarget; }
    int CrossImage() const { return this->m_nCrossImage; }
    QPoint Cross() const { return this->m_targetPosition; }
    QString Line(int i) const { return this->m_messageParts[i]; }
    QString DisplayHint() const { return this->m_displayHint; }
    QString BackHint() const { return this->m_backHint; }
    QTimer* BadCamerasTimer() const { return this->badCamerasTimer; }
    int Alive() const { return static_cast<int>(std::count(std::begin(this->cameraAlive), std::end(this->cameraAlive), 1)); }
    QPoint Target(int index) const
    {
        int x = -1, y = -1;
        this->m_points.GetPointToDraw(index, x, y);
        return QPoint(x, y);
    }
    // The five prompt lines and the display hint, "|" between them.
    QString Lines() const
    {
        QStringList lines;
        for (const QString& part : this->m_messageParts)
            lines << part;
        return (lines << this->m_displayHint).join("|");
    }
};

using CalibrationView = KavioView<CKavioCalibrationDlg>;
using EnumerationView = KavioView<CKavioCameraEnumerationDlg>;

// A run whose dialogs the case reads.
template <class Run>
class OpenRun : public Run {
public:
    using Run::Run;
    CCODlgBase* Dialog(int index = 0) const { return this->m_dialogs.value(index, nullptr); }
    int DialogCount() const { return this->m_dialogs.size(); }
    int SystemType() const { return this->cameraSystemType; }
};

using CalibrationRun = OpenRun<CKavioCalibration>;
using EnumerationRun = OpenRun<CKavioCameraEnumeration>;

// Answers each question box that opens with the next of its answers (then No) and keeps the
// texts; a system type choice is answered with its item, or cancelled without one.
class Answerer : public QObject {
public:
    explicit Answerer(QList<QMessageBox::StandardButton> answers = {}, std::optional<QString> item = std::nullopt)
        : m_answers(std::move(answers)), m_item(std::move(item))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Answer(); });
        m_timer.start(10);
    }
    const QStringList& Seen() const { return m_seen; }
    // Each box's default and escape buttons were Yes and No.
    bool YesDefaultNoEscape() const { return m_buttonsRight; }

private:
    void Answer()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                m_seen << box->windowTitle() + "|" + box->text();
                m_buttonsRight = m_buttonsRight && static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Yes) &&
                                 box->escapeButton() == box->button(QMessageBox::No) &&
                                 box->icon() == QMessageBox::NoIcon;
                const QMessageBox::StandardButton answer = m_answers.isEmpty() ? QMessageBox::No : m_answers.takeFirst();
                box->button(answer)->click();
            } else if (auto* choice = qobject_cast<QInputDialog*>(widget)) {
                m_seen << choice->windowTitle() + "|" + choice->labelText() + "|" + choice->comboBoxItems().join(",");
                if (m_item) {
                    choice->setTextValue(*m_item);
                    choice->accept();
                } else {
                    choice->reject();
                }
            }
        }
    }

    QTimer m_timer;
    QList<QMessageBox::StandardButton> m_answers;
    std::optional<QString> m_item;
    QStringList m_seen;
    bool m_buttonsRight = true;
};

class KavioServiceTest : public orienttest::OrientClientTest {
protected:
    // The legacy camera board with a bar of that many cameras (on those screens, else one).
    void StartKavioBoard(uint8_t cameras, const std::function<void(zbtest::LegacyProfile&)>& adjust = {},
                         const std::optional<zbtest::XvfbScreens>& screens = std::nullopt)
    {
        zbtest::LegacyProfile profile = zbtest::KavioBoardProfile(cameras);
        if (adjust)
            adjust(profile);
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(screens));
        EnterBoard(Simulator(profile), false);
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        OpenClient();
        ASSERT_NO_FATAL_FAILURE(WaitForModel(kLegacyKavioModel));
    }

    // The large camera board on one screen of that size.
    void StartLargeBoard(bool twentyFivePoint, const char* screen = "1920x1080")
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(zbtest::XvfbScreens{{screen}, false}));
        EnterBoard(Simulator(zbtest::LargeCameraBoardProfile(twentyFivePoint)));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        OpenClient();
        ASSERT_NO_FATAL_FAILURE(WaitForModel(kLargeCameraModel));
    }

    // The service's system type of board 1 once the controller has reported that many cameras.
    void ReportSystemType(uint8_t cameras)
    {
        Board().SendFrame(zbtest::KavioSystemTypeReport(cameras).command, zbtest::KavioSystemTypeReport(cameras).payload);
        ASSERT_TRUE(orienttest::Within([&] { return SystemType() == cameras; })) << Log();
    }

    int SystemType() { return CZBSDK2BoardSettings(m_core.get()).ZBSDKGetKavioSystemType(1); }

    // The host's camera settings queries (B0 [target, 05, ..]) the bar heard.
    size_t SettingsQueries() const
    {
        return m_simulators.at(0)->Log().Count(
            [](const zbtest::LoggedFrame& f) { return f.IsFrom(0xB0) && f.payload.size() >= 2 && f.payload[1] == 0x05; });
    }
};

}  // namespace kaviotest
