#pragma once
// The head layer of an ink page: turns each pointer's press, moves and release into one ink
// stroke made from the pointer's current tool, redraws only what each new segment touched,
// replaces recognised strokes by their shapes (or starts the spotlight or magnifier for a glint
// pen) and hands finished strokes to the page controller. A tool change in the middle of a stroke
// finishes it and starts a new one at its last point with the new tool.
// Input it does not take (no tool, eraser) goes on down the chain.
// GUI thread only; nothing is locked.
#include "CAtlMap.h"
#include "CBoardToolsLauncher.h"
#include "CPageLayer.h"

class IAnnotation4Base;
class IToolManager;

// A pointer's button as this layer last saw it.
enum eINPUT_STATE : int {
    INPUT_STATE_UP = 0,
    INPUT_STATE_DOWN = 1,
};

// The undo step a hand-over to the page records; the marker records none.
enum tagUNDOREDOTYPE : int {
    UNDOREDO_NONE = 0,
};

class CAnnotationCreationLayer : public CPageLayer {
public:
    // The tool manager is not owned; null is allowed (nothing is drawn then).
    explicit CAnnotationCreationLayer(IToolManager* toolManager);
    // Releases the strokes in progress; the base destroys the layers below.
    ~CAnnotationCreationLayer() override;

    void SetUtilities(ILayeredDisplayUtilities* utilities) override;
    void EnableLayer(bool enable) override;
    LAYERTYPE GetLayerType() override;
    // The layers below, then every stroke in progress over them.
    void RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect) override;
    // A drawing tool starts a stroke (0); no tool or the eraser go to the next layer. A stroke the
    // pointer still draws (its release was lost) is first finished as a release at its last point.
    HRESULT OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags, tagPOINT point,
                          CURSORACTION& action, SPECIAL_STATE state) override;
    // Finishes the stroke and hands it to the page (0); without a stroke, the next layer's answer.
    HRESULT OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                        tagPOINT point) override;
    // A negative id asks for any pointer.
    bool IsAnnotating(short pointerId) override;
    bool IsErasing(short pointerId) override;
    // Whether the pointer draws a plain pen stroke.
    bool IsAnnotatingSimpleInk(int pointerId) override;
    // Extends the stroke (0). A pointer without a tool swallows the move (0); a pressed pointer
    // without a stroke starts one here; else the next layer's answer.
    HRESULT OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                        tagPOINT point) override;
    HRESULT OnRButtonDown(unsigned int flags, tagPOINT point) override;
    HRESULT OnRButtonUp(unsigned int flags, tagPOINT point) override;
    // Applies the change through the tool manager and cuts the stroke it concerns. E_FAIL
    // without a tool manager, else 0.
    HRESULT OnSetCurrentToolXML(int board, CAtlStringA toolXml, int pointerId, bool bellagonBoard) override;
    void SetAnnotationCallback(IAnnotationCallbackLD* callback) override;
    // Drops the pointer's stroke (a negative id: all strokes) without handing anything to the page
    // or redrawing; whether there was any.
    bool TerminateAnnotationCreation(short pointerId) override;
    void PrepareToolsForInputStream(int board, int pointerId) override;
    void PrepareToolsForKavioInputStream(int board, int pointerId) override;

    // Puts the annotation on the page and tells the callback; nothing without utilities or a page
    // controller. The type is not used.
    void AddAnnotation(tagUNDOREDOTYPE undoRedoType, IAnnotation4Base* annotation);
    // The pointer's stroke in progress, null when none; no reference is added.
    IAnnotation4Base* GetLocalAnnotationCreation(int pointerId);
    // Whether the board has a current tool up; false without a tool manager.
    bool BoardHasToolUp(int board);

private:
    float Zoom();
    void RedrawBelow(CRect* rect, bool fast);
    void MarkBitmapChanged(CRect* rect);
    int CurrentToolOf(short pointerId);
    // Whether a new segment of the stroke can be copied from the screen picture as it is.
    bool IsFastSegment(IAnnotation4Base* stroke, short pointerId);
    // What the page receives for the finished stroke: the stroke, its recognised shape, or
    // nothing when it became a command. A returned pointer carries its own reference.
    CComPtr<IAnnotation4Base> ResultOfStroke(IAnnotation4Base* stroke, int tool);
    // Starts the spotlight or magnifier for the recognised gesture; whether it was a command.
    bool StartGestureCommand(int recognised);
    // Releases the pointer's stroke at its last point, in whole pixels, given back in at; false
    // when the pointer draws nothing or its stroke has no points.
    bool FinishStrokeAtItsLastPoint(short pointerId, tagPOINT* at = nullptr);
    // The pointer's stroke, released and forgotten.
    void DropStroke(short pointerId);

    IAnnotationCallbackLD* m_pAnnotationCallback = nullptr;
    ILayeredDisplayUtilities* m_pUtilities = nullptr;
    CAtlMap<short, IAnnotation4Base*> m_mapCreations;
    CAtlMap<short, eINPUT_STATE> m_mapInputStates;
    IToolManager* m_pToolManager;
    CBoardToolsLauncher m_launcher;
};
