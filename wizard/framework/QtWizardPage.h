#pragma once
// One page of a QtWizard. A page routes by nextId(), does its per-visit work in ExecutePage()
// (run on every entry, forward or back, after initializePage() and before the page is shown),
// and may mark itself final with setFinal(). Fields registered here are readable from every
// page of the wizard by name. GUI thread only.

#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "QtWizard.h"
#include "QtWizardField.h"

class QtWizardPage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString subTitle READ subTitle WRITE setSubTitle)

public:
    explicit QtWizardPage(QWidget* parent = nullptr);
    ~QtWizardPage() override;

    // Texts and pixmaps; a change on the current page updates the window at once.
    void setTitle(const QString& title);
    QString title() const;
    void setSubTitle(const QString& subTitle);
    QString subTitle() const;
    void setPixmap(QtWizard::WizardPixmap which, const QPixmap& pixmap);
    // The page's own pixmap when not null, else the wizard's (null without a wizard).
    QPixmap pixmap(QtWizard::WizardPixmap which) const;

    // The explicit final flag; without it a page is final when its own nextId() is -1.
    void setFinal(bool final);
    bool isFinal() const;

    // The owning wizard, null until the page is added.
    QtWizard* wizard() const;

    // Hooks.
    virtual void initializePage();
    virtual void cleanupPage();
    virtual bool validatePage();
    virtual bool isComplete() const;
    virtual int nextId() const;
    virtual void ExecutePage();

    // Fields: a trailing "*" in `name` makes the field mandatory. Null property and signal take
    // them from the wizard's default property table.
    void registerField(const QString& name, QWidget* widget, const char* property = nullptr,
                       const char* changedSignal = nullptr);
    void setField(const QString& name, const QVariant& value);
    QVariant field(const QString& name) const;

Q_SIGNALS:
    void completeChanged();

private Q_SLOTS:
    void maybeEmitCompleteChanged();
    void updateCachedCompleteState();

private:
    friend class QtWizard;

    enum CompleteState { CompleteUnknown, CompleteFalse, CompleteTrue };

    bool currentInWizard() const;

    QtWizard* m_wizard = nullptr;
    QString m_title;
    QString m_subTitle;
    QPixmap m_pixmaps[4];
    QVector<QtWizardField> m_pendingFields;
    CompleteState m_completeState = CompleteUnknown;
    bool m_explicitlyFinal = false;
};
