#pragma once
// Making and re-laying-out text: every operation lays the text out through an off-screen edit
// control of its own, destroyed before it returns. Models returned belong to the caller.
#include "CAtlString.h"
#include "CComPtr.h"
#include "IAnnotation4Base.h"
#include "SDTypes.h"

class CFontInfo;
class CRect;

// A rich-edit character format record with a wide face name.
struct CHARFORMAT2 {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    DWORD crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    WCHAR szFaceName[32];
    WORD wWeight;
    short sSpacing;
    DWORD crBackColor;
    LCID lcid;
    DWORD dwReserved;
    short sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bUnderlineColor;
};
class CTextProperties;
class ITempFileManager;

class CTextHelper {
public:
    static CComPtr<IAnnotation4Base> CreateTextAnnotation(const CAtlString& text, const CFontInfo* font,
                                                          ITempFileManager* manager, int maxWidth, int maxHeight,
                                                          bool wrap);
    // The annotation's answer to property 25.
    static HRESULT SetText(CComPtr<IAnnotation4Base> annotation, const CAtlString& text, const CFontInfo* font,
                           int maxWidth, int maxHeight, bool wrap);
    // The font's own description ("face - size") in that font, wrapped.
    static HRESULT SetTextToFont(CComPtr<IAnnotation4Base> annotation, const CFontInfo* font, int maxWidth,
                                 int maxHeight);
    static HRESULT SetTextToFont(CComPtr<IAnnotation4Base> annotation, int maxWidth, int maxHeight);
    static CComPtr<IAnnotation4Base> CreateTextAnnotationFromRTF(const CAtlString& html, int width,
                                                                 ITempFileManager* manager);
    static CTextProperties* Rewrap(const CTextProperties* model, float width);
    static CTextProperties* Rewrap(const CTextProperties* model, const CRect& rect, float scale);
    // Only the fields valid in the font's mask are applied.
    static CTextProperties* Reformat(const CTextProperties* model, const CFontInfo* font);
    static RectF EditRectToBoundingRect(RectF edit, RectF layout);
    static RectF BoundingRectToEditRect(RectF bound, RectF layout);
    // True when the boxes of two runs read from an edit control overlap.
    static bool AreTspansOverlapping(const CTextProperties* model);
};

float TwipsToPixels(int twips);
float PixelsToTwips(int pixels);
// The Hebrew and Arabic blocks.
bool IsRTLCharacter(wchar_t c);
bool IsLineEndChar(char c);
// Size, colour, face, character set, bold, italic and underline set; everything else zero.
CHARFORMAT2 CreateCharFormat2Font(bool bold, bool italic, bool underline, int height, const char* face,
                                  unsigned char charSet, unsigned long color);
