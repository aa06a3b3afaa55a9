#pragma once
// Icons a host may draw for links, sounds, markers and buttons. No program installs one, so
// pAnnotationResource_G stays empty and every use first tests it.
#include <boost/shared_ptr.hpp>
#include "SDHandles.h"
#include "WinDefs.h"

class CAtlString;

class IAnnotationResource {
public:
    virtual ~IAnnotationResource() = default;
    virtual void DrawWebLinkIcon(const SDGraphicsContextPtr& ctx, float x, float y, float w, float h) = 0;
    virtual void DrawPageLinkIcon(const SDGraphicsContextPtr& ctx, float x, float y, float w, float h) = 0;
    virtual void DrawFileLinkIcon(const SDGraphicsContextPtr& ctx, float x, float y, float w, float h) = 0;
    virtual void DrawSoundIcon(const SDGraphicsContextPtr& ctx, float x, float y, float w, float h) = 0;
    virtual void DrawLockMarker(const SDGraphicsContextPtr& ctx, float x, float y, float w, float h) = 0;
    virtual void DrawClonerMarker(const SDGraphicsContextPtr& ctx, float x, float y, float w, float h) = 0;
    // 0 with the page number of a page link.
    virtual HRESULT LookUpPageNumber(const CAtlString& link, long page, int* number) = 0;
    virtual void DrawInformationIcon(const SDGraphicsContextPtr& ctx, float x, float y, float w, float h) = 0;
    // Pictures of the picture annotations; a provider without them draws and finds nothing.
    virtual SDImagePtr GetImageByName(const CAtlString&) { return SDImagePtr(); }
    virtual HRESULT DrawDownloadPlaceholder(const SDGraphicsContextPtr&, float, float, float, float) { return S_OK; }
    virtual HRESULT DrawLearningObjectIcon(const SDGraphicsContextPtr&, float, float, float, float) { return S_OK; }
    virtual void DrawLearningObjectButton(const SDGraphicsContextPtr&, float, float, float, float) {}
    // Flash and video annotations: the generic Flash picture, the message that a Flash player must
    // be installed or upgraded, and the placeholder for content that cannot be played.
    virtual SDImagePtr GetGenericFlashImage() { return SDImagePtr(); }
    virtual void ShowFlashUpgradeMessage() {}
    virtual SDImagePtr GetFlashPlaceholderImage() { return SDImagePtr(); }
    // The picture of a Flash panel without its own.
    virtual SDImagePtr GetFlashPanelImage() { return SDImagePtr(); }
};

extern boost::shared_ptr<IAnnotationResource> pAnnotationResource_G;
