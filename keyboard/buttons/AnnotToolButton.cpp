#include "AnnotToolButton.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QMouseEvent>

#include "BaseController.h"
#include "DrawToolModel.h"
#include "TextConversion.h"

namespace annottool {

const int kHighlighterString = 327;
const int kPenPicture = 111;

}  // namespace annottool

CAnnotToolButton::CAnnotToolButton(CDrawToolModel* model, CBaseController* controller)
{
    const int stringId = StringIdFor(model);
    if (controller)
        SetToolTip(AtlString2QString(controller->LoadStringFromID(stringId)));
    m_iconNumber = IconNumberFor(stringId);
    m_ownedFace.reset(NumberedIcon(m_iconNumber));
    CreateButton(model, controller, m_ownedFace.get());
    setCheckable(true);
}

CAnnotToolButton::~CAnnotToolButton() = default;

int CAnnotToolButton::StringIdFor(CDrawToolModel* model)
{
    if (!model)
        return 0;
    if (model->m_annotation && model->m_annotation->GetAnnotationType() == ANNOTATION_HILIGHTER)
        return annottool::kHighlighterString;
    return int(model->m_toolID);
}

int CAnnotToolButton::IconNumberFor(int stringId)
{
    switch (stringId) {
    case 115:
    case annottool::kHighlighterString:
        return annottool::kPenPicture;
    case 501:
    case 502:
    case 503:
    case 505:
        return 0;
    default:
        return stringId;
    }
}

void CAnnotToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setDown(true);
}

void CAnnotToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setDown(false);
    if (m_baseController)
        m_baseController->OnAnnotToolClick(this);
}

void CAnnotToolButton::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_baseController)
        m_baseController->OnAnnotToolDblClick(this);
}

void CAnnotToolButton::contextMenuEvent(QContextMenuEvent*)
{
    if (m_baseController)
        m_baseController->OnAnnotToolDblClick(this);
}
