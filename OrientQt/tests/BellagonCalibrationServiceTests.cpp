// The camera bar's calibration against the real service with a simulated camera bar: the bezel
// finding's answers and time-outs, the pen's report mode, the steady pen that turns the target
// green and is taken on the lift, the grace period after green, the pen's button, and a whole
// run whose targets and camera columns the service stores.

#include <gtest/gtest.h>

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BellagonCalibration.h"
#include "BellagonCalibrationDlg.h"
#include "CalibrationTestSupport.h"
#include "NetNamespace.h"
#include "OrientPoints.h"
#include "OrientDelay.h"
#include "ServiceProcess.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "XBellCounter.h"

namespace {

using calibrationtest::Bytes;
using orienttest::Within;

constexpr int kNamespaceMs = 110000;
constexpr int kTargets = 15;
constexpr int kSteady = 20;
const QString kCamerasBox =
    "Calibration|The cameras aren't working properly.\n\nRemove all objects that are obstructing the cameras, dim the "
    "lighting in the room or move the interactive whiteboard away from direct light.";
const QString kRestartBox = "Calibration|An error occurred. Restart your ZENTA product.";

class BarView : public calibrationtest::CalibrationView<CBellagonCalibrationDlg> {
public:
    static BarView* Of(CCODlgBase* dialog) { return static_cast<BarView*>(dialog); }
    bool Found() const { return bezelFound; }
    int BezelStatus() const { return bezelStatus; }
    QTimer* BezelTimer() const { return bezelTimer; }
    QTimer* GraceTimer() const { return graceTimer; }
    int Grace() const { return graceValue; }
    int Stable() const { return stableCount; }
    bool Green() const { return m_nCrossImage == kGreenCross; }
    QString Prompt() const { return m_messageParts[0]; }
    // The first target's flashing played out, so that the cross shows what the pen does.
    void EndFlash()
    {
        for (int step = 0; step < 8 && m_bFlashTarget; ++step)
            flashTwiceTimerTimeout();
    }
};

class OpenBarRun : public CBellagonCalibration {
public:
    using CBellagonCalibration::CBellagonCalibration;
    CCODlgBase* Dialog() const { return m_dialogs.value(m_nCurrentScreen, nullptr); }
    // A dialog of another screen.
    CCODlgBase* Other() const
    {
        for (CCODlgBase* dialog : m_dialogs)
            if (dialog != Dialog())
                return dialog;
        return nullptr;
    }
};

// Each message box as it shows: "title|text", whether its only button is a default Yes, its parent.
class ShownBoxes : public QObject {
public:
    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            seen.push_back(box->windowTitle() + "|" + box->text());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            onlyDefaultYes = onlyDefaultYes && yes && box->buttons().size() == 1 &&
                             static_cast<QAbstractButton*>(box->defaultButton()) == yes;
            parents.push_back(box->parentWidget());
            modalities.push_back(box->windowModality());
        }
        return false;
    }
    QStringList seen;
    bool onlyDefaultYes = true;
    std::vector<QWidget*> parents;
    std::vector<Qt::WindowModality> modalities;
};

// Whether each row of that square is of one colour (the background runs from top to bottom).
bool Uniform(const QImage& image, QPoint centre, int half)
{
    for (int y = centre.y() - half; y <= centre.y() + half; ++y)
        for (int x = centre.x() - half; x <= centre.x() + half; ++x)
            if (image.pixel(x, y) != image.pixel(centre.x() - half, y))
                return false;
    return true;
}

void Fire(QTimer* timer)
{
    ASSERT_TRUE(timer && timer->isActive());
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
}

// The value of that key of board 1 in the settings store's files, without quotes; empty when none
// has it.
std::string StoredValue(const std::string& key)
{
    const std::string suffix = "\\Board1\\" + key;
    const char* root = std::getenv(zbtest::kSettingsRootVariable);
    if (!root)
        return {};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos || equals < suffix.size() ||
                line.compare(equals - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::string value = line.substr(equals + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// "a,b c,d ..." as pairs.
std::vector<std::pair<double, double>> Pairs(const std::string& text)
{
    std::vector<std::pair<double, double>> pairs;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const size_t comma = word.find(',');
        if (comma == std::string::npos)
            return {};
        pairs.emplace_back(std::stod(word.substr(0, comma)), std::stod(word.substr(comma + 1)));
    }
    return pairs;
}

class BarWithService : public calibrationtest::CalibrationServiceTest {
protected:
    void StartBar(int model, const std::optional<zbtest::XvfbScreens>& screens = std::nullopt)
    {
        m_model = model;
        if (!screens) {
            ASSERT_NO_FATAL_FAILURE(StartService(model));
        } else {
            ASSERT_NO_FATAL_FAILURE(PrepareScreens(screens));
            auto simulator = Simulator(zbtest::CameraControllerProfile(model));
            m_answers.Install(*simulator);
            EnterBoard(std::move(simulator));
            ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(calibrationtest::kServiceWaitMs));
            OpenClient();
            ASSERT_NO_FATAL_FAILURE(WaitForModel(model));
        }
        ASSERT_NO_FATAL_FAILURE(AwaitServiceLensQueries(1));
    }

    // The service asks both cameras' lens settings itself in its start-up, which begins again when
    // the model changes. Their replies reach the dialog too, and a lens reply in any state makes
    // it begin sampling anew: a run starts once the service's `times`th queries were heard.
    void AwaitServiceLensQueries(size_t times)
    {
        ASSERT_TRUE(Within([&] { return CountFrom(0xAC, {0x36, 0}) == times && CountFrom(0xAC, {0x36, 1}) == times; }))
            << Board().Log().Text();
    }

    uint8_t Target() const { return m_model == 144 ? 3 : 98; }

    void ShowRun()
    {
        m_run = std::make_unique<OpenBarRun>(1, m_model, CALIBRATION_TYPE_BELLAGON, CO_PRECISION_15_POINTS);
        m_run->show();
        m_dialog = BarView::Of(m_run->Dialog());
        ASSERT_TRUE(m_dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    // Shown, the bezel found and sampling the first target.
    void ShowFound()
    {
        ASSERT_NO_FATAL_FAILURE(ShowRun());
        ASSERT_TRUE(Within([&] { return m_dialog->Found() && m_dialog->State() == 5; })) << Board().Log().Text();
        m_dialog->EndFlash();
    }

    // `count` reports of the pen resting at those columns, handled.
    void Rest(float column0, float column1, int count)
    {
        const int before = m_dialog->Stable();
        for (int k = 0; k < count; ++k)
            Send(m_answers.ColumnReport(column0, column1, 3));
        ASSERT_TRUE(Within([&] { return m_dialog->Stable() == before + count; })) << m_dialog->Stable();
    }

    // The pen lifted; the report handled once `done` holds.
    void Lift(const std::function<bool()>& done)
    {
        Send(m_answers.ColumnReport(0, 0, 0));
        ASSERT_TRUE(Within(done)) << m_dialog->Current() << " " << m_dialog->State();
        m_dialog->EndMove();
    }

    // Target i green and taken; the pen lifted again, so the next one is sampled.
    void Take(int i, float column0, float column1)
    {
        ASSERT_NO_FATAL_FAILURE(Rest(column0, column1, kSteady));
        ASSERT_TRUE(m_dialog->Green());
        ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->Current() == i + 1 && m_dialog->State() == 6; }));
        ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->State() != 6; }));
    }

    // That box alone was shown, over the dialog and with a default Yes, for 3 s.
    void ExpectOneBox(const ShownBoxes& boxes, const QString& box)
    {
        EXPECT_EQ(boxes.seen, QStringList{box});
        EXPECT_TRUE(boxes.onlyDefaultYes);
        EXPECT_EQ(boxes.parents, std::vector<QWidget*>{m_dialog.data()});
        EXPECT_EQ(m_waits.Waits(), std::vector<unsigned long>{3000});
    }

    std::vector<Bytes> PenModes() const { return m_answers.IrPenCommands(); }
    // Whether the last pen mode sent is, or soon becomes, that one.
    bool LastPenModeBecomes(const Bytes& mode) const
    {
        return Within([&] { return !PenModes().empty() && PenModes().back() == mode; });
    }

    void TearDown() override
    {
        m_run.reset();
        CalibrationServiceTest::TearDown();
    }

    int m_model = 144;
    OrientDelay::RecordedWaits m_waits;
    std::unique_ptr<OpenBarRun> m_run;
    QPointer<BarView> m_dialog;
};

// The first answer to bezel finding decides: targets, the cameras' box and no targets, or a longer
// wait. A dialog without targets closes on Escape or the pen's button.
TEST_F(BarWithService, TheBezelAnswerDecidesWhetherTheTargetsShow)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    enum Close { kEscape, kPenButton };
    const struct {
        const char* name;
        Bytes reply;
        const char* outcome;  // "found", "failed" or "in progress"
        Close close;
        // Handed to the dialog itself: the service forwards no bezel reply shorter than 3 bytes.
        bool direct;
    } cases[] = {
        {"found", {3, 0, 1}, "found", kEscape, false},
        {"failed", {3, 0, 2}, "failed", kEscape, false},
        {"in progress", {3, 0, 0}, "in progress", kEscape, false},
        {"two bytes and no status before", {3, 0}, "failed", kPenButton, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string outcome = c.outcome;
        m_answers.SetBezelReply(c.reply);
        if (c.direct)
            Board().SetHandler(0xA7, [](const zbtest::LoggedFrame&) { return std::vector<zbtest::SimulatorReply>{}; });
        m_waits.Clear();
        const size_t lensQueries = CountFrom(0xAC, {0x36, 0});
        const size_t bezelQueries = CountFrom(0xA7, {3, 0});
        ShownBoxes boxes;
        ASSERT_NO_FATAL_FAILURE(ShowRun());
        // The pen's report mode on, then this run's bezel finding.
        ASSERT_TRUE(Within([&] { return CountFrom(0xA7, {3, 0}) > bezelQueries; }));
        ASSERT_FALSE(PenModes().empty());
        EXPECT_TRUE(LastPenModeBecomes({3, 0, 2, 3}));
        if (c.direct) {
            Bytes reply = c.reply;
            m_dialog->OnRawDataFromController(1, 0xA7, reply.data(), static_cast<int>(reply.size()));
        }
        if (outcome == "found") {
            ASSERT_TRUE(Within([&] { return m_dialog->State() == 5; })) << Board().Log().Text();
            EXPECT_TRUE(m_dialog->Found());
            EXPECT_EQ(m_dialog->Prompt(), "Press center of target until it turns green.");
            EXPECT_EQ(CountFrom(0xAC, {0x36, 0}), lensQueries + 1);
            EXPECT_FALSE(m_dialog->BezelTimer()->isActive());
            EXPECT_TRUE(boxes.seen.isEmpty());
        } else if (outcome == "failed") {
            ASSERT_TRUE(Within([&] { return !boxes.seen.isEmpty(); }));
            ExpectOneBox(boxes, kCamerasBox);
            EXPECT_EQ(boxes.modalities, std::vector<Qt::WindowModality>{Qt::WindowModal});
            EXPECT_FALSE(m_dialog->Found());
            EXPECT_FALSE(m_dialog->BezelTimer()->isActive());
            EXPECT_EQ(m_dialog->State(), 1);
            EXPECT_EQ(CountFrom(0xAC, {0x36, 0}), lensQueries);
            EXPECT_TRUE(m_dialog->isVisible());
        } else {
            ASSERT_TRUE(Within([&] { return m_dialog->BezelTimer()->interval() == 20000; }));
            EXPECT_TRUE(m_dialog->BezelTimer()->isActive());
            EXPECT_FALSE(m_dialog->Found());
            EXPECT_TRUE(boxes.seen.isEmpty());
            const QImage waiting = m_dialog->grab().toImage();
            EXPECT_TRUE(waiting.save(QString::fromStdString(zbtest::TestOutputFolder() + "/bezel-wait.png")));
            const QPoint first = m_dialog->Target(0);
            EXPECT_TRUE(Uniform(waiting, first, 12)) << "no target while waiting";
            // A later answer finds it.
            Send({0xA7, {3, 0, 1}});
            ASSERT_TRUE(Within([&] { return m_dialog->State() == 5; }));
            EXPECT_FALSE(m_dialog->BezelTimer()->isActive());
            m_dialog->EndFlash();
            EXPECT_FALSE(Uniform(m_dialog->grab().toImage(), first, 12)) << "the targets show";
        }
        if (c.close == kEscape)
            QTest::keyClick(m_dialog, Qt::Key_Escape);
        else
            Send(m_answers.PenButton());
        EXPECT_TRUE(Within([&] { return !m_dialog->isVisible(); }));
        m_run.reset();
        // Destroyed, the pen's report mode ends.
        EXPECT_TRUE(LastPenModeBecomes({3, 0, 2, 1}));
    }
}

// Without an answer in 3 s (or 20 s after one saying "in progress") the restart box shows and the
// run stops.
TEST_F(BarWithService, NoAnswerToBezelFindingStopsTheRun)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    const struct {
        const char* name;
        bool answered;
        int interval;
    } cases[] = {
        {"in progress", true, 20000},
        {"no answer", false, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_answers.SetBezelReply({3, 0, 0});
        if (!c.answered)
            Board().SetHandler(0xA7, [](const zbtest::LoggedFrame&) { return std::vector<zbtest::SimulatorReply>{}; });
        const size_t offs = CountFrom(0xB1, {3, 0, 0, 3, 0});
        const size_t bezelQueries = CountFrom(0xA7, {3, 0});
        m_waits.Clear();
        ShownBoxes boxes;
        ASSERT_NO_FATAL_FAILURE(ShowRun());
        ASSERT_TRUE(Within([&] { return CountFrom(0xA7, {3, 0}) > bezelQueries; }));
        ASSERT_TRUE(Within([&] { return m_dialog->BezelTimer()->interval() == c.interval; }));
        ASSERT_NO_FATAL_FAILURE(Fire(m_dialog->BezelTimer()));
        ExpectOneBox(boxes, kRestartBox);
        ASSERT_EQ(boxes.modalities.size(), 1u);
        EXPECT_NE(boxes.modalities[0], Qt::NonModal);
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_FALSE(m_dialog->BezelTimer()->isActive());
        EXPECT_TRUE(Within([&] { return CountFrom(0xB1, {3, 0, 0, 3, 0}) == offs + 1; }));
        m_run.reset();
        // Destroyed, the run switches the pen off once more; waited for, so that the next case
        // counts from here and not from before an off still on its way.
        EXPECT_TRUE(Within([&] { return CountFrom(0xB1, {3, 0, 0, 3, 0}) == offs + 2; }));
    }
}

// Each dialog's bezel finding status reaches every dialog of the run; a status other than "in
// progress" ends their wait.
TEST_F(BarWithService, TheBezelStatusReachesEveryDialogOfTheRun)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144, zbtest::XvfbScreens{{"1024x768", "800x600"}, false}));
    Board().SetHandler(0xA7, [](const zbtest::LoggedFrame&) { return std::vector<zbtest::SimulatorReply>{}; });
    ASSERT_NO_FATAL_FAILURE(ShowRun());
    BarView* other = BarView::Of(m_run->Other());
    ASSERT_TRUE(other);
    ASSERT_NE(other, m_dialog.data());
    other->BezelTimer()->start(3000);  // as if it had been shown too
    ASSERT_TRUE(Within([&] { return CountFrom(0xA7, {3, 0}) > 0; }));
    const struct {
        uint8_t status;
        bool waiting;
    } answers[] = {{0, true}, {2, false}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.status);
        Send({0xA7, {3, 0, answer.status}});
        ASSERT_TRUE(Within([&] { return other->BezelStatus() == answer.status; }));
        EXPECT_EQ(other->BezelTimer()->isActive(), answer.waiting);
        EXPECT_EQ(m_dialog->BezelStatus(), answer.status);
    }
    EXPECT_FALSE(other->Found());
}

// Twenty steady reports turn the target green, the lift takes it; lifted earlier or slipping
// before green, the run starts over and the target stays. Destroyed before the end, the run
// cancels the controller's alignment.
TEST_F(BarWithService, ASteadyPenTurnsTheTargetGreenAndTheLiftTakesIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    ASSERT_NO_FATAL_FAILURE(ShowFound());
    EXPECT_EQ(m_dialog->Tolerance(), 5);
    EXPECT_EQ(m_dialog->Required(), kSteady);
    // Lifted one report short of green.
    ASSERT_NO_FATAL_FAILURE(Rest(300.5f, 700.25f, kSteady - 1));
    EXPECT_FALSE(m_dialog->Green());
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->Stable() == 0; }));
    EXPECT_EQ(m_dialog->Current(), 0);
    // A slip of 5 columns before green starts over; the next report starts the new run.
    ASSERT_NO_FATAL_FAILURE(Rest(300.5f, 700.25f, 10));
    Send(m_answers.ColumnReport(300.5f, 705.25f, 3));
    ASSERT_TRUE(Within([&] { return m_dialog->Stable() == 0; }));
    EXPECT_EQ(m_dialog->GraceTimer(), nullptr);
    EXPECT_EQ(m_dialog->Grace(), 80);
    // Green after twenty; 4 columns off is still steady and goes into the average.
    ASSERT_NO_FATAL_FAILURE(Rest(300.5f, 700.25f, kSteady));
    EXPECT_TRUE(m_dialog->Green());
    EXPECT_EQ(m_dialog->Current(), 0);
    EXPECT_EQ(m_dialog->State(), 5);
    EXPECT_DOUBLE_EQ(m_dialog->Column(0, 0), 300.5);
    EXPECT_DOUBLE_EQ(m_dialog->Column(1, 0), 700.25);
    EXPECT_TRUE(m_dialog->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/green.png")));
    ASSERT_NO_FATAL_FAILURE(Rest(304.5f, 696.25f, 5));
    EXPECT_EQ(m_dialog->GraceTimer(), nullptr);
    EXPECT_NEAR(m_dialog->Column(0, 0), (20 * 300.5 + 5 * 304.5) / 25, 1e-3);
    EXPECT_NEAR(m_dialog->Column(1, 0), (20 * 700.25 + 5 * 696.25) / 25, 1e-3);
    EXPECT_EQ(m_dialog->Current(), 0) << "taken on the lift only";
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->Current() == 1; }));
    EXPECT_EQ(m_dialog->State(), 6);
    // Reports while the pen is still down after the take are not sampled.
    Send(m_answers.ColumnReport(300.5f, 700.25f, 3));
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->State() == 5; }));
    EXPECT_EQ(m_dialog->Stable(), 0);
    const size_t cancels = CountFrom(0x0F, {4, 1, kTargets});
    m_run.reset();
    EXPECT_TRUE(Within([&] { return CountFrom(0x0F, {4, 1, kTargets}) == cancels + 1; }));
    EXPECT_TRUE(LastPenModeBecomes({3, 0, 2, 1}));
}

// After green, a slip of 5 columns gets one second: lifted within it the target is taken; slipping
// again after it the run starts over. The next target has a grace period of its own.
TEST_F(BarWithService, ASlipAfterGreenGetsTheGracePeriod)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    ASSERT_NO_FATAL_FAILURE(ShowFound());
    const float c0 = 512.0f, c1 = 1024.0f;
    ASSERT_NO_FATAL_FAILURE(Rest(c0, c1, kSteady));
    Send(m_answers.ColumnReport(c0 + 5, c1, 3));
    ASSERT_TRUE(Within([&] { return m_dialog->GraceTimer() != nullptr; }));
    EXPECT_TRUE(m_dialog->GraceTimer()->isActive());
    EXPECT_TRUE(m_dialog->GraceTimer()->isSingleShot());
    EXPECT_EQ(m_dialog->GraceTimer()->interval(), 1000);
    EXPECT_EQ(m_dialog->Stable(), kSteady) << "the slip is not sampled";
    EXPECT_TRUE(m_dialog->Green());
    EXPECT_DOUBLE_EQ(m_dialog->Column(0, 0), c0);
    // A second slip within it leaves the running period as it is.
    const QPointer<QTimer> period = m_dialog->GraceTimer();
    Send(m_answers.ColumnReport(c0 - 7, c1, 3));
    ASSERT_NO_FATAL_FAILURE(Rest(c0, c1, 1));
    EXPECT_TRUE(period && m_dialog->GraceTimer() == period.data());
    EXPECT_EQ(m_dialog->Stable(), kSteady + 1);
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->Current() == 1; }));
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->State() == 5; }));

    // The grace period runs out; the next slip drops the run.
    ASSERT_NO_FATAL_FAILURE(Rest(c0, c1, kSteady));
    Send(m_answers.ColumnReport(c0, c1 - 6, 3));
    ASSERT_TRUE(Within([&] { return m_dialog->GraceTimer() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Fire(m_dialog->GraceTimer()));
    EXPECT_EQ(m_dialog->Grace(), -1);
    EXPECT_TRUE(m_dialog->Green());
    Send(m_answers.ColumnReport(c0, c1 - 6, 3));
    ASSERT_TRUE(Within([&] { return m_dialog->Stable() == 0; }));
    EXPECT_FALSE(m_dialog->Green());
    EXPECT_EQ(m_dialog->GraceTimer(), nullptr);
    EXPECT_EQ(m_dialog->Grace(), 80);
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->Stable() == 0; }));
    EXPECT_EQ(m_dialog->Current(), 1) << "dropped, not taken";

    // Run out but lifted without another slip, the target is taken; the next one slips with a
    // grace period again.
    ASSERT_NO_FATAL_FAILURE(Rest(c0, c1, kSteady));
    Send(m_answers.ColumnReport(c0 + 9, c1, 3));
    ASSERT_TRUE(Within([&] { return m_dialog->GraceTimer() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Fire(m_dialog->GraceTimer()));
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->Current() == 2; }));
    ASSERT_NO_FATAL_FAILURE(Lift([&] { return m_dialog->State() == 5; }));
    ASSERT_NO_FATAL_FAILURE(Rest(c0, c1, kSteady));
    Send(m_answers.ColumnReport(c0 + 5, c1, 3));
    ASSERT_TRUE(Within([&] { return m_dialog->GraceTimer() != nullptr; }));
    EXPECT_TRUE(m_dialog->GraceTimer()->isActive());
    EXPECT_EQ(m_dialog->Stable(), kSteady);
    EXPECT_TRUE(m_dialog->Green());
}

// The pen's button steps back a target, and at the first one closes; other pen reports do nothing.
TEST_F(BarWithService, ThePenButtonClosesAtTheFirstTargetAndStepsBackLater)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    ASSERT_NO_FATAL_FAILURE(ShowFound());
    ASSERT_NO_FATAL_FAILURE(Take(0, 200.0f, 900.0f));
    ASSERT_NO_FATAL_FAILURE(Take(1, 210.0f, 890.0f));
    const Bytes ignored[] = {
        {3, 0, 1, 2, 0x04},  // not a pen report
        {3, 0, 0, 2, 0x0B},  // no button
        {3, 0, 0, 2},        // too short
    };
    for (const Bytes& report : ignored)
        Send({0xAB, report});
    // Handled in order: once the resting report is, the others were.
    ASSERT_NO_FATAL_FAILURE(Rest(220.0f, 880.0f, 1));
    EXPECT_EQ(m_dialog->Current(), 2);
    Send(m_answers.PenButton());
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 1; }));
    EXPECT_TRUE(m_dialog->isVisible());
    Send(m_answers.PenButton());
    ASSERT_TRUE(Within([&] { return m_dialog->Current() == 0; }));
    EXPECT_TRUE(m_dialog->isVisible());
    const size_t offs = CountFrom(0xB1, {3, 0, 0, 3, 0});
    Send(m_answers.PenButton());
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); }));
    EXPECT_EQ(m_dialog->State(), 1);
    EXPECT_TRUE(Within([&] { return CountFrom(0xB1, {3, 0, 0, 3, 0}) == offs + 1; }));
}

// A solve that fails opens the triangulation box; the raw columns on again, a steady touch
// dismisses it and the run stops.
TEST_F(BarWithService, ASteadyTouchDismissesTheTriangulationBox)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    ASSERT_NO_FATAL_FAILURE(ShowFound());
    // Once the box is open and sampling is back, the pen rests twice. Should the touch not
    // dismiss it, Yes answers it after a while, so the case fails rather than hangs.
    QPointer<QMessageBox> seen;
    QString text;
    bool touched = false, answered = false;
    int ticks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            if (!seen) {
                seen = box;
                text = box->windowTitle() + "|" + box->text();
            }
            if (!touched && m_dialog->State() == 5) {
                touched = true;
                Send(m_answers.ColumnReport(330.0f, 640.0f, 3));
                Send(m_answers.ColumnReport(330.0f, 640.0f, 3));
            } else if (touched && ++ticks > 500 && box->button(QMessageBox::Yes)) {
                answered = true;
                box->button(QMessageBox::Yes)->click();
            }
        }
    });
    watch.start(10);
    const size_t ons = CountFrom(0xB1, {3, 0, 0, 3, 3});
    // Camera 0 sees every target at one column: nothing to solve.
    const std::vector<tagZBSDK_ORIENT_PTS> points = m_dialog->BoardPoints();
    for (int i = 0; i < kTargets; ++i)
        ASSERT_NO_FATAL_FAILURE(
            Take(i, 320.0f, static_cast<float>(m_answers.Camera(1).Column(points[i].X, points[i].Y))));
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible(); }))
        << touched << answered << " " << m_dialog->State() << " " << m_dialog->Current() << " " << text.toStdString();
    EXPECT_EQ(text, "Calibration|A triangulation calculation error occurred. Start the orientation procedure again.");
    EXPECT_TRUE(touched);
    EXPECT_FALSE(answered) << "the touch did not dismiss the box";
    EXPECT_TRUE(seen.isNull()) << "the box was deleted";
    EXPECT_EQ(m_dialog->State(), 1);
    EXPECT_EQ(CountFrom(0xB1, {3, 0, 0, 3, 3}), ons + 1) << "on again before the box";
    EXPECT_TRUE(m_answers.Uploads().empty());
}

// A whole run of the model 155 bar: the solve is uploaded and the service keeps the fifteen targets
// (5 x 3) and both cameras' columns, each column twice.
TEST_F(BarWithService, AWholeRunStoresTheTargetsAndBothCamerasColumnsInTheService)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    CZBSDK2Diag diag(m_core.get());
    diag.ZBSDKSetBoardModelNumber(1, 155);
    m_model = 155;
    ASSERT_NO_FATAL_FAILURE(WaitForModel(155));
    ASSERT_NO_FATAL_FAILURE(AwaitServiceLensQueries(2));
    CZBSDK2BoardSettings settings(m_core.get());
    settings.ZBSDKSetBoardDisplayRectangle(1, 0, 1024, 600, 1824);
    ASSERT_NO_FATAL_FAILURE(ShowFound());
    EXPECT_EQ(PenModes().front(), (Bytes{98, 0, 2, 3}));
    EXPECT_EQ(CountFrom(0xA7, {98, 0}), 1u);
    EXPECT_EQ(CountFrom(0xAC, {0x36, 0}), 3u) << "the service's two and the dialog's";
    EXPECT_EQ(CountFrom(0xB1, {98, 0, 0, 3, 3}), 1u);
    EXPECT_TRUE(m_dialog->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/targets.png")));
    const std::vector<tagZBSDK_ORIENT_PTS> points = m_dialog->BoardPoints();
    ASSERT_EQ(points.size(), static_cast<size_t>(kTargets));
    for (int i = 0; i < kTargets; ++i) {
        for (int k = 0; k < kSteady; ++k)
            Send(m_answers.PenAt(points[i].X, points[i].Y));
        Send(m_answers.PenAt(points[i].X, points[i].Y, 0));
        ASSERT_TRUE(Within([&] { return m_dialog->Current() == i + 1; })) << i << Board().Log().Text();
        Send(m_answers.PenAt(points[i].X, points[i].Y, 0));
    }
    ASSERT_TRUE(Within([&] { return !m_dialog->isVisible() && m_answers.Uploads().size() == 1; }))
        << Board().Log().Text();
    std::vector<std::pair<double, double>> stored, vectors;
    ASSERT_TRUE(Within([&] {
        stored = Pairs(StoredValue("BellagonCalibrationPoints"));
        vectors = Pairs(StoredValue("BellagonCameraRegistrationVector"));
        return stored.size() == kTargets && vectors.size() == 2 * kTargets;
    })) << StoredValue("BellagonCalibrationPoints") << "\n" << StoredValue("BellagonCameraRegistrationVector");
    EXPECT_EQ(StoredValue("BellagonCalibrationPointsWidth"), "5");
    EXPECT_EQ(StoredValue("BellagonCalibrationPointsHeight"), "3");
    EXPECT_EQ(StoredValue("BellagonCameraRegistrationVectorWidth"), "5");
    EXPECT_EQ(StoredValue("BellagonCameraRegistrationVectorHeight"), "3");
    for (int i = 0; i < kTargets; ++i) {
        EXPECT_NEAR(stored[i].first, points[i].X, 0.006) << i;
        EXPECT_NEAR(stored[i].second, points[i].Y, 0.006) << i;
        for (int camera = 0; camera < 2; ++camera) {
            const auto& pair = vectors[camera * kTargets + i];
            EXPECT_EQ(pair.first, pair.second) << camera << " " << i;
            EXPECT_NEAR(pair.first, m_answers.Camera(camera).Column(points[i].X, points[i].Y), 0.01)
                << camera << " " << i;
        }
    }
    // The last target's lift stored the dialog's rectangle.
    int top = -1, left = -1, bottom = -1, right = -1;
    EXPECT_TRUE(Within([&] {
        settings.ZBSDKGetBoardDisplayRectangle(1, &top, &left, &bottom, &right);
        return top == 0 && left == 0 && bottom == 1024 && right == 1280;
    })) << top << " " << left << " " << bottom << " " << right;
    const size_t cancels = CountFrom(0x0F, {4, 1, kTargets});
    m_run.reset();
    EXPECT_TRUE(LastPenModeBecomes({98, 0, 2, 1}));
    EXPECT_EQ(CountFrom(0x0F, {4, 1, kTargets}), cancels) << "a whole run is not cancelled";
}

}  // namespace

namespace {

class BarProgram : public BarWithService {
protected:
    void SetUp() override { orienttest::QuietProgramLeaks("bar-lsan.supp"); }
};

// The orientation program calibrating a camera bar as a user starts it: the bezel found, every
// target held still and lifted, the solve uploaded, the targets stored and the program ends.
TEST_F(BarProgram, TheProgramCalibratesTheBarFromItsCommandLine)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartBar(144));
    zbtest::ServiceProcess program(ZB_VERAZE_PROGRAM, {"13", "1"}, m_x->Display());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(zbtest::Eventually([&] { return m_answers.RawColumnsOn(); }, calibrationtest::kServiceWaitMs))
        << Board().Log().Text() << program.Output();
    EXPECT_EQ(PenModes().front(), (Bytes{3, 0, 2, 3}));
    // The bar's targets on the 1280 x 1024 screen, a border of 22 and 15 pixels.
    COrientPoints grid;
    grid.SetBorderOverride(1280 / 41 - 9, 1024 / 41 - 9);
    grid.InitializePoints(CO_PRECISION_15_POINTS, 1280, 1024);
    std::vector<tagZBSDK_ORIENT_PTS> points(kTargets);
    grid.GetPointsInBoardCoordinates(points.data(), kTargets);
    // Each target taken rings the bell.
    orienttest::XBellCounter bells;
    ASSERT_TRUE(bells.Ready());
    for (int i = 0; i < kTargets; ++i) {
        const tagZBSDK_ORIENT_PTS& point = points[i];
        const auto hold = [&] {
            for (int k = 0; k < kSteady; ++k)
                Send(m_answers.PenAt(point.X, point.Y));
            Send(m_answers.PenAt(point.X, point.Y, 0));
        };
        hold();
        // Reports that reach the program before its switch's answer are not sampled: held again
        // until taken (once taken, a hold more is not sampled either).
        for (int again = 0; i == 0 && again < 5 && !zbtest::Eventually([&] { return bells.Count() > 0; }, 2000);
             ++again)
            hold();
        ASSERT_TRUE(zbtest::Eventually([&] { return bells.Count() >= i + 1; }, calibrationtest::kServiceWaitMs))
            << i << program.Output();
        // The second lift lets the next target be sampled.
        Send(m_answers.PenAt(point.X, point.Y, 0));
    }
    EXPECT_EQ(0, program.Wait(calibrationtest::kServiceWaitMs)) << program.Output() << Board().Log().Text();
    ASSERT_EQ(m_answers.Uploads().size(), 1u) << Board().Log().Text();
    std::vector<std::pair<double, double>> stored;
    ASSERT_TRUE(Within([&] { return (stored = Pairs(StoredValue("BellagonCalibrationPoints"))).size() == kTargets; }));
    for (int i = 0; i < kTargets; ++i)
        EXPECT_EQ(stored[i], std::make_pair(double(points[i].X), double(points[i].Y))) << i;
    EXPECT_EQ(Pairs(StoredValue("BellagonCameraRegistrationVector")).size(), 2u * kTargets);
    EXPECT_TRUE(LastPenModeBecomes({3, 0, 2, 1}));
    EXPECT_EQ(CountFrom(0x0F, {3, 1, kTargets}), 1u);
    EXPECT_EQ("", program.Output());
}

}  // namespace
