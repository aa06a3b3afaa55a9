#pragma once
// What the properties tab's widget tests share: an application without a display per test, clicks on
// real widgets, and the artefact folder of screenshots.
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include "IPropertiesChangeNotifier.h"
#include "QtTestApplication.h"

class OffscreenWidgetTest : public ::testing::Test {
protected:
    // Made before the widgets of a derived fixture, destroyed after them.
    OffscreenWidgetTest()
        : m_application(std::make_unique<QtTestApplication>("minimal:enable_fonts", "propertiestab_tests"))
    {
    }

    // Presses and releases the left button at a point of the widget.
    static void LeftClick(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at); }
    // Presses inside the widget and releases at `to`, which may lie outside it.
    static void LeftDrag(QWidget* widget, QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Keeps the widget's picture among the test's screenshots (screenshots/ under the working
    // folder).
    static void KeepScreenshot(QWidget& widget, const QString& name)
    {
        const QString folder = QDir::current().filePath("screenshots");
        QDir().mkpath(folder);
        widget.grab().save(folder + "/" + name + ".png");
    }

    std::unique_ptr<QtTestApplication> m_application;
};

// A host that hears every call and does nothing; a test overrides what it watches.
class SilentNotifier : public IPropertiesChangeNotifier {
public:
    void OnPropertyChanged(const CAnnProp&, bool, boost::shared_ptr<CPropertiesTab>) override {}
    void OnRunRubyScript(const char*) override {}
    void GetAvailableAnimations(CAtlArray<CAtlString>&) override {}
    void GetAvailableOptionsForAnimation(CAtlString, CAtlArray<CAtlString>&) override {}
    CAnnProp* PropertyForAnimation(CAtlString) override { return nullptr; }
    CAnnProp* PropertyForOption(CAtlString, CAtlString) override { return nullptr; }
    void OnSaveToolSettings() override {}
    void SetPropertiesTab(boost::shared_ptr<CPropertiesTab>&) override {}
};

// The child of `parent` with that object name and type; the test fails without it.
template <class Widget>
Widget* Child(QWidget& parent, const char* name)
{
    Widget* child = parent.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}
