#include "PropertiesTabView.h"

#include <QPushButton>
#include <QShowEvent>

#include "IPropertiesChangeNotifier.h"

namespace {
constexpr int kButtonHeight = 25;
}

PropertiesTabView::PropertiesTabView(QWidget* parent) : QWidget(parent), m_saveButton(new QPushButton(this))
{
    m_saveButton->hide();
    m_normalPalette = m_saveButton->palette();
    m_highlightPalette = m_normalPalette;
    const QBrush highlight(m_normalPalette.color(QPalette::Highlight));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        m_highlightPalette.setBrush(group, m_saveButton->backgroundRole(), highlight);
    connect(m_saveButton, &QPushButton::clicked, this, &PropertiesTabView::onSaveToolSettingsButtonPressed);
}

PropertiesTabView::~PropertiesTabView()
{
    m_suppressLayout = true;
    removeAllPropertyGroups();
    delete m_saveButton;
}

void PropertiesTabView::Setup(QString text) { m_saveButton->setText(text); }

void PropertiesTabView::addPropertyGroup(QString name, QWidget* page)
{
    const bool known = m_pages.contains(name);
    m_pages.insert(name, page);
    if (!known) {
        auto* button = new QPushButton(name, this);
        button->setFocusPolicy(Qt::TabFocus);
        m_buttons.append(button);
        // Every button past the third selects its page too.
        static void (PropertiesTabView::*const kSlots[])(bool) = {&PropertiesTabView::onPropertiesTabButtonPressed1,
                                                                  &PropertiesTabView::onPropertiesTabButtonPressed2,
                                                                  &PropertiesTabView::onPropertiesTabButtonPressed3};
        connect(button, &QPushButton::clicked, this, kSlots[qMin(m_buttons.size(), 3) - 1]);
    }
    if (page) {
        page->hide();
        page->setParent(this);
    }
    if (m_selected.isEmpty())
        setSelectedPropertyGroup(name);
    doLayout();
}

void PropertiesTabView::dropButton(QPushButton* button)
{
    button->hide();
    button->disconnect(this);
    delete button;
}

void PropertiesTabView::removePropertyGroup(QString name)
{
    if (!m_pages.contains(name))
        return;
    if (QWidget* page = m_pages.take(name))
        page->hide();
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->text() == name) {
            dropButton(m_buttons.takeAt(i));
            break;
        }
    }
    if (name == m_selected)
        setSelectedPropertyGroup(m_buttons.isEmpty() ? QString() : m_buttons.first()->text());
    doLayout();
}

void PropertiesTabView::removeAllPropertyGroups()
{
    for (QWidget* page : m_pages)
        if (page)
            page->hide();
    m_pages.clear();
    for (QPushButton* button : m_buttons)
        dropButton(button);
    m_buttons.clear();
    setSelectedPropertyGroup(QString());
    doLayout();
}

void PropertiesTabView::setSelectedPropertyGroup(QString name)
{
    if (name == m_selected)
        return;
    if (m_pages.contains(name))
        m_selected = name;
    else if (name.isEmpty())
        m_selected.clear();
    doLayout();
}

void PropertiesTabView::setSaveToolSettingsVisible(bool visible)
{
    if (visible == m_saveVisible)
        return;
    m_saveVisible = visible;
    doLayout();
}

void PropertiesTabView::setSaveToolSettingsEnabled(bool enabled)
{
    if (enabled == m_saveEnabled)
        return;
    m_saveEnabled = enabled;
    doLayout();
}

void PropertiesTabView::doLayout()
{
    if (m_suppressLayout)
        return;
    const QRect visible = visibleRegion().boundingRect();
    const int width = visible.right() - visible.left() + 1;
    int y = 0;
    QString shown;
    for (QPushButton* button : m_buttons) {
        const bool selected = button->text() == m_selected;
        if (selected)
            shown = m_selected;
        button->setGeometry(0, y, width, kButtonHeight);
        button->show();
        QFont font = button->font();
        font.setWeight(selected ? 75 : 50);
        button->setFont(font);
        button->setPalette(selected ? m_highlightPalette : m_normalPalette);
        y += kButtonHeight;
    }
    if (shown.isEmpty() && !m_buttons.isEmpty())
        shown = m_buttons.last()->text();
    for (QWidget* page : m_pages)
        if (page && page->isVisible())
            page->hide();
    y = kButtonHeight * m_buttons.size() + 5;
    if (QWidget* page = shown.isEmpty() ? nullptr : m_pages.value(shown)) {
        page->setGeometry(0, y, width, visible.bottom() - y - (m_saveVisible ? 43 : 0));
        page->raise();
        page->show();
        y = page->geometry().bottom() + 1;
    }
    if (m_saveVisible) {
        const QSize size = m_saveButton->sizeHint();
        m_saveButton->setGeometry(int((visible.right() - size.width()) / 2), y + 9, size.width(), size.height());
        m_saveButton->raise();
        m_saveButton->show();
        m_saveButton->setEnabled(m_saveEnabled);
    } else if (m_saveButton->isVisible()) {
        m_saveButton->hide();
    }
    update();
}

void PropertiesTabView::showEvent(QShowEvent* event)
{
    if (event->type() == QEvent::Show)
        doLayout();
}

void PropertiesTabView::onSaveToolSettingsButtonPressed(bool)
{
    if (m_notifier)
        m_notifier->OnSaveToolSettings();
}

void PropertiesTabView::selectClickedGroup()
{
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        setSelectedPropertyGroup(button->text());
}

void PropertiesTabView::onPropertiesTabButtonPressed1(bool) { selectClickedGroup(); }
void PropertiesTabView::onPropertiesTabButtonPressed2(bool) { selectClickedGroup(); }
void PropertiesTabView::onPropertiesTabButtonPressed3(bool) { selectClickedGroup(); }
