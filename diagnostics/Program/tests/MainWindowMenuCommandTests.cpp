// The File menu's Save As through the program's own window against the real service: the chosen
// file receives the service's log; a copy that cannot be written warns with the chosen name.

#include <QFileDialog>
#include <QLineEdit>
#include <QTextEdit>

#include "CZBDiagActions.h"
#include "CZBDiagWorkbench.h"
#include "MainWindowTestSupport.h"
#include "NetNamespace.h"
#include "TestSandbox.h"

namespace diagmainwindowmenus {

using diagmainwindowtest::BoxAnswerer;
using diagmainwindowtest::DiagServiceWindowTest;
using diagmainwindowtest::kNamespaceMs;
using diagmainwindowtest::kWaitMs;
using diagmainwindowtest::WhileModal;

class MainWindowMenuCommands : public DiagServiceWindowTest {
protected:
    // Save As from the File menu, the name typed into the dialog and accepted.
    bool SaveAs(const std::string& name)
    {
        return WhileModal<QFileDialog>(
            [&] { m_window->workbench()->diagActions()->saveAsAction()->trigger(); },
            [&](QFileDialog& dialog) {
                auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(field, nullptr);
                field->setText(QString::fromStdString(name));
                static_cast<QDialog&>(dialog).accept();
            });
    }
};

TEST_F(MainWindowMenuCommands, SaveAsCopiesTheServicesLogAndAFailedCopyWarnsWithTheName)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService());
    MakeWindow();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return !m_window->workbench()->logEditor()->toPlainText().isEmpty(); }, kWaitMs));

    BoxAnswerer boxes(QMessageBox::Ok, "save-log-failed");
    const std::string copy = zbtest::SandboxPath("copy.log");
    ASSERT_TRUE(SaveAs(copy));
    const std::string saved = shelltest::ReadFile(copy);
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(saved, LogBytes().substr(0, saved.size()));
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string unwritable = zbtest::SandboxPath("no such folder/copy.log");
    ASSERT_TRUE(SaveAs(unwritable));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "Application");
    EXPECT_EQ(boxes.Boxes()[0].text, QString::fromStdString("Cannot save log file as " + unwritable + ". "));
    EXPECT_FALSE(zbtest::Exists(unwritable));
}

}  // namespace diagmainwindowmenus
