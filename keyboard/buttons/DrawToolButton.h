#pragma once
// A drawing tool that has no class of its own: it shows the picture of its tool id and does
// nothing when clicked. GUI thread only.

#include <memory>

#include "ButtonBase.h"

class CBaseController;
class CDrawToolModel;
class QIcon;

class CDrawToolButton : public CButtonBase {
    Q_OBJECT
public:
    // With a model the face is the picture numbered by its tool id; no tool tip.
    CDrawToolButton(CDrawToolModel* model, CBaseController* controller);
    ~CDrawToolButton() override;

public Q_SLOTS:
    // Inert.
    void OnButtonClick() override;

private:
    // The face handed to CreateButton; null without a model.
    std::unique_ptr<QIcon> m_ownedFace;
};
