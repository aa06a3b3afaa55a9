#pragma once
// A view-independent find bar: search field, Previous and Next buttons, a close button and
// option boxes. Searching is left to a subclass. Starts hidden; shown by activate() or by a
// search, hidden by the close button, Escape or deactivate(). Nothing is shown when a search
// finds nothing.
//
// Threads: GUI thread only.

#include <QFlags>
#include <QIcon>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;

class AbstractFindWidget : public QWidget {
    Q_OBJECT

public:
    enum FindFlag {
        TwoRowLayout = 1,
        NoWholeWordsBox = 2,
        NoCaseSensitiveBox = 4,
    };
    Q_DECLARE_FLAGS(FindFlags, FindFlag)

    explicit AbstractFindWidget(FindFlags flags = FindFlags(), QWidget* parent = nullptr);
    ~AbstractFindWidget() override;

    // The icon of the resource ":/imgs/" + name, or an empty icon when there is none.
    static QIcon createIconSet(const QString& name);

    // The state of the boxes; false when the box is absent.
    bool caseSensitive() const;
    bool wholeWords() const;
    bool highlightAll() const;

    QLineEdit* searchField() const { return m_editFind; }
    QToolButton* nextButton() const { return m_toolNext; }
    QToolButton* previousButton() const { return m_toolPrevious; }
    QToolButton* closeButton() const { return m_toolClose; }
    QCheckBox* caseSensitiveBox() const { return m_checkCase; }
    QCheckBox* wholeWordsBox() const { return m_checkWholeWords; }
    QCheckBox* highlightAllBox() const { return m_checkHighlightAll; }

    bool eventFilter(QObject* object, QEvent* event) override;

public Q_SLOTS:
    void activate();
    virtual void deactivate();
    void findNext();
    void findPrevious();
    void findCurrentText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Searches for text; found and wrapped tell the outcome.
    virtual void find(const QString& text, bool skipCurrent, bool backward, bool* found,
                      bool* wrapped) = 0;
    // Marks every match when highlightAll, else removes the marks.
    virtual void findAll(const QString& text, bool highlightAll) = 0;

private Q_SLOTS:
    void updateButtons();

private:
    void findInternal(const QString& text, bool skipCurrent, bool backward);

    QLineEdit* m_editFind;
    QToolButton* m_toolNext;
    QToolButton* m_toolClose;
    QToolButton* m_toolPrevious;
    QCheckBox* m_checkCase = nullptr;
    QCheckBox* m_checkWholeWords = nullptr;
    QCheckBox* m_checkHighlightAll;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AbstractFindWidget::FindFlags)
