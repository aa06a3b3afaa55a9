#include "ButtonFactory.h"

#include <QBoxLayout>
#include <QPushButton>

#include "AnnotToolButton.h"
#include "BaseController.h"
#include "CommandButton.h"
#include "CommandToolModel.h"
#include "DrawToolButton.h"
#include "DrawToolModel.h"
#include "HelpButton.h"
#include "KeyButton.h"
#include "KeyToolModel.h"
#include "MenuButton.h"
#include "MenuToolModel.h"
#include "PenButton.h"
#include "PointerToolButton.h"
#include "PointerToolModel.h"
#include "ShapeButton.h"
#include "StateButton.h"
#include "StateToolModel.h"

namespace {

// Drawing tools by tool id.
CButtonBase* MakeDrawButton(CDrawToolModel* model, CBaseController* controller)
{
    switch (model->m_toolID) {
    case 111:
    case 115:
    case 327:
        return new CPenButton(model, controller);
    case 501:
    case 504:
    case 505:
        return new CShapeButton(model, controller);
    case 104:
        return new CAnnotToolButton(model, controller);
    case CButtonFactory::kDefaultDrawTool: {
        auto* button = new CAnnotToolButton(model, controller);
        if (controller) {
            controller->m_currentAnnotToolView = button;
            controller->m_defaultToolView = button;
            button->setDown(true);
        }
        return button;
    }
    default:
        return new CDrawToolButton(model, controller);
    }
}

CButtonBase* MakeCommandButton(CCommandToolModel* model, CBaseController* controller)
{
    if (model->m_type == CToolModel::TYPE_COMMAND && model->m_toolID == 512)
        return new CHelpButton(model, controller);
    return new CCommandButton(model, controller);
}

}  // namespace

CButtonBase* CButtonFactory::CreateButton(CToolModel* tool, CBaseController* controller, int levelSize)
{
    if (!tool)
        return nullptr;
    // A model whose class does not fit its type code gets no button, like an unknown code.
    switch (tool->m_type) {
    case CToolModel::TYPE_DRAW:
        if (auto* model = dynamic_cast<CDrawToolModel*>(tool))
            return MakeDrawButton(model, controller);
        return nullptr;
    case CToolModel::TYPE_COMMAND:
    case CToolModel::TYPE_APPLICATION:
        if (auto* model = dynamic_cast<CCommandToolModel*>(tool))
            return MakeCommandButton(model, controller);
        return nullptr;
    case CToolModel::TYPE_STATE:
        if (auto* model = dynamic_cast<CStateToolModel*>(tool))
            return new CStateButton(model, controller);
        return nullptr;
    case CToolModel::TYPE_MENU:
        if (auto* model = dynamic_cast<CMenuToolModel*>(tool))
            return new CMenuButton(model, controller, kMenuIcon);
        return nullptr;
    case CToolModel::TYPE_KEY:
        if (auto* model = dynamic_cast<CKeyToolModel*>(tool))
            return new CKeyButton(model, controller, levelSize);
        return nullptr;
    case CToolModel::TYPE_POINTER:
        if (auto* model = dynamic_cast<CPointerToolModel*>(tool))
            return new CPointerToolButton(model, controller);
        return nullptr;
    default:
        return nullptr;
    }
}

CToolView* CButtonFactory::AddTool(CToolModel* tool, CBaseController* controller, int levelSize,
                                   QBoxLayout* box, CAtlArray<CToolView*>& row)
{
    if (!box)
        return nullptr;
    if (tool && tool->m_type == CToolModel::TYPE_SPACE) {
        box->addSpacing(tool->m_size);
        return nullptr;
    }
    if (CButtonBase* button = CreateButton(tool, controller, levelSize)) {
        box->addWidget(button, 0);
        row.Add(button);
        return button;
    }
    box->addWidget(new QPushButton("hey"));
    return nullptr;
}
