// Table recognition from ink: collecting lines, the outline test, straightening and the cell
// finders.
#include "CTableRecognizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <boost/make_shared.hpp>

#include "CAnnotationManipulator.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationTable.h"
#include "IZENTAXMLWriter.h"

namespace {

// How far a stroke may lie from a line's position, and its end from the line's end, to join it.
const float kRecognizerJoinDistance = 10.0f;
// Below this in both directions a stroke is a dot.
const float kRecognizerDotSize = 0.011f;
// How close a box side must come to a cell side to lie along it.
const float kRecognizerOutlineDistance = 1.1f;

bool RecognizerInside(float v, float start, float end) { return start <= v && v <= end; }

// The spans touch or overlap: an end of either lies within the other.
bool RecognizerSpansTouch(float s1, float e1, float s2, float e2)
{
    return RecognizerInside(s1, s2, e2) || RecognizerInside(e1, s2, e2) || RecognizerInside(s2, s1, e1) ||
           RecognizerInside(e2, s1, e1);
}

bool RecognizerEndsNear(float s1, float e1, float s2, float e2)
{
    for (float a : {s1, e1})
        for (float b : {s2, e2})
            if (std::fabs(a - b) < kRecognizerJoinDistance)
                return true;
    return false;
}

// Joins the stroke into the first line it lengthens, else appends it as a new line.
template <class Line>
void RecognizerAddOrJoin(CAtlArray<boost::shared_ptr<Line>>& lines, float position, float start, float end,
                         float Line::*pos, float Line::*first, float Line::*last)
{
    for (unsigned i = 0; i < lines.GetCount(); ++i) {
        Line& line = *lines[i];
        if (std::fabs(line.*pos - position) < kRecognizerJoinDistance &&
            RecognizerSpansTouch(line.*first, line.*last, start, end) &&
            RecognizerEndsNear(line.*first, line.*last, start, end)) {
            line.*first = std::min(line.*first, start);
            line.*last = std::max(line.*last, end);
            return;
        }
    }
    boost::shared_ptr<Line> made = boost::make_shared<Line>();
    made.get()->*pos = position;
    made.get()->*first = start;
    made.get()->*last = end;
    lines.Add(made);
}

// Ascending by position, then by start; a missing line compares equal.
template <class Line>
void RecognizerSortLines(CAtlArray<boost::shared_ptr<Line>>& lines, float Line::*pos, float Line::*first)
{
    std::vector<boost::shared_ptr<Line>> sorted(lines.GetData(), lines.GetData() + lines.GetCount());
    auto before = [&](const boost::shared_ptr<Line>& a, const boost::shared_ptr<Line>& b) {
        if (!a || !b)
            return false;
        if (a.get()->*pos != b.get()->*pos)
            return a.get()->*pos < b.get()->*pos;
        return a.get()->*first < b.get()->*first;
    };
    std::stable_sort(sorted.begin(), sorted.end(), before);
    for (unsigned i = 0; i < lines.GetCount(); ++i)
        lines[i] = sorted[i];
}

// The nearest of the positions to the value (the first one on a tie); the value without any.
// The end takes the position itself: adding the distance may miss it by a rounding, and the
// later settling looks for the line at exactly the end's position.
template <class Line>
float RecognizerNearest(const CAtlArray<boost::shared_ptr<Line>>& lines, float Line::*pos, float value)
{
    float best = value;
    bool found = false;
    for (unsigned i = 0; i < lines.GetCount(); ++i) {
        const float p = lines[i].get()->*pos;
        if (!found || std::fabs(p - value) < std::fabs(best - value)) {
            best = p;
            found = true;
        }
    }
    return best;
}

// Moves both ends of every line to the nearest crossing line position, without a distance limit.
template <class Line, class Crosser>
void RecognizerSnapEnds(CAtlArray<boost::shared_ptr<Line>>& lines, float Line::*first, float Line::*last,
                        const CAtlArray<boost::shared_ptr<Crosser>>& crossers, float Crosser::*cpos)
{
    for (unsigned i = 0; i < lines.GetCount(); ++i) {
        Line& line = *lines[i];
        line.*first = RecognizerNearest(crossers, cpos, line.*first);
        line.*last = RecognizerNearest(crossers, cpos, line.*last);
    }
}

// Settles both ends of the line over the crossing lines in order: an end on a crossing line's
// position stays when that line reaches it; otherwise it moves to the next (start) or previous
// (end) line that crosses, unless that lies past the other end.
template <class Line, class Crosser>
void RecognizerPullEnds(Line& line, float Line::*pos, float Line::*first, float Line::*last,
                        const CAtlArray<boost::shared_ptr<Crosser>>& crossers, float Crosser::*cpos,
                        float Crosser::*cfirst, float Crosser::*clast)
{
    auto reaches = [&](const Crosser& c) { return CTableRecognizer::IsIntersected(line.*pos, c.*cfirst, c.*clast); };
    auto crosses = [&](const Crosser& c) {
        return reaches(c) && CTableRecognizer::IsIntersected(c.*cpos, line.*first, line.*last);
    };
    const int count = int(crossers.GetCount());
    // The end on crosser n: settled when n reaches the line, else by the first crossing line
    // stepping away from n (forward for the start), which it moves to unless that lies past the
    // other end.
    auto settle = [&](float Line::*end, float Line::*other, int n, int step) {
        if (reaches(*crossers[unsigned(n)]))
            return true;
        for (int f = n + step; f >= 0 && f < count; f += step) {
            const Crosser& c = *crossers[unsigned(f)];
            if (!crosses(c))
                continue;
            if (step > 0 ? line.*other > c.*cpos : c.*cpos > line.*other)
                line.*end = c.*cpos;
            return true;
        }
        return false;
    };
    bool startSettled = false, endSettled = false;
    for (int n = 0; n < count; ++n) {
        const Crosser& at = *crossers[unsigned(n)];
        if (!startSettled && at.*cpos == line.*first)
            startSettled = settle(first, last, n, 1);
        if (!endSettled && at.*cpos == line.*last)
            endSettled = settle(last, first, n, -1);
    }
}

// The length of [a1, b1] that [a2, b2] covers.
float RecognizerCovered(float a1, float b1, float a2, float b2)
{
    return std::max(0.0f, std::min(b1, b2) - std::max(a1, a2));
}

void RecognizerWriteCell(IZENTAXMLWriter* writer, float x, float y, float width, float height)
{
    writer->startElement("svg");
    writer->WriteTextAttribute("class", "cell");
    writer->WriteBOOLAttribute("st_cellshow", true);
    writer->WriteFloatAttribute("x", x);
    writer->WriteFloatAttribute("y", y);
    writer->WriteFloatAttribute("width", width);
    writer->WriteFloatAttribute("height", height);
    writer->endElement("svg");
}

// The table element around the cells that `find` writes, as text into out; whether any was.
template <class Find>
bool RecognizerWriteTable(CAtlStringA& out, Find find)
{
    IZENTAXMLWriter* made = nullptr;
    if (FAILED(IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&made)) || !made)
        return false;
    CComPtr<IZENTAXMLWriter> writer;
    writer.Attach(made);
    writer->startElement("g");
    writer->WriteTextAttribute("class", "table");
    const bool written = find(static_cast<IZENTAXMLWriter*>(writer));
    writer->endElement("g");
    out = writer->get_output();
    return written;
}

}  // namespace

CTableRecognizer::CTableRecognizer(ITempFileManager* manager) : m_pTempFileManager(manager) {}

CTableRecognizer::~CTableRecognizer()
{
    Clear();
    m_pTempFileManager = nullptr;
}

void CTableRecognizer::Clear()
{
    m_VLines.RemoveAll();
    m_HLines.RemoveAll();
}

bool CTableRecognizer::IsIntersected(float v, float a, float b)
{
    return std::fabs(v - a) < 1 || std::fabs(v - b) < 1 || (a <= v && v <= b);
}

float CTableRecognizer::GetSmallOne(float a, float b) { return std::fabs(a) < std::fabs(b) ? a : b; }

bool CTableRecognizer::Crosses(const CVLine& v, const CHLine& h)
{
    return IsIntersected(v.x, h.left, h.right) && IsIntersected(h.y, v.top, v.bottom);
}

template <class Visit>
bool CTableRecognizer::WalkCandidateCells(Visit visit) const
{
    const unsigned hCount = m_HLines.GetCount(), vCount = m_VLines.GetCount();
    for (unsigned i = 0; i + 1 < hCount; ++i) {
        const CHLine& h = *m_HLines[i];
        for (unsigned j = 1; j < vCount; ++j) {
            const CVLine& l = *m_VLines[j - 1];
            if (!Crosses(l, h))
                continue;
            bool nextLeft = false;
            for (unsigned k = j; k < vCount && !nextLeft; ++k) {
                const CVLine& r = *m_VLines[k];
                if (!Crosses(r, h))
                    continue;
                for (unsigned m = i + 1; m < hCount && !nextLeft; ++m) {
                    const CHLine& b = *m_HLines[m];
                    if (!Crosses(r, b) || !Crosses(l, b))
                        continue;
                    const CellWalk next = visit(h, l, r, b);
                    if (next == CellWalk::Stop)
                        return true;
                    nextLeft = next == CellWalk::NextLeft;
                }
            }
        }
    }
    return false;
}

void CTableRecognizer::AddLine(const CAtlArray<tagPenPointF>& points)
{
    if (points.GetCount() < 2)
        return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (unsigned i = 1; i < points.GetCount(); ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    if (maxX - minX < kRecognizerDotSize && maxY - minY < kRecognizerDotSize)
        return;
    if (maxY - minY > maxX - minX)
        RecognizerAddOrJoin(m_VLines, (minX + maxX) / 2, minY, maxY, &CVLine::x, &CVLine::top, &CVLine::bottom);
    else
        RecognizerAddOrJoin(m_HLines, (minY + maxY) / 2, minX, maxX, &CHLine::y, &CHLine::left, &CHLine::right);
}

bool CTableRecognizer::CanBeRecognizeAsOutline(CComPtr<IAnnotation4Base>& annotation)
{
    if (!CAnnotationManipulator::CanRecognizedAsTableOutLine(annotation))
        return false;
    float left = 0, top = 0, right = 0, bottom = 0;
    annotation->get_RawPosition(&left, &top, &right, &bottom);
    return IsIntersectWithOutline(left, top, right, bottom);
}

bool CTableRecognizer::IsIntersectWithOutline(float left, float top, float right, float bottom) const
{
    const bool horizontal = bottom - top <= right - left;
    const float midX = (left + right) / 2, midY = (top + bottom) / 2;
    const unsigned hCount = m_HLines.GetCount(), vCount = m_VLines.GetCount();
    if (hCount < 2 || vCount < 2)
        return false;
    auto near = [](float a, float b) { return std::fabs(a - b) < kRecognizerOutlineDistance; };
    return WalkCandidateCells([&](const CHLine& h, const CVLine& l, const CVLine& r, const CHLine& b) {
        bool on = false;
        if (horizontal) {
            for (float v : {midY, top, bottom})
                on = on || near(v, h.y) || near(v, b.y);
            on = on && (RecognizerInside(midX, l.x, r.x) || (left <= r.x && l.x <= right));
        } else {
            for (float v : {midX, left, right})
                on = on || near(v, l.x) || near(v, r.x);
            on = on && (RecognizerInside(midY, h.y, b.y) || (top <= b.y && h.y <= bottom));
        }
        return on ? CellWalk::Stop : CellWalk::Next;
    });
}

bool CTableRecognizer::GetBoundingBox(float& left, float& top, float& right, float& bottom)
{
    RecognizerSortLines(m_VLines, &CVLine::x, &CVLine::top);
    RecognizerSortLines(m_HLines, &CHLine::y, &CHLine::left);
    if (m_HLines.GetCount() < 2 || m_VLines.GetCount() < 2)
        return false;
    left = m_VLines[0]->x;
    right = m_VLines[m_VLines.GetCount() - 1]->x;
    top = m_HLines[0]->y;
    bottom = m_HLines[m_HLines.GetCount() - 1]->y;
    return true;
}

bool CTableRecognizer::GetBoundingBox(RectF& box)
{
    float left, top, right, bottom;
    if (!GetBoundingBox(left, top, right, bottom))
        return false;
    box = RectF(left, top, right - left, bottom - top);
    return true;
}

bool CTableRecognizer::RemoveOutBoundaryLines()
{
    float left, top, right, bottom;
    if (!GetBoundingBox(left, top, right, bottom))
        return false;
    for (unsigned i = m_HLines.GetCount(); i-- > 0;)
        if (m_HLines[i]->left >= right || m_HLines[i]->right <= left)
            m_HLines.RemoveAt(i);
    for (unsigned i = m_VLines.GetCount(); i-- > 0;)
        if (m_VLines[i]->top >= bottom || m_VLines[i]->bottom <= top)
            m_VLines.RemoveAt(i);
    return true;
}

bool CTableRecognizer::AdjustPoints()
{
    float left, top, right, bottom;
    if (!GetBoundingBox(left, top, right, bottom))
        return false;
    SnapEndsToPositions();
    PullEndsOntoCrossings();
    return true;
}

void CTableRecognizer::SnapEndsToPositions()
{
    RecognizerSnapEnds(m_HLines, &CHLine::left, &CHLine::right, m_VLines, &CVLine::x);
    RecognizerSnapEnds(m_VLines, &CVLine::top, &CVLine::bottom, m_HLines, &CHLine::y);
}

void CTableRecognizer::PullEndsOntoCrossings()
{
    for (unsigned i = 0; i < m_HLines.GetCount(); ++i)
        RecognizerPullEnds(*m_HLines[i], &CHLine::y, &CHLine::left, &CHLine::right, m_VLines, &CVLine::x, &CVLine::top,
                           &CVLine::bottom);
    for (unsigned i = 0; i < m_VLines.GetCount(); ++i)
        RecognizerPullEnds(*m_VLines[i], &CVLine::x, &CVLine::top, &CVLine::bottom, m_HLines, &CHLine::y, &CHLine::left,
                           &CHLine::right);
}

bool CTableRecognizer::CreateXML2(CAtlStringA& out)
{
    return RecognizerWriteTable(out, [this](IZENTAXMLWriter* writer) {
        bool written = false;
        WalkCandidateCells([&](const CHLine& h, const CVLine& l, const CVLine& r, const CHLine& b) {
            RecognizerWriteCell(writer, l.x, h.y, r.x - l.x, b.y - h.y);
            written = true;
            return CellWalk::NextLeft;
        });
        return written;
    });
}

bool CTableRecognizer::CreateXML(CAtlStringA& out)
{
    return RecognizerWriteTable(out, [this](IZENTAXMLWriter* writer) {
        bool written = false;
        const unsigned hCount = m_HLines.GetCount(), vCount = m_VLines.GetCount();
        auto strictlyIn = [](float v, float s, float e) { return s < v && v < e; };
        for (unsigned i = 0; i < hCount; ++i) {
            const CHLine& t = *m_HLines[i];
            bool produced = false;
            for (unsigned m = i + 1; m < hCount && !produced; ++m) {
                const CHLine& b = *m_HLines[m];
                const bool overlap = strictlyIn(t.left, b.left, b.right) || strictlyIn(t.right, b.left, b.right) ||
                                     strictlyIn(b.left, t.left, t.right) || strictlyIn(b.right, t.left, t.right) ||
                                     (t.left == b.left && t.right == b.right);
                if (!overlap)
                    continue;
                for (unsigned k = 0; k + 1 < vCount; ++k) {
                    const CVLine& a = *m_VLines[k];
                    const CVLine& c = *m_VLines[k + 1];
                    if (a.bottom < t.y || a.top > b.y || c.bottom < t.y || c.top > b.y)
                        continue;
                    if (!(t.left <= c.x && a.x <= t.right && b.left <= c.x && a.x <= b.right))
                        continue;
                    const float width = c.x - a.x, height = b.y - t.y;
                    const bool horizontalShort = RecognizerCovered(a.x, c.x, t.left, t.right) < width / 2 ||
                                                 RecognizerCovered(a.x, c.x, b.left, b.right) < width / 2;
                    const bool verticalShort = RecognizerCovered(t.y, b.y, a.top, a.bottom) < height / 2 ||
                                               RecognizerCovered(t.y, b.y, c.top, c.bottom) < height / 2;
                    if (horizontalShort && verticalShort)
                        continue;
                    RecognizerWriteCell(writer, a.x, t.y, width, height);
                    produced = written = true;
                }
            }
        }
        return written;
    });
}

CComPtr<IAnnotation4Base> CTableRecognizer::Recognize()
{
    CComPtr<IAnnotation4Base> result;
    if (m_HLines.GetCount() < 2 || m_VLines.GetCount() < 2)
        return result;
    RemoveOutBoundaryLines();
    AdjustPoints();
    CAtlStringA xml;
    if (!CreateXML2(xml))
        return result;
    IAnnotation4Base* made = nullptr;
    if (FAILED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.GetString(), m_pTempFileManager, &made)) || !made)
        return result;
    result.Attach(made);
    IAnnotation4Table* table = nullptr;
    if (SUCCEEDED(result->QueryInterface(UUID_IAnnotation4Table, reinterpret_cast<void**>(&table))) && table) {
        const bool united = table->IsCellUnited();
        table->Release();
        if (!united)
            result.Release();
    }
    return result;
}
