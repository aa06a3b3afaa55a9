#include "TextEditFindWidget.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

TextEditFindWidget::TextEditFindWidget(FindFlags flags, QWidget* parent)
    : AbstractFindWidget(flags, parent)
{
}

void TextEditFindWidget::setTextEdit(QTextEdit* textEdit)
{
    if (m_textEdit)
        m_textEdit->removeEventFilter(this);
    m_textEdit = textEdit;
    if (m_textEdit)
        m_textEdit->installEventFilter(this);
}

void TextEditFindWidget::deactivate()
{
    if (m_textEdit)
        m_textEdit->setFocus(Qt::ShortcutFocusReason);
    AbstractFindWidget::deactivate();
}

void TextEditFindWidget::find(const QString& text, bool skipCurrent, bool backward, bool* found,
                              bool* wrapped)
{
    if (!m_textEdit)
        return;
    QTextDocument* document = m_textEdit->document();
    QTextCursor cursor = m_textEdit->textCursor();
    if (!document || cursor.isNull())
        return;

    if (cursor.hasSelection()) {
        const int at = (skipCurrent && !backward) ? cursor.position() : cursor.anchor();
        cursor.setPosition(at, QTextCursor::MoveAnchor);
    }
    *found = true;
    QTextCursor result = cursor;
    if (!text.isEmpty()) {
        QTextDocument::FindFlags options;
        if (backward)
            options |= QTextDocument::FindBackward;
        if (caseSensitive())
            options |= QTextDocument::FindCaseSensitively;
        if (wholeWords())
            options |= QTextDocument::FindWholeWords;
        result = document->find(text, cursor, options);
        if (result.isNull()) {
            QTextCursor restart(document);
            restart.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
            result = document->find(text, restart, options);
            if (result.isNull()) {
                *found = false;
                result = cursor;
            } else {
                *wrapped = true;
            }
        }
    }
    if (!isVisible())
        show();
    m_textEdit->setTextCursor(result);
}

void TextEditFindWidget::findAll(const QString& text, bool highlightAll)
{
    if (!m_textEdit)
        return;
    QTextDocument* document = m_textEdit->document();
    if (!document || m_textEdit->textCursor().isNull())
        return;

    QList<QTextEdit::ExtraSelection> selections;
    if (!text.isEmpty()) {
        QTextDocument::FindFlags options;
        if (caseSensitive())
            options |= QTextDocument::FindCaseSensitively;
        if (wholeWords())
            options |= QTextDocument::FindWholeWords;
        QTextCursor match = document->find(text, QTextCursor(document), options);
        while (!match.isNull()) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = match;
            if (highlightAll)
                selection.format.setBackground(QBrush(Qt::yellow, Qt::SolidPattern));
            selections.append(selection);
            match = document->find(text, match, options);
        }
    }
    m_textEdit->setExtraSelections(selections);
}
