// The raw command dialog's parser for both paths: element counts, prefixes, blanks, values, the
// store limits (at most 50 legacy commands, nothing written past them), and the dialog's own
// widgets without a service: the error text and flag, Clear, and an empty line doing nothing.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CCmdSendDlg.h"
#include "DiagWidgetTest.h"
#include "WidgetChecks.h"

namespace cmd_send_parser_test {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kLegacyModel = 0;
constexpr unsigned char kProtocol2Model = 150;

// `count` elements "0", "1", ... in hexadecimal, each its index's low byte.
QString Elements(int count)
{
    QStringList elements;
    for (int i = 0; i < count; ++i)
        elements << QString::number(i & 0xFF, 16);
    return elements.join(", ");
}

// `count` times `element`, comma-separated.
QString Repeated(int count, const QString& element)
{
    QStringList elements;
    for (int i = 0; i < count; ++i)
        elements << element;
    return elements.join(",");
}

class CmdSendParserTest : public DiagWidgetTest {
protected:
    void SetUp() override
    {
        DiagWidgetTest::SetUp();
        m_dialog = std::make_unique<CCmdSendDlg>(nullptr, nullptr);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    Bytes Legacy(int commands) const
    {
        Bytes bytes;
        for (int k = 0; k < commands; ++k)
            bytes.insert(bytes.end(), m_dialog->cmdSets()[k], m_dialog->cmdSets()[k] + 4);
        return bytes;
    }
    Bytes Raw(int count) const { return Bytes(m_dialog->rawCmd(), m_dialog->rawCmd() + count); }

    std::unique_ptr<CCmdSendDlg> m_dialog;
};

TEST_F(CmdSendParserTest, ParsesEachPathAsItsCountsAndElementsAllow)
{
    struct Case {
        const char* name;
        QString line;
        unsigned char model;
        int result;
        Bytes bytes;  // the commands' bytes (legacy) or the bytes (protocol 2) on success
    };
    const Case cases[] = {
        {"the sample, one legacy command", "b0, 0, 5, 0", kLegacyModel, 1, {0xB0, 0x00, 0x05, 0x00}},
        {"three elements are no legacy command", "b0, 0, 5", kLegacyModel, -1, {}},
        {"three bytes for protocol 2", "b0, 0, 5", kProtocol2Model, 3, {0xB0, 0x00, 0x05}},
        {"both prefixes", "0x1F, 0X2a", kProtocol2Model, 2, {0x1F, 0x2A}},
        {"a point prefix and upper case", ".5,.a,0xff,FF", 139, 1, {0x05, 0x0A, 0xFF, 0xFF}},
        {"two legacy commands in order", "1,2,3,4, 5,6,7,8", kLegacyModel, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"blanks around elements", "  1 ,\t2 ,  3  ", kProtocol2Model, 3, {1, 2, 3}},
        {"above 0xFF, protocol 2", "100", kProtocol2Model, -1, {}},
        {"above 0xFF, legacy", "100, 0, 0, 0", kLegacyModel, -1, {}},
        {"an empty element", "1,,2,3", kLegacyModel, -1, {}},
        {"an empty element, protocol 2", "1,,2", kProtocol2Model, -1, {}},
        {"a trailing comma", "1, 2,", kProtocol2Model, -1, {}},
        {"blanks only, legacy", "    ", kLegacyModel, -1, {}},
        {"blanks only, protocol 2", "   ", kProtocol2Model, -1, {}},
        {"a blank inside a number", "1 2, 3, 4, 5", kLegacyModel, -1, {}},
        {"not hexadecimal", "g, 0, 0, 0", kLegacyModel, -1, {}},
        {"a point alone", ".", kProtocol2Model, -1, {}},
        {"a prefix alone", "0x", kProtocol2Model, -1, {}},
        {"negative", "-1", kProtocol2Model, -1, {}},
        {"the empty line", "", kLegacyModel, 0, {}},
        {"the empty line, protocol 2", "", kProtocol2Model, 0, {}},
        {"model 140 is protocol 2", "7", 140, 1, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(m_dialog->getCmdSets(c.line, c.model), c.result);
        if (c.result < 1)
            continue;
        if (c.model < CCmdSendDlg::kFirstProtocol2Model)
            EXPECT_EQ(Legacy(c.result), c.bytes);
        else
            EXPECT_EQ(Raw(c.result), c.bytes);
    }
}

TEST_F(CmdSendParserTest, EachPathTakesAsManyElementsAsItsStoreAndNoMore)
{
    struct Case {
        int elements;
        unsigned char model;
        int result;
    };
    const Case cases[] = {
        {255, kProtocol2Model, 255}, {256, kProtocol2Model, -1},  {200, kLegacyModel, 50},
        {204, kLegacyModel, -1},     {256, kLegacyModel, -1},     {1, kProtocol2Model, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elements) + " elements for model " + std::to_string(c.model));
        ASSERT_EQ(m_dialog->getCmdSets(Elements(c.elements), c.model), c.result);
        Bytes expected;
        for (int i = 0; i < c.result * (c.model < CCmdSendDlg::kFirstProtocol2Model ? 4 : 1); ++i)
            expected.push_back(static_cast<unsigned char>(i));
        if (c.result > 0)
            EXPECT_EQ(c.model < CCmdSendDlg::kFirstProtocol2Model ? Legacy(c.result) : Raw(c.result), expected);
    }
}

// The protocol-2 store lies beside the legacy one: a refused long legacy line leaves it as the
// last protocol-2 parse wrote it.
TEST_F(CmdSendParserTest, ARefusedLongLegacyLineWritesNothingPastTheCommandStore)
{
    ASSERT_EQ(m_dialog->getCmdSets(Repeated(255, "ab"), kProtocol2Model), 255);
    const Bytes before = Raw(255);
    for (int elements : {204, 260, 400}) {
        SCOPED_TRACE(elements);
        EXPECT_EQ(m_dialog->getCmdSets(Repeated(elements, "11"), kLegacyModel), -1);
        EXPECT_EQ(Raw(255), before);
        EXPECT_EQ(Legacy(1), (Bytes{0, 0, 0, 0})) << "refused before any element is stored";
    }
}

// Without a workbench nothing can be sent, but the error text and flag, Clear and the empty line
// behave as with one.
TEST_F(CmdSendParserTest, TheErrorTextShowsOnARejectedLineHidesOnEditAndClearResetsTheFlag)
{
    m_dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    EXPECT_EQ(m_dialog->windowTitle(), "Send Command");
    EXPECT_EQ(m_dialog->size(), QSize(300, 150));
    EXPECT_TRUE(m_dialog->errorLabel()->text().contains("* Wrong Syntax!"));
    EXPECT_FALSE(m_dialog->errorLabel()->isVisible());
    EXPECT_FALSE(m_dialog->clearAfterSendBox()->isChecked());
    EXPECT_TRUE(m_dialog->sendButton()->isDefault());

    // An empty line does nothing at all.
    QTest::mouseClick(m_dialog->sendButton(), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->errorFlag());
    EXPECT_FALSE(m_dialog->errorLabel()->isVisible());

    QTest::keyClicks(m_dialog->commandEdit(), "b0, 0, 5");
    QTest::mouseClick(m_dialog->sendButton(), Qt::LeftButton);
    EXPECT_TRUE(m_dialog->errorFlag());
    EXPECT_TRUE(m_dialog->errorLabel()->isVisible());
    EXPECT_EQ(m_dialog->commandEdit()->text(), "b0, 0, 5") << "kept for correction";
    SaveScreenshot(*m_dialog, "send-command-wrong-syntax");

    // The first edit hides the text; the flag stays until Clear.
    QTest::keyClicks(m_dialog->commandEdit(), ",");
    EXPECT_FALSE(m_dialog->errorLabel()->isVisible());
    EXPECT_TRUE(m_dialog->errorFlag());
    QTest::mouseClick(m_dialog->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->errorFlag());
    EXPECT_TRUE(m_dialog->commandEdit()->text().isEmpty());
    EXPECT_FALSE(m_dialog->errorLabel()->isVisible());

    // Close closes.
    QTest::mouseClick(m_dialog->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->isVisible());
}

// The fixed size keeps every text whole: the error text beside the line, and the check box's
// text, which the dialog takes in lines. "Command:" keeps its width of at most 70: its letters
// fit there, only the room after the colon does not.
TEST_F(CmdSendParserTest, EveryTextIsWholeAtTheFixedSizeAlsoWithTheErrorShown)
{
    m_dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    QLabel* command = nullptr;
    for (QLabel* label : m_dialog->findChildren<QLabel*>())
        if (label->text() == "Command:")
            command = label;
    ASSERT_NE(command, nullptr);
    EXPECT_LE(command->width(), 70);
    EXPECT_LE(command->fontMetrics().tightBoundingRect(command->text()).right(), command->width());
    const auto cutOff = [&] {
        QStringList texts = zbtest::CutOffTexts(*m_dialog);
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [](const QString& text) { return text.startsWith("QLabel \"Command:\""); }),
                    texts.end());
        return texts.join("\n").toStdString();
    };
    EXPECT_EQ(cutOff(), "");
    EXPECT_EQ(m_dialog->clearAfterSendBox()->text().simplified(), "Clear Command line after clicking Send button");

    QTest::keyClicks(m_dialog->commandEdit(), "b0, 0, 5");
    QTest::mouseClick(m_dialog->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(m_dialog->errorLabel()->isVisible());
    EXPECT_EQ(m_dialog->size(), QSize(300, 150));
    EXPECT_EQ(cutOff(), "");
    EXPECT_GE(m_dialog->commandEdit()->width(), 130);
    EXPECT_LE(m_dialog->errorLabel()->geometry().right(), m_dialog->width());
    SaveScreenshot(*m_dialog, "send-command-whole-texts");
}

// Tab goes through the controls in reading order: the line, the box, then the buttons as they
// stand.
TEST_F(CmdSendParserTest, TabGoesThroughTheControlsInReadingOrder)
{
    m_dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    QApplication::setActiveWindow(m_dialog.get());
    m_dialog->commandEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialog->commandEdit()->hasFocus(); }));
    QList<QWidget*> buttons{m_dialog->sendButton(), m_dialog->clearButton(), m_dialog->closeButton()};
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    const QList<QWidget*> expected = QList<QWidget*>{m_dialog->clearAfterSendBox()} + buttons;
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

}  // namespace cmd_send_parser_test
