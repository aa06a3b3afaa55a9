#pragma once
// The drawing library's value types and enumerations. Plain values, no Qt: the conversions to
// Qt's types are in SDQtConvert.h.

#include <cstdint>

struct PointF {
    float X = 0;
    float Y = 0;
    PointF() = default;
    PointF(float x, float y) : X(x), Y(y) {}
    bool Equals(const PointF& o) const { return X == o.X && Y == o.Y; }
    PointF operator+(const PointF& o) const { return PointF(X + o.X, Y + o.Y); }
    PointF operator-(const PointF& o) const { return PointF(X - o.X, Y - o.Y); }
};

struct SizeF {
    float Width = 0;
    float Height = 0;
    SizeF() = default;
    SizeF(float width, float height) : Width(width), Height(height) {}
};

// Left edge X, top edge Y (y grows downwards).
struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    RectF() = default;
    RectF(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
    float GetLeft() const { return X; }
    float GetTop() const { return Y; }
    float GetRight() const { return X + Width; }
    float GetBottom() const { return Y + Height; }
    // Left and top edges inside, right and bottom edges outside.
    bool Contains(float x, float y) const { return X <= x && x < X + Width && Y <= y && y < Y + Height; }
    // Grows every side outwards by dx or dy (inwards when negative).
    void Inflate(float dx, float dy)
    {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
};

// ARGB: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7. Made without a value: opaque black.
class Color {
public:
    Color() = default;
    Color(uint32_t argb) : m_argb(argb) {}
    Color(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : m_argb(MakeARGB(a, r, g, b)) {}
    uint32_t GetValue() const { return m_argb; }
    void SetValue(uint32_t argb) { m_argb = argb; }
    uint8_t GetA() const { return uint8_t(m_argb >> 24); }
    uint8_t GetR() const { return uint8_t(m_argb >> 16); }
    uint8_t GetG() const { return uint8_t(m_argb >> 8); }
    uint8_t GetB() const { return uint8_t(m_argb); }
    static uint32_t MakeARGB(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
    {
        return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }
    // The legacy 0x00BBGGRR value: red and blue swapped, alpha dropped; back: alpha 0xFF.
    uint32_t ToCOLORREF() const { return (m_argb >> 16 & 0xFF) | (m_argb & 0xFF00) | (m_argb & 0xFF) << 16; }
    static Color FromCOLORREF(uint32_t bgr)
    {
        return Color(0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF));
    }

private:
    uint32_t m_argb = 0xFF000000u;
};

enum eSDLineCap : int {
    eSDLineCapFlat = 0,
    eSDLineCapSquare = 1,
    eSDLineCapRound = 2,
    eSDLineCapSquareAnchor = 17,
    eSDLineCapRoundAnchor = 18,
    eSDLineCapDiamondAnchor = 19,
    eSDLineCapArrowAnchor = 20,
};

enum eSDDashStyle : int {
    eSDDashStyleSolid = 0,
    eSDDashStyleDash = 1,
    eSDDashStyleDot = 2,
    eSDDashStyleDashDot = 3,
    eSDDashStyleDashDotDot = 4,
    eSDDashStyleCustom = 5,
};

enum eSDLineJoin : int { eSDLineJoinMiter = 0, eSDLineJoinBevel = 1, eSDLineJoinRound = 2 };

enum eSDSmoothingMode {
    eSDSmoothingModeInvalid = -1,
    eSDSmoothingModeDefault = 0,
    eSDSmoothingModeHighSpeed = 1,
    eSDSmoothingModeHighQuality = 2,
    eSDSmoothingModeNone = 3,
    eSDSmoothingModeAntiAlias = 4,
};

enum eSDTextRenderingHint {
    eSDTextRenderingHintSystemDefault = 0,
    eSDTextRenderingHintSingleBitPerPixelGridFit = 1,
    eSDTextRenderingHintSingleBitPerPixel = 2,
    eSDTextRenderingHintAntiAliasGridFit = 3,
    eSDTextRenderingHintAntiAlias = 4,
    eSDTextRenderingHintClearTypeGridFit = 5,
};

enum eSDFillMode : int { eSDFillModeAlternate = 0, eSDFillModeWinding = 1 };
enum SDCombineMode { SDCombineModeReplace = 0, SDCombineModeIntersect = 1, SDCombineModeUnion = 2,
                     SDCombineModeXor = 3, SDCombineModeExclude = 4, SDCombineModeComplement = 5 };
enum eSDInterpolationMode { eSDInterpolationModeDefault = 0, eSDInterpolationModeLowQuality = 1,
                            eSDInterpolationModeHighQuality = 2 };
enum eSDUnit { eSDUnitWorld = 0, eSDUnitDisplay = 1, eSDUnitPixel = 2, eSDUnitPoint = 3 };

enum eSDLinearGradientMode : int {
    eSDLinearGradientModeHorizontal = 0,
    eSDLinearGradientModeVertical = 1,
    eSDLinearGradientModeForwardDiagonal = 2,
    eSDLinearGradientModeBackwardDiagonal = 3,
};
enum eSDWrapMode { eSDWrapModeTile = 0, eSDWrapModeTileFlipX = 1, eSDWrapModeTileFlipY = 2,
                   eSDWrapModeTileFlipXY = 3, eSDWrapModeClamp = 4 };
// 0-52 numbered as the classic hatch styles, 53 a solid fill.
typedef int eSDHatchStyle;

enum eSDFontStyle { eSDFontStyleRegular = 0, eSDFontStyleBold = 1, eSDFontStyleItalic = 2,
                    eSDFontStyleUnderline = 4, eSDFontStyleStrikeout = 8 };
enum eSDStringAlignment { eSDStringAlignmentNear = 0, eSDStringAlignmentCenter = 1,
                          eSDStringAlignmentFar = 2 };
enum eSDStringTrimming { eSDStringTrimmingNone = 0, eSDStringTrimmingCharacter = 1,
                         eSDStringTrimmingWord = 2, eSDStringTrimmingEllipsisCharacter = 3,
                         eSDStringTrimmingEllipsisWord = 4, eSDStringTrimmingEllipsisPath = 5 };
enum eSDStringFormatFlags { eSDStringFormatFlagsDirectionRightToLeft = 1,
                            eSDStringFormatFlagsNoWrap = 0x1000,
                            eSDStringFormatFlagsWrapAnywhere = 0x2000 };
enum eSDSFType { eSDSFTypeGenericDefault = 0, eSDSFTypeGenericTypographic = 1 };

enum eSDRotateFlipType : int { eSDRotateNoneFlipNone = 0, eSDRotate90FlipNone = 1, eSDRotate180FlipNone = 2,
                         eSDRotate270FlipNone = 3, eSDRotateNoneFlipX = 4, eSDRotate90FlipX = 5,
                         eSDRotate180FlipX = 6, eSDRotate270FlipX = 7 };
enum eSDPixelFormat { eSDPixelFormat32bppARGB = 2498570, eSDPixelFormat32bppPARGB = 925707,
                      eSDPixelFormat32bppRGB = 139273, eSDPixelFormatStore = 8202 };
