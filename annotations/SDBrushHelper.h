#pragma once
// The process-wide registry of fill definitions: ids, definitions written in a save run, and
// definitions read from the document being loaded.
#include <map>
#include <set>

#include "CAtlString.h"
#include "SDBrushConfigure.h"

class TiXmlElement;

class SDBrushHelper {
public:
    static int GetNextAvailableID(bool temporary);
    static void BeginSaveSVG();
    static void EndSaveSVG();
    static void AddSavedBrush(int id);
    static bool IsBrushSaved(int id);
    static void BeginDocument();
    static void BeginPage();
    static void AttachTempFileManager(ITempFileManager* manager) { m_pTempFileManager = manager; }
    static void SetNonQLDraw(bool flag) { m_bNonQLDraw = flag; }
    static bool GetNonQLDraw() { return m_bNonQLDraw; }
    static HRESULT LoadFromXML(TiXmlElement* defs);
    static HRESULT ParseLinearGradient(TiXmlElement* e);
    static HRESULT ParseHatchBrush(TiXmlElement* e);
    static HRESULT ParseTextureBrush(TiXmlElement* e);
    static bool QueryBrush(const CAtlString& id, SDBrushConfigure& setting);
    static CAtlString GetSVGFillStyleID(const CAtlString& style);
    static CAtlStringA GetSVGLinearGradientStyle(Color colour);
    static Color GetColorFromSVGLinearGradient(const char* style);
    static Color GetSecondGradientColorFromFirstGradientColor(Color colour);
    static unsigned long GetSecondGradientColorFromFirstGradientColor(unsigned long legacy);
    // Hands a texture's picture to the manager, under "images/" and its file name.
    static void RelocateBrushImageResource(ITempFileManager* manager, SDBrushConfigure& setting);
    // The file name after the last '/' or '\\'.
    static CAtlString FileNameOf(const CAtlString& name);
    static ITempFileManager* GetTempFileManager() { return m_pTempFileManager; }

    static int m_IDCounter;
    static int m_nTempCounter;

private:
    // Stores the parsed setting under the definition's key (Algorithms of reading).
    static HRESULT Store(TiXmlElement* e, SDBrushConfigure& setting, HRESULT (*read)(TiXmlElement*, SDBrushConfigure&));

    static ITempFileManager* m_pTempFileManager;
    static bool m_bSaveSVG;
    static bool m_bNonQLDraw;
    static std::set<int> m_BrushIDList;
    static std::map<CAtlString, SDBrushConfigure> m_Lut;
};
