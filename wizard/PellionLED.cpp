#include "PellionLED.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "TestPageSupport.h"

namespace pellion_led {

struct LightState {
    const char* picture;
    const char* explanation;  // translated in the page's context
    int nextPage;
};

const LightState kStates[PellionLED::kStateCount] = {
    {":/Resources/Power_and_LED_Solid_Green.png",
        QT_TRANSLATE_NOOP("PellionLED",
            "Power button and Ready light are both solid green:\nThe interactive whiteboard is working properly.\n"),
        21},
    {":/Resources/Power_and_LED_all_off.png",
        QT_TRANSLATE_NOOP(
            "PellionLED", "Power button and Ready light are both off:\nTurn on the interactive whiteboard.\n"),
        18},
    {":/Resources/Power_button_flashes_green.png",
        QT_TRANSLATE_NOOP("PellionLED", "Power button is flashing green:\nThe system is waking up. Please wait.\n"),
        21},
    {":/Resources/Power_Solid_Green_and_LED_solid_Red.png",
        QT_TRANSLATE_NOOP("PellionLED",
            "Power button is solid green and Ready light is solid red:\nPress Next to check the interactive "
            "whiteboard connection.\n"),
        18},
    {":/Resources/Power_Solid_Green_and_LED_Flashing_Green.png",
        QT_TRANSLATE_NOOP("PellionLED",
            "Power button is solid green and Ready light is flashing green:\nThe interactive whiteboard is "
            "running in HID mode.\n"),
        7},
    {":/Resources/Power_Solid_Green_and_LED_Flashing_Orange.png",
        QT_TRANSLATE_NOOP("PellionLED",
            "Power button is solid green and Ready light is flashing amber:\nTurn off the interactive "
            "whiteboard and then turn it back on. If the Ready light is still flashing amber, contact "
            "technical support."),
        7},
};

const char kInstruction[] = QT_TRANSLATE_NOOP(
    "PellionLED", "Check the Power button and the Ready light, and then select the corresponding image.\n\n");

const QSize kPictureSize(90, 80);

}  // namespace pellion_led

PellionLED::PellionLED(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, tr("ZENTA Board 520 Series Interactive Whiteboard"));
    initUI();
    setLayout(m_pLayout);
    connect(m_pStateGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClicked(int)));
}

void PellionLED::initUI()
{
    m_pInstruction = new QLabel(tr(pellion_led::kInstruction), this);
    m_pInstruction->setObjectName(QStringLiteral("instruction"));
    m_pInstruction->setMinimumSize(450, 75);
    m_pInstruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pInstruction->setWordWrap(true);

    m_pStateGroup = new QButtonGroup(this);
    m_pStateGroup->setExclusive(true);
    auto* grid = new QGridLayout;
    for (int id = 0; id < kStateCount; ++id) {
        auto* button = new QRadioButton(this);
        m_pStateGroup->addButton(button, id);
        QLabel* picture = TestPageSupport::PictureLabel(
            this, QString::fromLatin1(pellion_led::kStates[id].picture), pellion_led::kPictureSize);
        // Rows 1 to 3 hold two states each: button and picture left, then right of an empty column.
        const int row = 1 + id / 2;
        const int column = id % 2 == 0 ? 0 : 4;
        grid->addWidget(button, row, column);
        grid->addWidget(picture, row, column + 1, 1, 2);
    }

    m_pLayout = new QVBoxLayout;
    m_pLayout->addWidget(m_pInstruction);
    m_pLayout->addLayout(grid);
}

void PellionLED::onButtonClicked(int id)
{
    if (id < 0 || id >= kStateCount) {
        m_pInstruction->setText(tr(pellion_led::kInstruction));
        return;
    }
    m_pInstruction->setText(tr(pellion_led::kStates[id].explanation));
}

int PellionLED::nextId() const
{
    const int id = m_pStateGroup->checkedId();
    return id >= 0 && id < kStateCount ? pellion_led::kStates[id].nextPage : 7;
}
