#include "QtWizardPage.h"

#include <QLineEdit>
#include <QValidator>

QtWizardPage::QtWizardPage(QWidget* parent)
    : QWidget(parent)
{
    connect(this, SIGNAL(completeChanged()), this, SLOT(updateCachedCompleteState()));
}

QtWizardPage::~QtWizardPage() = default;

bool QtWizardPage::currentInWizard() const
{
    return m_wizard && m_wizard->currentPage() == this;
}

void QtWizardPage::setTitle(const QString& title)
{
    m_title = title;
    if (currentInWizard())
        m_wizard->updateLayout();
}

QString QtWizardPage::title() const
{
    return m_title;
}

void QtWizardPage::setSubTitle(const QString& subTitle)
{
    m_subTitle = subTitle;
    if (currentInWizard())
        m_wizard->updateLayout();
}

QString QtWizardPage::subTitle() const
{
    return m_subTitle;
}

void QtWizardPage::setPixmap(QtWizard::WizardPixmap which, const QPixmap& pixmap)
{
    if (which < 0 || which > QtWizard::BackgroundPixmap)
        return;
    m_pixmaps[which] = pixmap;
    if (currentInWizard())
        m_wizard->updatePixmap(which);
}

QPixmap QtWizardPage::pixmap(QtWizard::WizardPixmap which) const
{
    if (which < 0 || which > QtWizard::BackgroundPixmap)
        return QPixmap();
    if (!m_pixmaps[which].isNull())
        return m_pixmaps[which];
    return m_wizard ? m_wizard->pixmap(which) : QPixmap();
}

void QtWizardPage::setFinal(bool final)
{
    m_explicitlyFinal = final;
}

bool QtWizardPage::isFinal() const
{
    return m_explicitlyFinal || nextId() == -1;
}

QtWizard* QtWizardPage::wizard() const
{
    return m_wizard;
}

void QtWizardPage::initializePage()
{
}

void QtWizardPage::cleanupPage()
{
    if (!m_wizard)
        return;
    for (const QtWizardField& field : m_wizard->m_fields) {
        if (field.page == this && field.metaProperty.isValid())
            field.metaProperty.write(field.object, field.initialValue);
    }
}

bool QtWizardPage::validatePage()
{
    return true;
}

bool QtWizardPage::isComplete() const
{
    if (!m_wizard)
        return true;
    const QVector<QtWizardField>& fields = m_wizard->m_fields;
    for (int i = fields.size() - 1; i >= 0; --i) {
        const QtWizardField& field = fields.at(i);
        if (field.page != this || !field.mandatory)
            continue;
        // An unresolved property reads invalid, like its initial value: incomplete for good.
        const QVariant value = field.metaProperty.isValid() ? field.metaProperty.read(field.object)
                                                            : QVariant();
        if (value == field.initialValue)
            return false;
        if (const QLineEdit* edit = qobject_cast<const QLineEdit*>(field.object)) {
            if (!edit->hasAcceptableInput())
                return false;
        }
    }
    return true;
}

int QtWizardPage::nextId() const
{
    if (!m_wizard)
        return -1;
    bool foundThis = false;
    for (auto it = m_wizard->m_pageMap.constBegin(); it != m_wizard->m_pageMap.constEnd(); ++it) {
        if (foundThis)
            return it.key();
        if (it.value() == this)
            foundThis = true;
    }
    return -1;
}

void QtWizardPage::ExecutePage()
{
}

void QtWizardPage::registerField(const QString& name, QWidget* widget, const char* property,
                                 const char* changedSignal)
{
    QtWizardField field(this, name, widget, property, changedSignal);
    if (m_wizard)
        m_wizard->addField(field);
    else
        m_pendingFields.append(field);
}

void QtWizardPage::setField(const QString& name, const QVariant& value)
{
    if (m_wizard)
        m_wizard->setField(name, value);
}

QVariant QtWizardPage::field(const QString& name) const
{
    return m_wizard ? m_wizard->field(name) : QVariant();
}

void QtWizardPage::maybeEmitCompleteChanged()
{
    const CompleteState state = isComplete() ? CompleteTrue : CompleteFalse;
    if (state != m_completeState)
        Q_EMIT completeChanged();
}

void QtWizardPage::updateCachedCompleteState()
{
    m_completeState = isComplete() ? CompleteTrue : CompleteFalse;
}
