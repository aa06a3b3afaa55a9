#pragma once
// The board table as a user meets it: its buttons and sentence by their texts, the pictures of
// its rows, answers to the message boxes it opens, and a stub orientation program in the drivers
// folder that records how it was started. Header only.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "AppHelpers.h"
#include "Artwork.h"
#include "CZBSettingWidget.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "QtEventually.h"
#include "WidgetChecks.h"

namespace board_table_test {

constexpr int kBoxWaitMs = 20000;

// The sentences of the statuses the table shows most.
const char kServiceNotRunning[] = "The ZENTA Board service is not running.";
const char kNoBoards[] = "No ZENTA Boards are connected. ";
const char kWorking[] = "This ZENTA Board interactive whiteboard is working properly.";

template <class Button>
Button* Find(QWidget& root, const char* text)
{
    for (Button* button : root.findChildren<Button*>())
        if (button->text() == QString::fromUtf8(text))
            return button;
    ADD_FAILURE() << "no button \"" << text << "\"";
    return nullptr;
}

inline QPushButton* Push(QWidget& strip, const char* text)
{
    return Find<QPushButton>(strip, text);
}

inline QRadioButton* Radio(QWidget& strip, const char* text)
{
    return Find<QRadioButton>(strip, text);
}

inline QPushButton* Orient(QWidget& strip) { return Push(strip, "Veraze"); }
inline QPushButton* Connect(QWidget& strip) { return Push(strip, "Connect..."); }
inline QPushButton* Disconnect(QWidget& strip) { return Push(strip, "Disconnect"); }
inline QRadioButton* Projected(QWidget& strip) { return Radio(strip, "Projected (Mouse Mode)"); }
inline QRadioButton* NonProjected(QWidget& strip) { return Radio(strip, "Non-Projected (Whiteboard Mode)"); }

// A click on the button's indicator (a radio button takes clicks on its indicator and text only).
inline void Click(QRadioButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// The sentence of the "Status" group (its title translated or not).
inline std::string Sentence(QWidget& strip)
{
    for (QGroupBox* group : strip.findChildren<QGroupBox*>())
        if (group->title().contains("Status"))
            if (QLabel* label = group->findChild<QLabel*>())
                return label->text().toStdString();
    ADD_FAILURE() << "no status sentence";
    return std::string();
}

inline QTableView* Table(QWidget& strip)
{
    return strip.findChild<QTableView*>();
}

inline int Rows(QWidget& strip)
{
    return Table(strip)->model()->rowCount();
}

inline QString CellText(QWidget& strip, int row, int column)
{
    QAbstractItemModel* model = Table(strip)->model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

inline QImage Picture(const QIcon& icon)
{
    return icon.pixmap(24).toImage();
}

// Whether the row shows neither text nor pictures.
inline bool RowIsBlank(QWidget& strip, int row)
{
    QAbstractItemModel* model = Table(strip)->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex cell = model->index(row, column);
        if (!model->data(cell, Qt::DisplayRole).toString().isEmpty() ||
            !qvariant_cast<QIcon>(model->data(cell, Qt::DecorationRole)).isNull())
            return false;
    }
    return true;
}

// Whether the cell shows the program's picture.
inline bool CellShows(QWidget& strip, int row, int column, const char* picture)
{
    QAbstractItemModel* model = Table(strip)->model();
    const QIcon shown = qvariant_cast<QIcon>(model->data(model->index(row, column), Qt::DecorationRole));
    const QImage expected = Picture(artwork::Drawing(QString::fromUtf8(picture)));
    return !expected.isNull() && Picture(shown) == expected;
}

// The texts of the strip that need more room than they are shown in (a scrolled text counts
// whole, a radio button's by the ink of its letters), once its layouts have settled.
inline std::string CutOff(QWidget& strip)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return zbtest::CutOffTexts(strip, true).join("\n").toStdString();
}

// The controls a user may use, in strip order, each with whether it is enabled.
struct Controls {
    bool connect, disconnect, projected, nonProjected, orient;
    bool operator==(const Controls& other) const
    {
        return connect == other.connect && disconnect == other.disconnect && projected == other.projected &&
               nonProjected == other.nonProjected && orient == other.orient;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Controls& c)
{
    return out << "connect " << c.connect << ", disconnect " << c.disconnect << ", projected " << c.projected
               << ", non-projected " << c.nonProjected << ", orient " << c.orient;
}

inline Controls Enabled(QWidget& strip)
{
    return {Connect(strip)->isEnabled(), Disconnect(strip)->isEnabled(), Projected(strip)->isEnabled(),
            NonProjected(strip)->isEnabled(), Orient(strip)->isEnabled()};
}

// What a message box said and the answer given.
struct Box {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::set<QMessageBox::StandardButton> buttons;
};

// Runs `action` and hands the modal widget of type Modal that comes up meanwhile (the active
// modal widget, once it is on screen) to `handle`, once; whether one came.
template <class Modal>
bool WhileModal(const std::function<void()>& action, const std::function<void(Modal&)>& handle)
{
    bool came = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible() || came)
            return;
        came = true;
        handle(*shown);
    });
    watch.start();
    action();
    watch.stop();
    return came;
}

// Runs `action` and clicks `answer` in the message box that comes up meanwhile.
inline Box Answer(QMessageBox::StandardButton answer, const std::function<void()>& action)
{
    Box box;
    box.shown = WhileModal<QMessageBox>(action, [&](QMessageBox& shown) {
        box.title = shown.windowTitle();
        box.text = shown.text();
        box.icon = shown.icon();
        for (QAbstractButton* button : shown.buttons())
            box.buttons.insert(shown.standardButton(button));
        if (QAbstractButton* button = shown.button(answer))
            button->click();
        else
            shown.reject();
    });
    return box;
}

// The orientation program "Veraze" as a stub in `driversBin` (the folder the tools launcher
// starts the programs from); its starts are recorded in a folder beside it.
class OrientStub {
public:
    explicit OrientStub(const std::string& driversBin)
        : m_path(driversBin + "/Veraze"), m_log(driversBin + "/../stub-log")
    {
        launchertest::MakeFolders(m_log);
        setenv("STUB_LOG", m_log.c_str(), 1);
        std::ofstream(m_path) << launchertest::kStub;
        ::chmod(m_path.c_str(), 0755);
    }

    const std::string& Path() const { return m_path; }

    // The arguments of the starts recorded so far (each taken once), once `count` have come and
    // the stub has ended, so that the launcher starts it again.
    std::vector<std::string> Starts(size_t count)
    {
        EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return Records().size() >= count && !IsExecutableRunning(m_path.c_str()); }, kBoxWaitMs))
            << Records().size() << " of " << count << " starts";
        std::vector<std::string> starts;
        for (const std::string& record : Records()) {
            std::ifstream file(record, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            std::string arguments;
            // The program's path first, then its arguments, each ended by a NUL.
            size_t start = bytes.find('\0') + 1;
            while (start < bytes.size()) {
                const size_t end = bytes.find('\0', start);
                arguments += (arguments.empty() ? "" : " ") + bytes.substr(start, end - start);
                start = end + 1;
            }
            starts.push_back(arguments);
            std::remove(record.c_str());
            std::remove((record + ".done").c_str());
        }
        return starts;
    }

private:
    std::vector<std::string> Records() const { return launchertest::DoneRecords(m_log); }

    std::string m_path;
    std::string m_log;
};

}  // namespace board_table_test
