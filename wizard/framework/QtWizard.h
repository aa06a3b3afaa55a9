#pragma once
// The wizard dialog: pages under integer ids, a history of the pages entered, the initialize,
// cleanup, validate and complete hooks, routing by nextId(), a per-visit ExecutePage() hook on
// every entry in either direction, option flags, three window arrangements (Classic, Modern,
// Mac), pixmaps, a configurable button row and a registry of named fields.
// Everything runs in the GUI thread; nothing is locked.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include "QtWizardField.h"

class QAbstractButton;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;
class QWidget;
class QtWizardHeader;
class QtWizardPage;
class QtWizardRuler;

class QtWizard : public QDialog {
    Q_OBJECT
    Q_ENUMS(WizardButton WizardPixmap WizardStyle WizardOption)
    Q_FLAGS(WizardOptions)
    Q_PROPERTY(WizardStyle wizardStyle READ wizardStyle WRITE setWizardStyle)
    Q_PROPERTY(WizardOptions options READ options WRITE setOptions)
    Q_PROPERTY(Qt::TextFormat titleFormat READ titleFormat WRITE setTitleFormat)
    Q_PROPERTY(Qt::TextFormat subTitleFormat READ subTitleFormat WRITE setSubTitleFormat)
    Q_PROPERTY(int startId READ startId WRITE setStartId)
    Q_PROPERTY(int currentId READ currentId NOTIFY currentIdChanged)

public:
    // Ids 0 to 7 are buttons (0 to 4 the standard ones); the values index arrays and masks.
    enum WizardButton {
        BackButton = 0,
        NextButton = 1,
        FinishButton = 2,
        CancelButton = 3,
        HelpButton = 4,
        CustomButton1 = 5,
        CustomButton2 = 6,
        CustomButton3 = 7,
        Stretch = 8,
        NoButton = -1,
    };
    enum WizardPixmap {
        WatermarkPixmap = 0,
        LogoPixmap = 1,
        BannerPixmap = 2,
        BackgroundPixmap = 3,
    };
    enum WizardStyle {
        ClassicStyle = 0,
        ModernStyle = 1,
        MacStyle = 2,
    };
    // The direction of a page switch.
    enum Direction {
        Backward = 0,
        Forward = 1,
    };
    enum WizardOption {
        IndependentPages = 0x1,
        IgnoreSubTitles = 0x2,
        ExtendedWatermarkPixmap = 0x4,
        NoDefaultButton = 0x8,
        NoBackButtonOnStartPage = 0x10,
        NoBackButtonOnLastPage = 0x20,
        DisabledBackButtonOnLastPage = 0x40,
        HaveNextButtonOnLastPage = 0x80,
        HaveFinishButtonOnEarlyPages = 0x100,
        NoCancelButton = 0x200,
        CancelButtonOnLeft = 0x400,
        HaveHelpButton = 0x800,
        HelpButtonOnRight = 0x1000,
        HaveCustomButton1 = 0x2000,
        HaveCustomButton2 = 0x4000,
        HaveCustomButton3 = 0x8000,
    };
    Q_DECLARE_FLAGS(WizardOptions, WizardOption)

    // The arrangement in force; equal when all ten members are equal.
    struct LayoutInfo {
        int topLevelMargin = -1;
        int childMargin = -1;
        int spacing = -1;
        int buttonSpacing = -1;
        WizardStyle wizStyle = ClassicStyle;
        bool header = false;
        bool watermark = false;
        bool title = false;
        bool subTitle = false;
        bool extension = false;

        bool operator==(const LayoutInfo& other) const;
        bool operator!=(const LayoutInfo& other) const { return !(*this == other); }
    };

    explicit QtWizard(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QtWizard() override;

    // Pages. setPage reparents the page into the page frame and owns it from then on.
    int addPage(QtWizardPage* page);
    void setPage(int id, QtWizardPage* page);
    QtWizardPage* page(int id) const;
    bool hasVisitedPage(int id) const;
    QList<int> visitedPages() const;
    void setStartId(int id);
    int startId() const;
    QtWizardPage* currentPage() const;
    int currentId() const;

    // Wizard-level hooks; the page switch calls the first four through the wizard, but the new
    // page's own ExecutePage() directly.
    virtual void initializePage(int id);
    virtual void cleanupPage(int id);
    virtual bool validateCurrentPage();
    virtual int nextId() const;
    virtual void ExecutePage(int id);

    // Fields.
    void addField(const QtWizardField& field);
    void setField(const QString& name, const QVariant& value);
    QVariant field(const QString& name) const;
    void setDefaultProperty(const char* className, const char* property, const char* changedSignal);

    // Options and style.
    void setWizardStyle(WizardStyle style);
    WizardStyle wizardStyle() const;
    void setOption(WizardOption option, bool on = true);
    bool testOption(WizardOption option) const;
    void setOptions(WizardOptions options);
    WizardOptions options() const;
    void setTitleFormat(Qt::TextFormat format);
    Qt::TextFormat titleFormat() const;
    void setSubTitleFormat(Qt::TextFormat format);
    Qt::TextFormat subTitleFormat() const;

    // Buttons. Ids outside 0 to 7 give null / an empty text and change nothing.
    void setButtonText(WizardButton which, const QString& text);
    QString buttonText(WizardButton which) const;
    void setButtonLayout(const QList<WizardButton>& layout);
    void setButton(WizardButton which, QAbstractButton* button);
    QAbstractButton* button(WizardButton which) const;

    // Wizard-wide pixmaps; no built-in defaults.
    void setPixmap(WizardPixmap which, const QPixmap& pixmap);
    QPixmap pixmap(WizardPixmap which) const;

    // Layout of the window.
    LayoutInfo layoutInfoForCurrentPage();
    void recreateLayout(const LayoutInfo& info);
    void updateLayout();
    // The layout's preferred height; with wrapped text, the one for the window's width within the limits.
    int preferredHeight(int minimumWidth, int maximumWidth) const;
    void updatePixmap(WizardPixmap which);

    QSize sizeHint() const override;
    void setVisible(bool visible) override;
    // Accepting needs a valid current page; rejecting resets first. Then the dialog closes.
    // An override of QDialog's slot, not a slot of its own.
    void done(int result) override;

public Q_SLOTS:
    // Back to the last but one page of the history; nothing on the start page.
    void back();
    // Validates the current page, then goes to the wizard's nextId(); warns and stays when that
    // page is missing (-1 included) or already in the history.
    void next();
    // Resets, then enters the start page.
    void restart();

Q_SIGNALS:
    void currentIdChanged(int id);
    void helpRequested();
    void customButtonClicked(int which);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The page switch; its callers make sure the page exists.
    void switchToPage(int id, Direction direction);
    // Cleans up every initialized page, empties the history and hides the page that was current,
    // so that a restarted wizard shows its start page alone.
    void reset();
    void cleanupPagesNotInHistory();
    // Suspensions nest; the outermost one hides the window's contents while they change.
    void disableUpdates();
    void enableUpdates();

    bool ensureButton(WizardButton which) const;
    void connectButton(WizardButton which) const;
    void updateButtonTexts();
    void updateButtonLayout();
    void setButtonLayout(const WizardButton* array, int size);
    bool buttonLayoutContains(WizardButton which) const;
    void updateButtonsVisibleState();
    void updateDefaultButton();

private Q_SLOTS:
    void emitCustomButtonClicked();
    void updateButtonsEnabledState();

private:
    friend class QtWizardPage;

    enum { ButtonCount = 8 };

    void insertPageIntoFrame(QtWizardPage* page);
    void setFocusAfterSwitch();

    // Pages and navigation.
    QMap<int, QtWizardPage*> m_pageMap;
    QList<int> m_history;
    QSet<int> m_initialized;
    int m_start;
    int m_current = -1;
    bool m_canContinue = false;
    bool m_canFinish = false;

    // Fields.
    QVector<QtWizardField> m_fields;
    QMap<QString, int> m_fieldIndexMap;
    QVector<QtWizardDefaultProperty> m_defaultPropertyTable;

    // Look.
    WizardStyle m_wizStyle = ClassicStyle;
    WizardOptions m_opts;
    Qt::TextFormat m_titleFmt = Qt::AutoText;
    Qt::TextFormat m_subTitleFmt = Qt::AutoText;
    QPixmap m_defaultPixmaps[4];

    // Buttons: created on demand, hence mutable.
    mutable QAbstractButton* m_btns[ButtonCount] = {};
    mutable unsigned m_buttonCustomTexts = 0;  // one bit per button id
    bool m_buttonsHaveCustomLayout = false;
    QList<WizardButton> m_buttonsCustomLayout;

    int m_disableUpdatesCount = 0;

    // Window parts (the lazily created ones are null until a layout needs them).
    LayoutInfo m_layoutInfo;
    QWidget* m_antiFlickerWidget = nullptr;
    QFrame* m_pageFrame = nullptr;
    QVBoxLayout* m_pageVBoxLayout = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
    QGridLayout* m_mainLayout = nullptr;
    QtWizardHeader* m_headerWidget = nullptr;
    QLabel* m_watermarkLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_subTitleLabel = nullptr;
    QWidget* m_placeholderWidget1 = nullptr;
    QWidget* m_placeholderWidget2 = nullptr;
    QtWizardRuler* m_bottomRuler = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QtWizard::WizardOptions)

// Resizes the spacer item at `index` of `layout` (nothing when that item is no spacer).
void changeSpacerSize(QLayout* layout, int index, int width, int height);
