#include "CPencilUserIOModeWidget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>

CPencilUserIOModeWidget::CPencilUserIOModeWidget(CPencilDlg* /*dialog*/, QString const& text, QWidget* parent)
    : QWidget(parent)
{
    m_textEdit = new QTextEdit;
    m_textEdit->setReadOnly(true);
    m_textEdit->setPlainText(text);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = m_textEdit->font();
    font.setFamily("courier");
    m_textEdit->setFont(font);
    m_textEdit->setFixedWidth(17 * QFontMetrics(font).maxWidth());
    m_textEdit->setFixedHeight(246);
    m_textEdit->setFrameStyle(QFrame::StyledPanel);

    m_clearBtn = new QPushButton(tr("Clear"));
    m_clearBtn->setEnabled(false);

    m_layout = new QHBoxLayout(this);
    m_layout->addWidget(m_textEdit);
    m_layout->addWidget(m_clearBtn);
    connect(m_clearBtn, SIGNAL(clicked()), this, SLOT(clearBtnClicked()));
}

void CPencilUserIOModeWidget::clearBtnClicked()
{
    m_textEdit->clear();
}
