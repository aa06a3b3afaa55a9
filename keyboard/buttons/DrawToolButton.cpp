#include "DrawToolButton.h"

#include <QIcon>

#include "DrawToolModel.h"

CDrawToolButton::CDrawToolButton(CDrawToolModel* model, CBaseController* controller)
{
    if (model)
        m_ownedFace.reset(NumberedIcon(model->m_toolID));
    CreateButton(model, controller, m_ownedFace.get());
}

CDrawToolButton::~CDrawToolButton() = default;

void CDrawToolButton::OnButtonClick() {}
