#include "QtWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "QtWizardHeader.h"
#include "QtWizardPage.h"
#include "QtWizardRuler.h"

namespace QtWizardFile {

constexpr int kUnsetStartId = INT_MIN;

QString defaultButtonText(QtWizard::WizardStyle style, QtWizard::WizardButton which)
{
    const bool mac = style == QtWizard::MacStyle;
    switch (which) {
    case QtWizard::BackButton:
        return mac ? QtWizard::tr("Go Back") : QtWizard::tr("< &Back");
    case QtWizard::NextButton:
        return mac ? QtWizard::tr("Continue") : QtWizard::tr("&Next >");
    case QtWizard::FinishButton:
        return mac ? QtWizard::tr("Done") : QtWizard::tr("&Finish");
    case QtWizard::CancelButton:
        return mac ? QtWizard::tr("Quit") : QtWizard::tr("Cancel");
    case QtWizard::HelpButton:
        return mac ? QtWizard::tr("Help") : QtWizard::tr("&Help");
    default:
        return QString();
    }
}

bool isStandardButton(int which)
{
    return which >= QtWizard::BackButton && which <= QtWizard::HelpButton;
}

}  // namespace QtWizardFile

bool QtWizard::LayoutInfo::operator==(const LayoutInfo& other) const
{
    return topLevelMargin == other.topLevelMargin && childMargin == other.childMargin &&
           spacing == other.spacing && buttonSpacing == other.buttonSpacing &&
           wizStyle == other.wizStyle && header == other.header && watermark == other.watermark &&
           title == other.title && subTitle == other.subTitle && extension == other.extension;
}

void changeSpacerSize(QLayout* layout, int index, int width, int height)
{
    if (!layout)
        return;
    QLayoutItem* item = layout->itemAt(index);
    QSpacerItem* spacer = item ? item->spacerItem() : nullptr;
    if (!spacer)
        return;
    spacer->changeSize(width, height);
    layout->invalidate();
}

QtWizard::QtWizard(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_start(QtWizardFile::kUnsetStartId)
{
    m_antiFlickerWidget = new QWidget(this);
    m_antiFlickerWidget->setObjectName(QStringLiteral("antiFlicker"));

    for (WizardButton which : {BackButton, NextButton, FinishButton})
        ensureButton(which);

    m_pageFrame = new QFrame(m_antiFlickerWidget);
    m_pageFrame->setObjectName(QStringLiteral("pageFrame"));
    m_pageFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_pageVBoxLayout = new QVBoxLayout(m_pageFrame);
    m_pageVBoxLayout->setSpacing(0);
    m_pageVBoxLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_pageVBoxLayout->addStretch(1);

    m_buttonLayout = new QHBoxLayout;
    m_buttonLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    m_buttonLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));

    m_mainLayout = new QGridLayout(m_antiFlickerWidget);
    m_mainLayout->setSizeConstraint(QLayout::SetNoConstraint);

    updateButtonTexts();
    updateButtonLayout();

    m_defaultPropertyTable = {
        {"QAbstractButton", "checked", SIGNAL(toggled(bool))},
        {"QAbstractSlider", "value", SIGNAL(valueChanged(int))},
        {"QComboBox", "currentIndex", SIGNAL(currentIndexChanged(int))},
        {"QDateTimeEdit", "dateTime", SIGNAL(dateTimeChanged(QDateTime))},
        {"QLineEdit", "text", SIGNAL(textChanged(QString))},
        {"QListWidget", "currentRow", SIGNAL(currentRowChanged(int))},
        {"QSpinBox", "value", SIGNAL(valueChanged(int))},
    };
}

QtWizard::~QtWizard()
{
    // The button row lives outside the main grid until the first layout; take it out and
    // delete it either way, so that it goes exactly once.
    if (m_mainLayout)
        m_mainLayout->removeItem(m_buttonLayout);
    delete m_buttonLayout;
}

// ---------------------------------------------------------------------------------------------
// Pages

int QtWizard::addPage(QtWizardPage* page)
{
    const int id = m_pageMap.isEmpty() ? 0 : m_pageMap.lastKey() + 1;
    setPage(id, page);
    return id;
}

void QtWizard::setPage(int id, QtWizardPage* page)
{
    if (!page) {
        qWarning("QtWizard::setPage: Cannot insert null page");
        return;
    }
    if (m_pageMap.contains(id)) {
        qWarning("QtWizard::setPage: Page with duplicate ID %d ignored", id);
        return;
    }

    page->setParent(m_pageFrame);
    const QVector<QtWizardField> pending = page->m_pendingFields;
    page->m_pendingFields.clear();
    for (const QtWizardField& field : pending)
        addField(field);

    connect(page, SIGNAL(completeChanged()), this, SLOT(updateButtonsEnabledState()));
    m_pageMap.insert(id, page);
    page->m_wizard = this;
    insertPageIntoFrame(page);
    page->hide();
}

void QtWizard::insertPageIntoFrame(QtWizardPage* page)
{
    const bool wasEnabled = m_pageVBoxLayout->isEnabled();
    m_pageVBoxLayout->setEnabled(false);
    m_pageVBoxLayout->insertWidget(m_pageVBoxLayout->count() - 1, page);
    QLayoutItem* item = m_pageVBoxLayout->itemAt(m_pageVBoxLayout->indexOf(page));
    const bool expands = item && (item->expandingDirections() & Qt::Vertical);
    m_pageVBoxLayout->setStretchFactor(page, expands ? 65536 : 0);
    m_pageVBoxLayout->setEnabled(wasEnabled);
}

QtWizardPage* QtWizard::page(int id) const
{
    return m_pageMap.value(id, nullptr);
}

bool QtWizard::hasVisitedPage(int id) const
{
    return m_history.contains(id);
}

QList<int> QtWizard::visitedPages() const
{
    return m_history;
}

void QtWizard::setStartId(int id)
{
    if (!m_pageMap.contains(id)) {
        qWarning("QtWizard::setStartId: Invalid page ID %d", id);
        return;
    }
    m_start = id;
}

int QtWizard::startId() const
{
    if (m_start != QtWizardFile::kUnsetStartId)
        return m_start;
    if (!m_pageMap.isEmpty())
        return m_pageMap.firstKey();
    return -1;
}

QtWizardPage* QtWizard::currentPage() const
{
    return page(m_current);
}

int QtWizard::currentId() const
{
    return m_current;
}

// ---------------------------------------------------------------------------------------------
// Hooks

void QtWizard::initializePage(int id)
{
    if (QtWizardPage* p = page(id))
        p->initializePage();
}

void QtWizard::cleanupPage(int id)
{
    if (QtWizardPage* p = page(id))
        p->cleanupPage();
}

bool QtWizard::validateCurrentPage()
{
    QtWizardPage* p = currentPage();
    return p ? p->validatePage() : true;
}

int QtWizard::nextId() const
{
    const QtWizardPage* p = currentPage();
    return p ? p->nextId() : -1;
}

void QtWizard::ExecutePage(int id)
{
    if (QtWizardPage* p = page(id))
        p->ExecutePage();
}

// ---------------------------------------------------------------------------------------------
// Navigation

void QtWizard::switchToPage(int id, Direction direction)
{
    disableUpdates();

    const int oldId = m_current;
    if (direction == Backward) {
        if (!(m_opts & IndependentPages)) {
            cleanupPage(oldId);
            m_initialized.remove(oldId);
        }
        if (!m_history.isEmpty())
            m_history.removeLast();
    }

    if (QtWizardPage* oldPage = page(oldId))
        oldPage->hide();

    m_current = id;
    QtWizardPage* newPage = currentPage();
    if (direction == Forward) {
        if (!m_initialized.contains(id)) {
            m_initialized.insert(id);
            initializePage(id);
        }
        m_history.append(id);
    }

    if (newPage) {
        newPage->ExecutePage();
        newPage->show();
    }

    m_canContinue = nextId() != -1;
    m_canFinish = newPage && newPage->isFinal();

    updateButtonsVisibleState();
    updateButtonsEnabledState();
    updateDefaultButton();
    updateLayout();

    setFocusAfterSwitch();

    if (m_wizStyle == MacStyle)
        updateGeometry();

    enableUpdates();
    Q_EMIT currentIdChanged(id);
}

void QtWizard::setFocusAfterSwitch()
{
    QAbstractButton* candidate = m_canContinue ? m_btns[NextButton] : m_btns[FinishButton];
    if ((m_opts & NoDefaultButton) && candidate && candidate->isEnabled()) {
        candidate->setFocus(Qt::OtherFocusReason);
        return;
    }
    QtWizardPage* newPage = currentPage();
    QWidget* found = nullptr;
    if (newPage) {
        QWidget* widget = newPage;
        for (int step = 0; step < 100; ++step) {
            widget = widget->nextInFocusChain();
            if (!widget || widget == newPage)
                break;
            if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                newPage->isAncestorOf(widget)) {
                found = widget;
                break;
            }
        }
    }
    if (found)
        found->setFocus(Qt::OtherFocusReason);
    else if (candidate)
        candidate->setFocus(Qt::OtherFocusReason);
}

void QtWizard::next()
{
    if (m_current == -1)
        return;
    if (!validateCurrentPage())
        return;
    const int id = nextId();
    if (m_history.contains(id)) {
        qWarning("QtWizard::next: Page %d already met", id);
        return;
    }
    if (!m_pageMap.contains(id)) {
        qWarning("QtWizard::next: No such page %d", id);
        return;
    }
    switchToPage(id, Forward);
}

void QtWizard::back()
{
    const int previous = m_history.count() - 2;
    if (previous < 0)
        return;
    switchToPage(m_history.at(previous), Backward);
}

void QtWizard::restart()
{
    reset();
    if (!m_pageMap.isEmpty())
        switchToPage(startId(), Forward);
}

void QtWizard::cleanupPagesNotInHistory()
{
    QList<int> ids = m_initialized.values();
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        if (!m_history.contains(id)) {
            cleanupPage(id);
            m_initialized.remove(id);
        }
    }
}

void QtWizard::reset()
{
    if (m_current == -1)
        return;
    QtWizardPage* current = currentPage();
    cleanupPagesNotInHistory();
    for (int i = m_history.count() - 1; i >= 0; --i)
        cleanupPage(m_history.at(i));
    m_history.clear();
    m_initialized.clear();
    // A restarted wizard shows its start page alone.
    if (current)
        current->hide();
    m_current = -1;
    Q_EMIT currentIdChanged(-1);
}

void QtWizard::done(int result)
{
    if (result) {
        if (!validateCurrentPage())
            return;
    } else {
        reset();
    }
    QDialog::done(result);
}

void QtWizard::setVisible(bool visible)
{
    if (visible && m_current == -1)
        restart();
    QDialog::setVisible(visible);
}

void QtWizard::disableUpdates()
{
    if (m_disableUpdatesCount++ == 0) {
        setUpdatesEnabled(false);
        m_antiFlickerWidget->hide();
    }
}

void QtWizard::enableUpdates()
{
    if (--m_disableUpdatesCount == 0) {
        m_antiFlickerWidget->show();
        setUpdatesEnabled(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Fields

void QtWizard::addField(const QtWizardField& field)
{
    QtWizardField resolved = field;
    resolved.resolve(m_defaultPropertyTable);
    if (m_fieldIndexMap.contains(resolved.name)) {
        qWarning("QtWizard::addField: Duplicate field '%s'", qPrintable(resolved.name));
        return;
    }
    m_fieldIndexMap.insert(resolved.name, m_fields.size());
    m_fields.append(resolved);
    if (resolved.mandatory && !resolved.changedSignal.isEmpty() && resolved.object &&
        resolved.page) {
        connect(resolved.object, resolved.changedSignal.constData(), resolved.page,
                SLOT(maybeEmitCompleteChanged()));
    }
}

void QtWizard::setField(const QString& name, const QVariant& value)
{
    const auto it = m_fieldIndexMap.constFind(name);
    if (it == m_fieldIndexMap.constEnd()) {
        qWarning("QtWizard::setField: No such field '%s'", qPrintable(name));
        return;
    }
    const QtWizardField& f = m_fields.at(it.value());
    if (!f.metaProperty.isValid() || !f.metaProperty.write(f.object, value))
        qWarning("QtWizard::setField: Couldn't write to property");
}

QVariant QtWizard::field(const QString& name) const
{
    const auto it = m_fieldIndexMap.constFind(name);
    if (it == m_fieldIndexMap.constEnd()) {
        qWarning("QtWizard::field: No such field '%s'", qPrintable(name));
        return QVariant();
    }
    const QtWizardField& f = m_fields.at(it.value());
    return f.metaProperty.isValid() ? f.metaProperty.read(f.object) : QVariant();
}

void QtWizard::setDefaultProperty(const char* className, const char* property,
                                  const char* changedSignal)
{
    m_defaultPropertyTable.append(QtWizardDefaultProperty(className, property, changedSignal));
}

// ---------------------------------------------------------------------------------------------
// Options and style

void QtWizard::setWizardStyle(WizardStyle style)
{
    if (style == m_wizStyle)
        return;
    disableUpdates();
    m_wizStyle = style;
    updateButtonTexts();
    updateLayout();
    updateGeometry();
    enableUpdates();
}

QtWizard::WizardStyle QtWizard::wizardStyle() const
{
    return m_wizStyle;
}

void QtWizard::setOption(WizardOption option, bool on)
{
    if (bool(m_opts & option) != on)
        setOptions(m_opts ^ option);
}

bool QtWizard::testOption(WizardOption option) const
{
    return (m_opts & option) != 0;
}

void QtWizard::setOptions(WizardOptions options)
{
    const WizardOptions changed = m_opts ^ options;
    if (!changed)
        return;
    disableUpdates();
    m_opts = options;
    if ((changed & IndependentPages) && !(m_opts & IndependentPages))
        cleanupPagesNotInHistory();
    if (changed & DisabledBackButtonOnLastPage)
        updateButtonsEnabledState();
    if (changed & (NoBackButtonOnStartPage | NoBackButtonOnLastPage | HaveNextButtonOnLastPage |
                   HaveFinishButtonOnEarlyPages))
        updateButtonsVisibleState();
    if (changed & NoDefaultButton)
        updateDefaultButton();
    if (changed & (NoCancelButton | CancelButtonOnLeft | HaveHelpButton | HelpButtonOnRight |
                   HaveCustomButton1 | HaveCustomButton2 | HaveCustomButton3))
        updateButtonLayout();
    if (changed & (IgnoreSubTitles | ExtendedWatermarkPixmap))
        updateLayout();
    enableUpdates();
}

QtWizard::WizardOptions QtWizard::options() const
{
    return m_opts;
}

void QtWizard::setTitleFormat(Qt::TextFormat format)
{
    m_titleFmt = format;
    updateLayout();
}

Qt::TextFormat QtWizard::titleFormat() const
{
    return m_titleFmt;
}

void QtWizard::setSubTitleFormat(Qt::TextFormat format)
{
    m_subTitleFmt = format;
    updateLayout();
}

Qt::TextFormat QtWizard::subTitleFormat() const
{
    return m_subTitleFmt;
}

// ---------------------------------------------------------------------------------------------
// Buttons

bool QtWizard::ensureButton(WizardButton which) const
{
    if (which < 0 || which >= ButtonCount)
        return false;
    if (!m_btns[which]) {
        QPushButton* button = new QPushButton(m_antiFlickerWidget);
        button->hide();
        if (QtWizardFile::isStandardButton(which))
            button->setText(QtWizardFile::defaultButtonText(m_wizStyle, which));
        m_btns[which] = button;
        connectButton(which);
    }
    return true;
}

void QtWizard::connectButton(WizardButton which) const
{
    QtWizard* self = const_cast<QtWizard*>(this);
    QAbstractButton* button = m_btns[which];
    switch (which) {
    case BackButton:
        connect(button, SIGNAL(clicked()), self, SLOT(back()));
        break;
    case NextButton:
        connect(button, SIGNAL(clicked()), self, SLOT(next()));
        break;
    case FinishButton:
        connect(button, SIGNAL(clicked()), self, SLOT(accept()));
        break;
    case CancelButton:
        connect(button, SIGNAL(clicked()), self, SLOT(reject()));
        break;
    case HelpButton:
        connect(button, SIGNAL(clicked()), self, SIGNAL(helpRequested()));
        break;
    default:
        connect(button, SIGNAL(clicked()), self, SLOT(emitCustomButtonClicked()));
        break;
    }
}

void QtWizard::updateButtonTexts()
{
    for (int i = BackButton; i <= HelpButton; ++i) {
        if (m_btns[i] && !(m_buttonCustomTexts & (1u << i)))
            m_btns[i]->setText(QtWizardFile::defaultButtonText(m_wizStyle, WizardButton(i)));
    }
}

void QtWizard::setButtonText(WizardButton which, const QString& text)
{
    if (!ensureButton(which))
        return;
    m_btns[which]->setText(text);
    m_buttonCustomTexts |= 1u << which;
}

QString QtWizard::buttonText(WizardButton which) const
{
    if (!ensureButton(which))
        return QString();
    return m_btns[which]->text();
}

void QtWizard::setButton(WizardButton which, QAbstractButton* button)
{
    if (which < 0 || which >= ButtonCount)
        return;
    QAbstractButton* old = m_btns[which];
    m_buttonCustomTexts |= 1u << which;
    if (old != button) {
        if (old) {
            m_buttonLayout->removeWidget(old);
            delete old;
        }
        m_btns[which] = button;
        if (button)
            connectButton(which);
    }
    updateButtonLayout();
}

QAbstractButton* QtWizard::button(WizardButton which) const
{
    if (!ensureButton(which))
        return nullptr;
    return m_btns[which];
}

void QtWizard::setButtonLayout(const QList<WizardButton>& layout)
{
    for (int i = 0; i < layout.count(); ++i) {
        const WizardButton which = layout.at(i);
        if (which == Stretch || which == NoButton)
            continue;
        if (!ensureButton(which))
            return;
        for (int j = 0; j < i; ++j) {
            if (layout.at(j) == which) {
                qWarning("QtWizard::setButtonLayout: Duplicate button in layout");
                return;
            }
        }
    }
    m_buttonsHaveCustomLayout = true;
    m_buttonsCustomLayout = layout;
    updateButtonLayout();
}

void QtWizard::updateButtonLayout()
{
    if (m_buttonsHaveCustomLayout) {
        const QVector<WizardButton> array = m_buttonsCustomLayout.toVector();
        setButtonLayout(array.constData(), array.size());
        return;
    }
    WizardButton array[11];
    std::fill(std::begin(array), std::end(array), NoButton);
    if ((m_opts & HaveHelpButton) && !(m_opts & HelpButtonOnRight))
        array[0] = HelpButton;
    array[1] = Stretch;
    if (m_opts & HaveCustomButton1)
        array[2] = CustomButton1;
    if (m_opts & HaveCustomButton2)
        array[3] = CustomButton2;
    if (m_opts & HaveCustomButton3)
        array[4] = CustomButton3;
    if (!(m_opts & NoCancelButton) && (m_opts & CancelButtonOnLeft))
        array[5] = CancelButton;
    array[6] = BackButton;
    array[7] = NextButton;
    array[8] = FinishButton;
    if (!(m_opts & NoCancelButton) && !(m_opts & CancelButtonOnLeft))
        array[9] = CancelButton;
    if ((m_opts & HaveHelpButton) && (m_opts & HelpButtonOnRight))
        array[10] = HelpButton;
    setButtonLayout(array, 11);
}

void QtWizard::setButtonLayout(const WizardButton* array, int size)
{
    // Keep the spacers at both ends; everything between them goes.
    for (int i = m_buttonLayout->count() - 2; i > 0; --i) {
        QLayoutItem* item = m_buttonLayout->takeAt(i);
        if (QWidget* widget = item->widget())
            widget->hide();
        delete item;
    }

    QWidget* previous = m_pageFrame;
    for (int i = 0; i < size; ++i) {
        const WizardButton which = array[i];
        if (which == Stretch) {
            m_buttonLayout->insertStretch(m_buttonLayout->count() - 1, 1);
        } else if (which != NoButton) {
            ensureButton(which);
            QAbstractButton* button = m_btns[which];
            if (!button)
                continue;
            m_buttonLayout->insertWidget(m_buttonLayout->count() - 1, button);
            if (which != BackButton && which != NextButton && which != FinishButton)
                button->show();
            setTabOrder(previous, button);
            previous = button;
        }
    }
    updateButtonsVisibleState();
}

bool QtWizard::buttonLayoutContains(WizardButton which) const
{
    return !m_buttonsHaveCustomLayout || m_buttonsCustomLayout.contains(which);
}

void QtWizard::updateButtonsVisibleState()
{
    if (QAbstractButton* back = m_btns[BackButton]) {
        back->setVisible(buttonLayoutContains(BackButton) &&
                         (m_history.count() > 1 || !(m_opts & NoBackButtonOnStartPage)) &&
                         (m_canContinue || !(m_opts & NoBackButtonOnLastPage)));
    }
    if (QAbstractButton* next = m_btns[NextButton]) {
        next->setVisible(buttonLayoutContains(NextButton) &&
                         (m_canContinue || (m_opts & HaveNextButtonOnLastPage)));
    }
    if (QAbstractButton* finish = m_btns[FinishButton]) {
        finish->setVisible(buttonLayoutContains(FinishButton) &&
                           (m_canFinish || (m_opts & HaveFinishButtonOnEarlyPages)));
    }
}

void QtWizard::updateButtonsEnabledState()
{
    const QtWizardPage* current = currentPage();
    const bool complete = current && current->isComplete();
    if (QAbstractButton* back = m_btns[BackButton]) {
        back->setEnabled(m_history.count() > 1 &&
                         (!m_canFinish || !(m_opts & DisabledBackButtonOnLastPage)));
    }
    if (QAbstractButton* next = m_btns[NextButton])
        next->setEnabled(complete && m_canContinue);
    if (QAbstractButton* finish = m_btns[FinishButton])
        finish->setEnabled(complete && m_canFinish);
    if (QAbstractButton* cancel = m_btns[CancelButton])
        cancel->setEnabled(complete && m_canContinue);
}

void QtWizard::updateDefaultButton()
{
    const bool defaults = !(m_opts & NoDefaultButton);
    if (QPushButton* next = qobject_cast<QPushButton*>(m_btns[NextButton]))
        next->setDefault(defaults && m_canContinue);
    if (QPushButton* finish = qobject_cast<QPushButton*>(m_btns[FinishButton]))
        finish->setDefault(defaults && !m_canContinue);
}

void QtWizard::emitCustomButtonClicked()
{
    QObject* source = sender();
    for (int i = CustomButton1; i <= CustomButton3; ++i) {
        if (source && m_btns[i] == source) {
            Q_EMIT customButtonClicked(i);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Pixmaps

void QtWizard::setPixmap(WizardPixmap which, const QPixmap& pixmap)
{
    if (which < 0 || which > BackgroundPixmap)
        return;
    m_defaultPixmaps[which] = pixmap;
    updatePixmap(which);
}

QPixmap QtWizard::pixmap(WizardPixmap which) const
{
    if (which < 0 || which > BackgroundPixmap)
        return QPixmap();
    return m_defaultPixmaps[which];
}

void QtWizard::updatePixmap(WizardPixmap which)
{
    if (which == BackgroundPixmap) {
        if (m_wizStyle == MacStyle) {
            update();
            updateGeometry();
        }
        return;
    }
    updateLayout();
}

// ---------------------------------------------------------------------------------------------
// Layout

QtWizard::LayoutInfo QtWizard::layoutInfoForCurrentPage()
{
    LayoutInfo info;
    const QStyle* st = style();
    info.topLevelMargin = st->pixelMetric(QStyle::PM_DefaultTopLevelMargin, nullptr, this);
    info.childMargin = st->pixelMetric(QStyle::PM_DefaultChildMargin, nullptr, this);
    info.spacing = st->pixelMetric(QStyle::PM_DefaultLayoutSpacing, nullptr, this);
    info.buttonSpacing = info.spacing;
    info.wizStyle = m_wizStyle;

    QString titleText;
    QString subTitleText;
    QPixmap watermark = m_defaultPixmaps[WatermarkPixmap];
    if (const QtWizardPage* p = currentPage()) {
        titleText = p->title();
        subTitleText = p->subTitle();
        watermark = p->pixmap(WatermarkPixmap);
    }

    const bool ignoreSubTitles = m_opts & IgnoreSubTitles;
    info.header = (m_wizStyle == ClassicStyle || m_wizStyle == ModernStyle) && !ignoreSubTitles &&
                  !subTitleText.isEmpty();
    info.watermark = m_wizStyle != MacStyle && !watermark.isNull();
    info.title = !info.header && !titleText.isEmpty();
    info.subTitle = !ignoreSubTitles && !info.header && !subTitleText.isEmpty();
    info.extension = info.watermark && (m_opts & ExtendedWatermarkPixmap);
    return info;
}

void QtWizard::recreateLayout(const LayoutInfo& info)
{
    const WizardStyle style = info.wizStyle;
    const bool classic = style == ClassicStyle;
    const bool modern = style == ModernStyle;
    const bool mac = style == MacStyle;
    const int M = info.topLevelMargin;
    const int C = info.childMargin;
    const int S = info.spacing;

    // 1. Empty the main grid; the button row is a child layout and only detached.
    for (int i = m_mainLayout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = m_mainLayout->takeAt(i);
        if (!item->layout())
            delete item;
    }
    for (int i = 0; i < m_mainLayout->columnCount(); ++i)
        m_mainLayout->setColumnMinimumWidth(i, 0);
    for (int i = 0; i < m_mainLayout->rowCount(); ++i)
        m_mainLayout->setRowMinimumHeight(i, 0);

    // 2. Columns.
    const int numColumns = mac ? 3 : (info.watermark ? 2 : 1);
    const int pageColumn = (mac || info.watermark) ? 1 : 0;

    // 3. Margins and spacings.
    if (classic) {
        m_mainLayout->setContentsMargins(M, M, M, M);
        m_mainLayout->setSpacing(S);
        m_pageVBoxLayout->setContentsMargins(0, 0, 0, 0);
        m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    } else if (modern) {
        m_mainLayout->setContentsMargins(0, 0, 0, 0);
        m_mainLayout->setSpacing(0);
        m_pageVBoxLayout->setContentsMargins(M - C, M - C, M - C, M - C);
        m_buttonLayout->setContentsMargins(M, M, M, M);
    } else {
        m_mainLayout->setContentsMargins(0, 0, 0, 0);
        m_mainLayout->setSpacing(0);
        m_pageVBoxLayout->setContentsMargins(10, 10, 10, 10);
        m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    }
    const int endSpacerWidth = mac ? 13 : 0;
    changeSpacerSize(m_buttonLayout, 0, endSpacerWidth, 0);
    changeSpacerSize(m_buttonLayout, m_buttonLayout->count() - 1, endSpacerWidth, 0);
    m_buttonLayout->setSpacing(info.buttonSpacing);

    // 4. Rows from the top.
    int row = 0;
    if (info.header) {
        if (!m_headerWidget) {
            m_headerWidget = new QtWizardHeader(m_antiFlickerWidget);
            m_headerWidget->setObjectName(QStringLiteral("wizardHeader"));
        }
        m_headerWidget->setAutoFillBackground(modern);
        m_mainLayout->addWidget(m_headerWidget, row++, 0, 1, numColumns);
    }

    const int watermarkStartRow = row;

    if (mac)
        m_mainLayout->setRowMinimumHeight(row++, M + 1);

    if (info.title) {
        if (!m_titleLabel) {
            m_titleLabel = new QLabel(m_antiFlickerWidget);
            m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
            m_titleLabel->setBackgroundRole(QPalette::Base);
            m_titleLabel->setWordWrap(true);
        }
        QFont titleFont = font();
        if (titleFont.pointSize() > 0)
            titleFont.setPointSize(titleFont.pointSize() + (mac ? 1 : 4));
        titleFont.setBold(true);
        m_titleLabel->setFont(titleFont);
        m_titleLabel->setIndent(mac ? 2 : (classic ? C : M));
        if (modern) {
            if (!m_placeholderWidget1) {
                m_placeholderWidget1 = new QWidget(m_antiFlickerWidget);
                m_placeholderWidget1->setObjectName(QStringLiteral("placeholderAboveTitle"));
                m_placeholderWidget1->setBackgroundRole(QPalette::Base);
            }
            m_placeholderWidget1->setFixedHeight(M + 2);
            m_mainLayout->addWidget(m_placeholderWidget1, row++, pageColumn);
        }
        m_mainLayout->addWidget(m_titleLabel, row++, pageColumn);
        if (modern) {
            if (!m_placeholderWidget2) {
                m_placeholderWidget2 = new QWidget(m_antiFlickerWidget);
                m_placeholderWidget2->setObjectName(QStringLiteral("placeholderBelowTitle"));
                m_placeholderWidget2->setBackgroundRole(QPalette::Base);
            }
            m_placeholderWidget2->setFixedHeight(5);
            m_mainLayout->addWidget(m_placeholderWidget2, row++, pageColumn);
        }
        if (mac)
            m_mainLayout->setRowMinimumHeight(row++, M - 4);
    }

    if (info.subTitle && !m_subTitleLabel) {
        m_subTitleLabel = new QLabel(m_pageFrame);
        m_subTitleLabel->setObjectName(QStringLiteral("subTitleLabel"));
        m_subTitleLabel->setWordWrap(true);
        m_pageVBoxLayout->insertWidget(1, m_subTitleLabel);
    }
    if (m_subTitleLabel)
        m_subTitleLabel->setIndent(C);
    changeSpacerSize(m_pageVBoxLayout, 0, 0, info.subTitle ? C : 0);

    if (mac) {
        m_pageFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
        m_pageFrame->setMidLineWidth(1);
    } else {
        m_pageFrame->setFrameStyle(QFrame::NoFrame);
    }
    m_pageFrame->setLineWidth(0);
    if (mac)
        m_pageFrame->setContentsMargins(1, 1, 1, 1);
    else if (info.header && modern)
        m_pageFrame->setContentsMargins(M, M - C, M, M - C);
    else if (info.header && classic)
        m_pageFrame->setContentsMargins(M - C + 4, 0, M - C + 4, 0);
    else
        m_pageFrame->setContentsMargins(0, 0, 0, 0);

    if (info.watermark && !m_watermarkLabel) {
        m_watermarkLabel = new QLabel(m_antiFlickerWidget);
        m_watermarkLabel->setObjectName(QStringLiteral("watermarkLabel"));
        m_watermarkLabel->setBackgroundRole(QPalette::Base);
        m_watermarkLabel->setMinimumHeight(1);
        m_watermarkLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        m_watermarkLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    if (!mac) {
        if (m_pageFrame->testAttribute(Qt::WA_SetPalette))
            m_pageFrame->setPalette(QPalette());
        const bool baseBackground = modern && !info.header;
        m_pageFrame->setBackgroundRole(baseBackground ? QPalette::Base : QPalette::Window);
        for (QWidget* widget : {static_cast<QWidget*>(m_titleLabel),
                                static_cast<QWidget*>(m_pageFrame),
                                static_cast<QWidget*>(m_watermarkLabel), m_placeholderWidget1,
                                m_placeholderWidget2}) {
            if (widget)
                widget->setAutoFillBackground(baseBackground);
        }
    } else {
        if (!m_pageFrame->testAttribute(Qt::WA_SetPalette)) {
            QPalette pal = m_pageFrame->palette();
            pal.setBrush(QPalette::Window, QColor(255, 255, 255, 153));
            m_pageFrame->setPalette(pal);
            m_pageFrame->setAutoFillBackground(true);
        }
        for (QWidget* widget : {static_cast<QWidget*>(m_titleLabel),
                                static_cast<QWidget*>(m_watermarkLabel), m_placeholderWidget1,
                                m_placeholderWidget2}) {
            if (widget)
                widget->setAutoFillBackground(false);
        }
    }

    const int pageFrameRow = row;
    m_mainLayout->addWidget(m_pageFrame, row++, pageColumn);
    int watermarkEndRow = pageFrameRow;

    if (classic)
        m_mainLayout->setRowMinimumHeight(row++, M - S);

    const int bottomStartColumn = info.extension ? 1 : 0;
    const int bottomNumColumns = info.extension ? 1 : numColumns;

    if (!mac) {
        if (!m_bottomRuler) {
            m_bottomRuler = new QtWizardRuler(m_antiFlickerWidget);
            m_bottomRuler->setObjectName(QStringLiteral("bottomRuler"));
        }
        m_mainLayout->addWidget(m_bottomRuler, row++, bottomStartColumn, 1, bottomNumColumns);
        if (classic)
            m_mainLayout->setRowMinimumHeight(row++, M - S);
    }

    if (mac)
        m_mainLayout->setRowMinimumHeight(row++, C);
    const int buttonRow = row;
    m_mainLayout->addLayout(m_buttonLayout, row++, bottomStartColumn, 1, bottomNumColumns);
    if (mac)
        m_mainLayout->setRowMinimumHeight(row++, C);

    if (info.watermark) {
        if (info.extension)
            watermarkEndRow = buttonRow;
        m_mainLayout->addWidget(m_watermarkLabel, watermarkStartRow, 0,
                                watermarkEndRow - watermarkStartRow + 1, 1);
    }

    // 5. Column widths.
    if (mac) {
        m_mainLayout->setColumnMinimumWidth(0, info.watermark ? 0 : 181);
        m_mainLayout->setColumnMinimumWidth(2, 21);
    } else {
        m_mainLayout->setColumnMinimumWidth(0, 0);
    }

    // 6. Visibility.
    if (m_headerWidget)
        m_headerWidget->setVisible(info.header);
    if (m_titleLabel)
        m_titleLabel->setVisible(info.title);
    if (m_subTitleLabel)
        m_subTitleLabel->setVisible(info.subTitle);
    if (m_bottomRuler)
        m_bottomRuler->setVisible(classic || modern);
    if (m_watermarkLabel)
        m_watermarkLabel->setVisible(info.watermark);
    for (QWidget* placeholder : {m_placeholderWidget1, m_placeholderWidget2}) {
        if (placeholder)
            placeholder->setVisible(info.title && modern);
    }

    m_layoutInfo = info;
}

void QtWizard::updateLayout()
{
    QtWizardPage* p = currentPage();
    if (!p)
        return;
    disableUpdates();

    const LayoutInfo info = layoutInfoForCurrentPage();
    if (m_layoutInfo != info)
        recreateLayout(info);

    if (m_headerWidget) {
        m_headerWidget->setup(info, p->title(), p->subTitle(), p->pixmap(LogoPixmap),
                              p->pixmap(BannerPixmap), m_titleFmt, m_subTitleFmt);
    }
    if (m_watermarkLabel)
        m_watermarkLabel->setPixmap(p->pixmap(WatermarkPixmap));
    if (m_titleLabel) {
        m_titleLabel->setTextFormat(m_titleFmt);
        m_titleLabel->setText(p->title());
    }
    if (m_subTitleLabel) {
        m_subTitleLabel->setTextFormat(m_subTitleFmt);
        m_subTitleLabel->setText(p->subTitle());
    }

    QSize minimumSize = m_mainLayout->totalMinimumSize();
    QSize maximumSize = m_mainLayout->totalMaximumSize();
    if (info.header && m_headerWidget->maximumWidth() != QWIDGETSIZE_MAX) {
        minimumSize.setWidth(m_headerWidget->maximumWidth());
        maximumSize.setWidth(m_headerWidget->maximumWidth());
    }
    if (info.watermark) {
        const int height = preferredHeight(minimumSize.width(), maximumSize.width());
        minimumSize.setHeight(height);
        maximumSize.setHeight(height);
    }
    setMinimumSize(minimumSize);
    setMaximumSize(maximumSize);

    enableUpdates();
}

int QtWizard::preferredHeight(int minimumWidth, int maximumWidth) const
{
    if (!m_mainLayout->hasHeightForWidth())
        return m_mainLayout->totalSizeHint().height();
    // Wrapped text: the preferred height at the width the window has, or is about to get.
    const int width = testAttribute(Qt::WA_Resized) ? this->width() : sizeHint().width();
    return m_mainLayout->totalHeightForWidth(qBound(minimumWidth, width, maximumWidth));
}

QSize QtWizard::sizeHint() const
{
    QSize result = m_mainLayout->totalSizeHint();
    QSize floor(680, 480);
    if (m_wizStyle == MacStyle && m_current != -1) {
        const QPixmap background = currentPage()->pixmap(BackgroundPixmap);
        if (background.isNull())
            floor = QSize(616, 480);
        else
            floor = QSize(background.width() >= background.height() ? background.width() : 616,
                          background.height());
    }
    return result.expandedTo(floor);
}

bool QtWizard::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateLayout();
    return QDialog::event(event);
}

void QtWizard::paintEvent(QPaintEvent*)
{
    if (m_wizStyle != MacStyle)
        return;
    const QtWizardPage* p = currentPage();
    if (!p)
        return;
    const QPixmap background = p->pixmap(BackgroundPixmap);
    if (background.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, (height() - background.height()) / 2, background);
}

void QtWizard::resizeEvent(QResizeEvent* event)
{
    m_antiFlickerWidget->resize(event->size());
    QDialog::resizeEvent(event);
}
