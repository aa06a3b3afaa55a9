#pragma once
// A fill setting: one of five kinds with the parameters of every kind, and the id of its
// definition in documents.
#include "CAtlString.h"
#include "SDBrush.h"
#include "SDHandles.h"
#include "SDTypes.h"
#include "WinDefs.h"

class CZentaFilePath;
class IZENTAXMLWriter;
class ITempFileManager;

// The fill kinds: the brush types of the drawing library and no fill.
const int eSDBrushTypeTransparent = 4;

struct SDSolidBrushConfigure {
    Color colour{0xFF000000u};
    SDBrushPtr GetBrush() const;
    SDBrushPtr GetBrush(BYTE alpha) const;
    static SDBrushPtr GetTransparentBrush(BYTE alpha);
};

struct SDLinearGradientBrushConfigure {
    RectF rect;
    Color first{0xFF000000u};
    Color second{0xFF000000u};
    float extra1 = 0, extra2 = 1;
    int mode = 0;
    int colourCount = 2;
    ITempFileManager* manager = nullptr;
    SDBrushPtr GetBrush() const;
    SDBrushPtr GetBrush(BYTE alpha) const;
    void GenerateSVG(IZENTAXMLWriter* writer, const CAtlStringA& id) const;
};

struct SDHatchBrushConfigure {
    Color fore{0xFF000000u};
    Color back{0xFFFFFFFFu};
    float width = 0, height = 0;
    int style = 53;
    ITempFileManager* manager = nullptr;
    SDBrushPtr GetBrush(bool flag) const;
    SDBrushPtr GetBrush(BYTE alpha, bool flag) const;
    void GenerateSVG(IZENTAXMLWriter* writer, const CAtlStringA& id) const;
};

struct SDTextureBrushConfigure {
    int mode = 0;
    CAtlString imagePath;
    CAtlString documentName;
    ITempFileManager* manager = nullptr;
    SDImagePtr picture;
    CZentaFilePath GetPathToTempFile() const;
    // Reloads the picture from its file.
    void Flush();
    SDBrushPtr GetBrush(bool flag) const;
    void GenerateSVG(IZENTAXMLWriter* writer, const CAtlStringA& id) const;
    // Without a manager: puts the picture in the folder, under the document name's file name.
    void ReAttachTextureImage(const CAtlString& folder);
    // Without a manager: the setting keeps a copy of the file in the private temporary folder.
    HRESULT HandleImageInternallySinceNoTempFileManager(const CZentaFilePath& file);
};

class SDBrushConfigure {
public:
    SDBrushConfigure();
    SDBrushConfigure(int id, const CAtlString& unused);
    SDBrushConfigure(const SDBrushConfigure& other);
    SDBrushConfigure& operator=(const SDBrushConfigure& other);
    virtual ~SDBrushConfigure();

    void SetDefault();
    int GetActiveBrushType() const { return m_kind; }
    void SetActiveBrushType(int kind) { m_kind = kind; }
    void SetBoundingBox(const RectF& r);
    void AttachTempFileManager(ITempFileManager* manager);
    void ResetID();
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    CAtlStringA GetAlias() const;
    SDBrushPtr GetBrush(BYTE alpha, bool flag) const;
    SDBrushPtr GetBrush(bool flag) const;
    HRESULT GenerateSVG(IZENTAXMLWriter* writer) const;
    CAtlStringA GetSVGString() const;
    bool IsSame(const SDBrushConfigure& other) const;
    bool operator==(const SDBrushConfigure& other) const { return IsSame(other); }
    bool operator!=(const SDBrushConfigure& other) const { return !IsSame(other); }
    bool IsSameSettingWithID(const SDBrushConfigure& other, bool& same) const;
    // One legacy 0x00BBGGRR colour standing for the fill.
    unsigned long Pseudo_GetColor() const;

    SDSolidBrushConfigure solid;
    SDLinearGradientBrushConfigure gradient;
    SDHatchBrushConfigure hatch;
    SDTextureBrushConfigure texture;
    BYTE alpha = 255;

private:
    int m_kind = eSDBrushTypeTransparent;
    int m_id = -1;
};
