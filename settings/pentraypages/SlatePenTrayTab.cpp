#include "SlatePenTrayTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "PenTrayPictureTab.h"

namespace {

const UINT kSlateEraserPage = 13;
const int kEraserAction = 13;
const int kFirstPenAction = 14;
const int kLastPenAction = 17;

// The actions both lists hold, with their titles' string ids.
const std::pair<int, int> kButtonActions[] = {{1, 105}, {2, 106},  {3, 107},  {4, 108},  {5, 109}, {6, 110},
                                              {7, 111}, {8, 112},  {9, 113},  {10, 114}, {11, 115}, {18, 121}};

}  // namespace

namespace slate_form {

QComboBox* Box(QWidget* form, const char* name, const QRect& place, const char* context, const char* accessible)
{
    QComboBox* box = NamedChild<QComboBox>(form, name);
    box->setGeometry(place);
    box->setAccessibleName(QCoreApplication::translate(context, accessible));
    return box;
}

QPushButton* Button(QWidget* form, const char* name, const QRect& place)
{
    QPushButton* button = NamedChild<QPushButton>(form, name);
    button->setGeometry(place);
    return button;
}

QLabel* Label(QWidget* form, const char* name, const QRect& place)
{
    QLabel* label = NamedChild<QLabel>(form, name);
    label->setGeometry(place);
    return label;
}

QLabel* Picture(QWidget* form, const char* name, const QRect& place, const char* picture)
{
    QLabel* label = Label(form, name, place);
    label->setPixmap(artwork::Pixmap(QString::fromLatin1(picture)));
    return label;
}

QFrame* Line(QWidget* form, const char* name, const QRect& place)
{
    QFrame* line = NamedChild<QFrame>(form, name);
    line->setGeometry(place);
    line->setFrameShape(place.width() > place.height() ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

void BottomRow(QWidget* form, const QRect& place, QCheckBox*& checkbox, QPushButton*& defaults)
{
    QWidget* row = NamedChild<QWidget>(form, "bottomRow");
    row->setGeometry(place);
    QHBoxLayout* layout = InkAndDefaultsRow(row, checkbox, defaults);
    layout->setContentsMargins(0, 0, 0, 0);
    row->setLayout(layout);
}

}  // namespace slate_form

CSlatePenTrayTab::CSlatePenTrayTab(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
}

void CSlatePenTrayTab::SetTexts(QLabel* tipFeel, QLabel* soft, QLabel* firm, const SlatePenTrayControls& controls)
{
    tipFeel->setText(CResourceManager::LoadStringFromID(601));
    soft->setText(CResourceManager::LoadStringFromID(600));
    firm->setText(CResourceManager::LoadStringFromID(603));
    controls.calligraphicInkCheckbox->setText(CResourceManager::LoadStringFromID(4239));
    controls.defaultsButton->setText(CResourceManager::LoadStringFromID(2008));
    QList<QWidget*> plain = {tipFeel, soft, firm, controls.calligraphicInkCheckbox, controls.defaultsButton};
    for (const SlatePenTrayControls::PenBox& pen : controls.penBoxes) {
        pen.customize->setText(CResourceManager::LoadStringFromID(602));
        plain << pen.box << pen.customize;
    }
    for (const SlatePenTrayControls::ButtonBox& button : controls.buttonBoxes)
        plain << button.box;
    for (QWidget* widget : plain)
        device_tab_look::SetPlainFont({widget}, true);
}

void CSlatePenTrayTab::SetUpControls(const SlatePenTrayControls& controls)
{
    m_controls = controls;
    m_controls.tipFeelSlider->setRange(0, 100);
    initializePenStringsList();
    initializeButtonStringsList();
    m_bUpdating = true;
    for (const SlatePenTrayControls::PenBox& pen : m_controls.penBoxes)
        initializeComboBoxWithList(pen.box, m_penActions.values());
    for (const SlatePenTrayControls::ButtonBox& button : m_controls.buttonBoxes)
        initializeComboBoxWithList(button.box, m_buttonActions.values());
    m_bUpdating = false;

    for (const SlatePenTrayControls::PenBox& pen : m_controls.penBoxes) {
        QComboBox* box = pen.box;
        const auto store = pen.store;
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, box, store] {
            StoreAction(box, store);
        });
        connect(pen.customize, &QPushButton::clicked, this, [this, box] { customizePenButtons(box); });
    }
    for (const SlatePenTrayControls::ButtonBox& button : m_controls.buttonBoxes) {
        QComboBox* box = button.box;
        const auto store = button.store;
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, box, store] {
            StoreAction(box, store);
        });
    }
    connect(m_controls.tipFeelSlider, &QSlider::valueChanged, this, &CSlatePenTrayTab::StoreTipFeel);
    connect(m_controls.calligraphicInkCheckbox, &QCheckBox::clicked, this, &CSlatePenTrayTab::StoreInkDefault);
    connect(m_controls.defaultsButton, &QPushButton::clicked, this, &CSlatePenTrayTab::RestoreDefaults);
}

void CSlatePenTrayTab::initializePenStringsList()
{
    for (const auto& action : kButtonActions)
        m_penActions.insert(action.first, CResourceManager::LoadStringFromID(action.second));
    m_penActions.insert(kEraserAction, CResourceManager::LoadStringFromID(120));
    m_penActions.insert(kFirstPenAction, CResourceManager::LoadStringFromID(1119));
}

void CSlatePenTrayTab::initializeButtonStringsList()
{
    for (const auto& action : kButtonActions)
        m_buttonActions.insert(action.first, CResourceManager::LoadStringFromID(action.second));
}

void CSlatePenTrayTab::clearComboBox(QComboBox* box)
{
    for (int i = box->count(); i > 0; --i)
        box->removeItem(i - 1);
}

void CSlatePenTrayTab::initializeComboBoxWithList(QComboBox* box, const QList<QString>& titles)
{
    clearComboBox(box);
    for (const QString& title : titles)
        box->addItem(title, QVariant());
}

const SlatePenTrayControls::PenBox* CSlatePenTrayTab::PenBoxOf(const QComboBox* box) const
{
    for (const SlatePenTrayControls::PenBox& pen : m_controls.penBoxes)
        if (pen.box == box)
            return &pen;
    return nullptr;
}

const QMap<int, QString>& CSlatePenTrayTab::getMapListForComboBox(const QComboBox* box) const
{
    return PenBoxOf(box) ? m_penActions : m_buttonActions;
}

ZBSDK_BUTTON_ACTION CSlatePenTrayTab::getCurrentSelection(int, const QComboBox* box) const
{
    return ActionWithTitle(getMapListForComboBox(box), box->currentText());
}

void CSlatePenTrayTab::selectItemInComboBox(ZBSDK_BUTTON_ACTION action, QComboBox* box)
{
    const QString title = getMapListForComboBox(box).value(int(action));
    box->setCurrentIndex(title.isEmpty() ? -1 : box->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive));
    enableAndDisableButtons(box);
}

void CSlatePenTrayTab::enableAndDisableButtons(QComboBox* box)
{
    if (const SlatePenTrayControls::PenBox* pen = PenBoxOf(box))
        setCustomizeButton(pen->customize, getCurrentSelection(box->currentIndex(), box));
}

void CSlatePenTrayTab::setCustomizeButton(QPushButton* button, int action)
{
    button->setEnabled(action >= kEraserAction && action <= kLastPenAction);
}

void CSlatePenTrayTab::customizePenButtons(QComboBox* box)
{
    const int action = getCurrentSelection(box->currentIndex(), box);
    if (action == kEraserAction) {
        if (m_board)
            Q_EMIT ControlSelected(kSlateEraserPage, UINT(m_board->getBoardNumber()));
    } else if (action >= kFirstPenAction && action <= kLastPenAction) {
        customizePen(ZB_BOARD_PEN(action - kFirstPenAction));
    }
}

bool CSlatePenTrayTab::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CSlatePenTrayTab::SetControlsToSettings()
{
    m_bUpdating = true;
    if (HasRecord()) {
        const tag_PEN_AND_BUTTON_SETTINGS group = m_board->getSettings()->getPenAndButtonSettings();
        m_controls.calligraphicInkCheckbox->setChecked(group.CalligraphicInkDefault);
        m_controls.tipFeelSlider->setValue(group.SlateTipFeel);
        for (const SlatePenTrayControls::PenBox& pen : m_controls.penBoxes)
            selectItemInComboBox(group.*pen.field, pen.box);
        for (const SlatePenTrayControls::ButtonBox& button : m_controls.buttonBoxes)
            selectItemInComboBox(group.*button.field, button.box);
    }
    m_bUpdating = false;
}

void CSlatePenTrayTab::StoreAction(QComboBox* box, void (CSettings::*store)(ZBSDK_BUTTON_ACTION))
{
    if (m_bUpdating || !HasRecord())
        return;
    CSettings& settings = *m_board->getSettings();
    (settings.*store)(getCurrentSelection(box->currentIndex(), box));
    enableAndDisableButtons(box);
    settings.setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSlatePenTrayTab::StoreTipFeel(int value)
{
    if (m_bUpdating || !HasRecord())
        return;
    m_board->getSettings()->setPenAndButtonSlateTipFeel(value);
    m_board->getSettings()->setPenAndButtonChanged(true);
    Q_EMIT SettingsChanged(false);
}

void CSlatePenTrayTab::StoreInkDefault(bool checked)
{
    if (::StoreCalligraphicInk(m_board, checked))
        Q_EMIT SettingsChanged(false);
}

void CSlatePenTrayTab::RestoreDefaults()
{
    if (HasRecord()) {
        m_board->getSettings()->setPenAndButtonSettings(tag_PEN_AND_BUTTON_SETTINGS(m_defaults));
        m_board->getSettings()->setPenAndButtonChanged(true);
        Q_EMIT SettingsChanged(false);
    }
    SetControlsToSettings();
}

void CSlatePenTrayTab::EnableAllControls(bool on)
{
    for (const SlatePenTrayControls::PenBox& pen : m_controls.penBoxes) {
        pen.box->setEnabled(on);
        pen.customize->setEnabled(on);
    }
    for (const SlatePenTrayControls::ButtonBox& button : m_controls.buttonBoxes)
        button.box->setEnabled(on);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_controls.tipFeelSlider, m_controls.defaultsButton,
                                                           m_controls.calligraphicInkCheckbox})
        widget->setEnabled(on);
}

void CSlatePenTrayTab::SetDefaultSettings(tag_PEN_AND_BUTTON_SETTINGS defaults)
{
    m_defaults = defaults;
}
