#include "AbstractFindWidget.h"

#include "Artwork.h"
#include "DiagnosticsPictures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString findBarText(const char* text)
{
    return QCoreApplication::translate("AbstractFindWidget", text);
}

QToolButton* findBarButton(QWidget* parent, const char* text, const char* icon)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setText(findBarText(text));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(AbstractFindWidget::createIconSet(QLatin1String(icon)));
    return button;
}

}  // namespace

AbstractFindWidget::AbstractFindWidget(FindFlags flags, QWidget* parent) : QWidget(parent)
{
    QBoxLayout* topLayout;
    QBoxLayout* layout;
    if (flags & TwoRowLayout) {
        topLayout = new QVBoxLayout(this);
        layout = new QHBoxLayout;
        topLayout->addLayout(layout);
    } else {
        topLayout = layout = new QHBoxLayout(this);
    }
    topLayout->setSpacing(6);
    topLayout->setContentsMargins(0, 0, 0, 0);
    if (topLayout != layout) {
        layout->setSpacing(6);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    m_toolClose = new QToolButton(this);
    m_toolClose->setAutoRaise(true);
    m_toolClose->setIcon(createIconSet(QStringLiteral("closeSearch.png")));
    connect(m_toolClose, &QToolButton::clicked, this, &AbstractFindWidget::deactivate);
    layout->addWidget(m_toolClose);

    m_editFind = new QLineEdit(this);
    layout->addWidget(m_editFind);
    connect(m_editFind, &QLineEdit::returnPressed, this, &AbstractFindWidget::findNext);
    connect(m_editFind, &QLineEdit::textChanged, this, &AbstractFindWidget::findCurrentText);
    connect(m_editFind, &QLineEdit::textChanged, this, &AbstractFindWidget::updateButtons);

    m_toolPrevious = findBarButton(this, "&Previous", "FindPrevious.png");
    connect(m_toolPrevious, &QToolButton::clicked, this, &AbstractFindWidget::findPrevious);
    layout->addWidget(m_toolPrevious);

    m_toolNext = findBarButton(this, "&Next", "FindNext.png");
    connect(m_toolNext, &QToolButton::clicked, this, &AbstractFindWidget::findNext);
    layout->addWidget(m_toolNext);

    if (flags & TwoRowLayout) {
        for (QToolButton* button : {m_toolPrevious, m_toolNext}) {
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            button->setMinimumWidth(button->minimumSizeHint().height());
        }
        layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        layout = new QHBoxLayout;
        layout->setSpacing(6);
        layout->setContentsMargins(0, 0, 0, 0);
        topLayout->addLayout(layout);
    } else {
        m_editFind->setMinimumWidth(150);
    }

    auto addBox = [this, layout](const char* text) {
        auto* box = new QCheckBox(findBarText(text), this);
        connect(box, &QCheckBox::toggled, this, &AbstractFindWidget::findCurrentText);
        layout->addWidget(box);
        return box;
    };
    if (!(flags & NoCaseSensitiveBox))
        m_checkCase = addBox("&Case sensitive");
    if (!(flags & NoWholeWordsBox))
        m_checkWholeWords = addBox("Whole &words");
    m_checkHighlightAll = addBox("Highlight all");

    layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setMinimumWidth(minimumSizeHint().width());
    updateButtons();
    hide();
}

AbstractFindWidget::~AbstractFindWidget() = default;

QIcon AbstractFindWidget::createIconSet(const QString& name)
{
    InitDiagnosticsPictures();
    return artwork::Icon(QStringLiteral(":/imgs/") + name);
}

bool AbstractFindWidget::caseSensitive() const
{
    return m_checkCase && m_checkCase->isChecked();
}

bool AbstractFindWidget::wholeWords() const
{
    return m_checkWholeWords && m_checkWholeWords->isChecked();
}

bool AbstractFindWidget::highlightAll() const
{
    return m_checkHighlightAll->isChecked();
}

void AbstractFindWidget::activate()
{
    show();
    m_editFind->selectAll();
    m_editFind->setFocus(Qt::ShortcutFocusReason);
}

void AbstractFindWidget::deactivate()
{
    hide();
}

void AbstractFindWidget::findNext()
{
    findInternal(m_editFind->text(), true, false);
}

void AbstractFindWidget::findPrevious()
{
    findInternal(m_editFind->text(), true, true);
}

void AbstractFindWidget::findCurrentText()
{
    const QString text = m_editFind->text();
    findAll(text, m_checkHighlightAll->isChecked());
    findInternal(text, false, false);
}

void AbstractFindWidget::updateButtons()
{
    const bool hasText = !m_editFind->text().isEmpty();
    m_toolPrevious->setEnabled(hasText);
    m_toolNext->setEnabled(hasText);
}

void AbstractFindWidget::findInternal(const QString& text, bool skipCurrent, bool backward)
{
    bool found = false;
    bool wrapped = false;
    find(text, skipCurrent, backward, &found, &wrapped);
}

void AbstractFindWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        deactivate();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AbstractFindWidget::eventFilter(QObject* object, QEvent* event)
{
    if (isVisible() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        deactivate();
        return true;
    }
    return QWidget::eventFilter(object, event);
}
