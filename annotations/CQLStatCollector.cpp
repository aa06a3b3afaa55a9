#include "CQLStatCollector.h"

#include <cstdarg>

#include "CAnnProp.h"
#include "CFileManipulator.h"
#include "ExclusiveTempFile.h"
#include "IAnnotation4Base.h"
#include "WinTime.h"

namespace {

boost::shared_ptr<IStatCollector> m_pInstance;

// The annotation's answer to the property, or the default.
template <class Prop, class T>
int Answer(IAnnotation4Base* a, tag_PROPERTYID id, T fallback)
{
    Prop p(id);
    return a->GetProperty(&p) >= 0 ? int(p.m_value) : int(fallback);
}

int Colour(IAnnotation4Base* a, tag_PROPERTYID id) { return Answer<CColorProp>(a, id, -2); }
int Long(IAnnotation4Base* a, tag_PROPERTYID id) { return Answer<CLongProp>(a, id, 0); }
int Dash(IAnnotation4Base* a) { return Answer<CDashStyleProp>(a, 21, 5); }
int Cap(IAnnotation4Base* a, tag_PROPERTYID id) { return Answer<CLineCapProp>(a, id, 255); }

}  // namespace

CQLStatCollector::CQLStatCollector(const CAtlString& name) : m_startTime(GetTickCount())
{
    m_log = CreateExclusiveTempFile(L".log", name, m_logFile);
}

CQLStatCollector::~CQLStatCollector()
{
    if (m_log)
        fclose(m_log);
    if (!m_logFile.IsEmptyPath())
        CFileManipulator::DeleteFile(m_logFile);
}

boost::shared_ptr<IStatCollector> CQLStatCollector::GetStatCollector()
{
    if (!m_pInstance)
        m_pInstance.reset(new CMockStatCollector);
    return m_pInstance;
}

void CQLStatCollector::InitStatCollector(bool real, const CAtlString& name)
{
    if (real)
        m_pInstance.reset(new CQLStatCollector(name));
    else
        m_pInstance.reset(new CMockStatCollector);
}

void CQLStatCollector::ResetStatCollector()
{
    if (m_pInstance)
        m_pInstance.reset(new CMockStatCollector);
}

void CQLStatCollector::WriteString(const std::string& line)
{
    if (!m_log)
        return;
    fwrite(line.data(), 1, line.size(), m_log);
    fputc('\n', m_log);
    fflush(m_log);
}

void CQLStatCollector::Close()
{
    GetStatCollector()->LOGVAArg(eLogClose, "i", int(GetTickCount()));
    if (m_log)
        fclose(m_log);
    m_log = nullptr;
}

void CQLStatCollector::LOGVAArg(eLogType type, const char* format, ...)
{
    std::string line = std::to_string(int(type));
    va_list args;
    va_start(args, format);
    for (const char* f = format; *f; ++f) {
        switch (*f) {
        case 'b':
        case 'i':
        case 'c': line += ',' + std::to_string(va_arg(args, int)); break;
        case 's': line += ','; line += va_arg(args, const char*); break;
        case 'u': line += ','; line += CAtlStringA(va_arg(args, const wchar_t*)).GetString(); break;
        default: break;
        }
    }
    va_end(args);
    line += ',' + std::to_string(static_cast<unsigned long>(GetTickCount()));
    WriteString(line);
}

void CQLStatCollector::WriteOutTool(IAnnotation4Base* a)
{
    if (!a)
        return;
    switch (a->GetAnnotationType()) {
    case ANNOTATION_TEXT: WriteOutText(a); break;
    case ANNOTATION_PEN: WriteOutPen(a); break;
    case ANNOTATION_SHAPE: WriteOutShape(a); break;
    case ANNOTATION_STRAIGHTLINE: WriteOutLine(a); break;
    case ANNOTATION_HILIGHTER: WriteOutHilighter(a); break;
    case ANNOTATION_FANCYPEN: WriteOutFancyPen(a); break;
    default: break;
    }
}

void CQLStatCollector::WriteOutText(IAnnotation4Base* a)
{
    GetStatCollector()->LOGVAArg(eLogTool, "ii", Colour(a, 0), Long(a, 3));
}

void CQLStatCollector::WriteOutPen(IAnnotation4Base* a)
{
    GetStatCollector()->LOGVAArg(eLogTool, "iiiiii", Colour(a, 0), Long(a, 2), Long(a, 3), Dash(a),
                                 Cap(a, 20), Cap(a, 19));
}

void CQLStatCollector::WriteOutShape(IAnnotation4Base* a)
{
    GetStatCollector()->LOGVAArg(eLogTool, "iiiii", Colour(a, 0), Long(a, 2), Long(a, 3), Dash(a),
                                 Colour(a, 1));
}

void CQLStatCollector::WriteOutLine(IAnnotation4Base* a) { WriteOutShape(a); }

void CQLStatCollector::WriteOutHilighter(IAnnotation4Base* a)
{
    GetStatCollector()->LOGVAArg(eLogTool, "ii", Colour(a, 0), Long(a, 2));
}

void CQLStatCollector::WriteOutFancyPen(IAnnotation4Base* a)
{
    GetStatCollector()->LOGVAArg(eLogTool, "iii", Colour(a, 0), Long(a, 2), Long(a, 3));
}
