#include "ButtonFactory.h"

#include <QBoxLayout>
#include <QPushButton>

#include "ToolModel.h"

CButtonBase* CButtonFactory::CreateButton(CToolModel*, CBaseController*, int)
{
    return nullptr;
}

CToolView* CButtonFactory::AddTool(CToolModel* tool, CBaseController*, int, QBoxLayout* box,
                                   CAtlArray<CToolView*>&)
{
    if (!box)
        return nullptr;
    if (tool && tool->m_type == CToolModel::TYPE_SPACE) {
        box->addSpacing(tool->m_size);
        return nullptr;
    }
    box->addWidget(new QPushButton("hey"));
    return nullptr;
}
