#include "SubPanelView.h"

#include <QBoxLayout>
#include <QPushButton>

#include "ButtonFactory.h"
#include "PanelLevelModel.h"
#include "PanelModel.h"

namespace {

QBoxLayout* MakeBox(QBoxLayout::Direction direction)
{
    auto* box = new QBoxLayout(direction);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

// What an empty level shows so that the panel keeps its shape.
QPushButton* MakePlaceholder(int size)
{
    auto* placeholder = new QPushButton(QString());
    placeholder->setFlat(true);
    placeholder->setEnabled(false);
    placeholder->setFixedSize(size, size);
    return placeholder;
}

}  // namespace

CSubPanelView::CSubPanelView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

CSubPanelView::CSubPanelView(CPanelModel* panel, int index, CBaseController* controller,
                             CAtlArray<CAtlArray<CToolView*>>& rows, QWidget* parent)
    : QWidget(parent), m_index(index)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    Create(panel, index, controller, rows);
}

void CSubPanelView::Create(CPanelModel* panel, int index, CBaseController* controller,
                           CAtlArray<CAtlArray<CToolView*>>& rows)
{
    m_panelModel = panel;
    if (!panel || !panel->m_levels)
        return;
    const bool levelsAreRows = panel->m_direction == DIRECTION_ROW;
    QBoxLayout* outer = MakeBox(levelsAreRows ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const QBoxLayout::Direction across = levelsAreRows ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;

    CAtlArray<CPanelLevelModel*>& levels = *panel->m_levels;
    const unsigned firstRow = rows.GetCount();
    rows.SetCount(firstRow + levels.GetCount());
    for (unsigned j = 0; j < levels.GetCount(); ++j) {
        CPanelLevelModel* level = levels[j];
        if (!level)
            continue;
        if (index == 0 && j == 0 && level->m_tools.IsEmpty())
            continue;
        QBoxLayout* inner = MakeBox(across);
        for (unsigned t = 0; t < level->m_tools.GetCount(); ++t)
            CButtonFactory::AddTool(level->m_tools[t], controller, level->m_size, inner, rows[firstRow + j]);
        inner->addStretch();
        if (inner->count() == 1)
            inner->addWidget(MakePlaceholder(level->m_size));
        outer->addLayout(inner);
        outer->addStretch();
    }
    delete layout();
    setLayout(outer);
}

bool CSubPanelView::IsCollapsable() const
{
    return m_panelModel && m_panelModel->m_name.Compare(L"collapsing") == 0;
}
