#include "CTableData.h"

#include "CoAnnotationTable.h"
#include "IAnnotation4Base.h"
#include "SDBrushConfigure.h"
#include "SDCustomLineCap.h"
#include "SDGraphicsContext.h"
#include "SDLinearGradientBrush.h"
#include "SDPen.h"
#include "SDSolidBrush.h"

namespace {

const uint32_t kHiddenFace = 0xFFA4A4A4;
const uint32_t kKnobDark = 0xFF3C3C3C;
const uint32_t kKnobLight = 0xFFE6E6E6;
const uint32_t kSelectedOverlay = 0x1E0000FF;
const uint32_t kFeedbackFrame = 0xFF0000FF;
const float kKnobDiameter = 10.0f;
const float kFeedbackInset = 2.0f;
const float kFeedbackWidth = 3.0f;

// An 0x00BBGGRR colour as ARGB with the given alpha.
Color ArgbOf(unsigned long rgb, BYTE alpha)
{
    return Color(alpha, BYTE(rgb & 0xFF), BYTE((rgb >> 8) & 0xFF), BYTE((rgb >> 16) & 0xFF));
}

// The state counting of the show queries: 3 once both kinds were seen, else 1 or 2.
class ShowStateCounter {
public:
    void See(bool shown) { (shown ? m_shown : m_hidden) = true; }
    bool Mixed() const { return m_shown && m_hidden; }
    int32_t State() const { return Mixed() ? 3 : (m_shown ? 1 : 2); }

private:
    bool m_shown = false;
    bool m_hidden = false;
};

} // namespace

void CTableData::Draw(const boost::shared_ptr<SDGraphicsContext>& ctx, bool flag, float scale)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        const CTableCellPtr& cell = m_Cells[i];
        const RectF r = GetCellRect(int(i));
        if (cell->GetShow()) {
            SDBrushConfigure fill = cell->GetFillBrush();
            const int kind = fill.GetActiveBrushType();
            if (kind == eSDBrushTypeTexture || kind == eSDBrushTypeHatch) {
                SDSolidBrush base(Color(fill.alpha, 255, 255, 255));
                ctx->FillRectangle(&base, r);
            } else if (kind == eSDBrushTypeLinearGradient) {
                fill.SetBoundingBox(r);
            }
            if (SDBrushPtr brush = fill.GetBrush(fill.alpha, false))
                ctx->FillRectangle(brush.get(), r);
            if (IAnnotation4Base* content = cell->GetContent()) {
                ctx->SaveContext();
                ctx->SetClip(r);
                content->DrawAnnotation(ctx, static_cast<tagRECT*>(nullptr), flag, 1.0f);
                content->DrawLink(ctx, 1.0f);
                content->DrawSound(ctx, 1.0f);
                ctx->RestoreContext();
            }
        } else {
            SDSolidBrush face{Color(kHiddenFace)};
            ctx->FillRectangle(&face, r);
            const float d = scale * kKnobDiameter;
            const RectF knob(r.X + r.Width / 2 - d / 2, r.Y + r.Height / 2 - d / 2, d, d);
            SDLinearGradientBrush shade(knob, Color(kKnobDark), Color(kKnobLight),
                                        eSDLinearGradientModeForwardDiagonal);
            ctx->FillEllipse(&shade, knob);
        }
        if (cell->IsSelected()) {
            SDSolidBrush overlay{Color(kSelectedOverlay)};
            ctx->FillRectangle(&overlay, r);
        }
        if (int(i) == m_nDropFeedbackCell) {
            SDPen frame(Color(kFeedbackFrame), kFeedbackWidth);
            ctx->DrawRectangle(&frame, RectF(r.X + kFeedbackInset, r.Y + kFeedbackInset, r.Width - 2 * kFeedbackInset,
                                             r.Height - 2 * kFeedbackInset));
        }
    }

    const CBasicLineProperty& outline = m_Property.GetOutLineProperty();
    SDPen pen(ArgbOf(outline.GetColor(), m_Property.GetTransparency()), float(outline.GetLineThickness()), false);
    const boost::shared_ptr<SDCustomLineCap> startCap = outline.GetCustomeStartCap();
    const boost::shared_ptr<SDCustomLineCap> endCap = outline.GetCustomeEndCap();
    if (startCap && endCap && !flag) {
        pen.SetCustomStartCap(startCap.get());
        pen.SetCustomEndCap(endCap.get());
    } else {
        pen.SetStartCap(eSDLineCapFlat);
        pen.SetEndCap(eSDLineCapFlat);
    }
    pen.SetDashStyle(outline.GetDashStyle());
    PointF a, b;
    for (unsigned i = 0; i < m_HorizontalSeperators.GetCount(); ++i)
        if (m_HorizontalSeperators[i]->GetPoints(a, b))
            ctx->DrawLine(&pen, a, b);
    for (unsigned i = 0; i < m_VerticalSeperators.GetCount(); ++i)
        if (m_VerticalSeperators[i]->GetPoints(a, b))
            ctx->DrawLine(&pen, a, b);
}

void CTableData::SetShow(bool show)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        m_Cells[i]->SetShow(show);
}

void CTableData::SetSelCellsShow(bool show)
{
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->IsSelected())
            m_Cells[i]->SetShow(show);
}

void CTableData::SetShowAtPoint(PointF point)
{
    const int cell = FindCell(point);
    if (cell >= 0)
        m_Cells[cell]->SetShow(true);
}

void CTableData::QueryShowState(tagTABLE_SHOW_STATE& state) const
{
    ShowStateCounter seen;
    for (unsigned i = 0; i < m_Cells.GetCount() && !seen.Mixed(); ++i)
        seen.See(m_Cells[i]->GetShow());
    state.state = seen.State();
}

bool CTableData::QuerySelCellsShowState(tagTABLE_SHOW_STATE& state) const
{
    if (GetSelCount() == 0) {
        state.state = 0;
        return true;
    }
    ShowStateCounter seen;
    for (unsigned i = 0; i < m_Cells.GetCount() && !seen.Mixed(); ++i)
        if (m_Cells[i]->IsSelected())
            seen.See(m_Cells[i]->GetShow());
    state.state = seen.State();
    return true;
}

bool CTableData::QueryShowStateAtPoint(PointF point, tagTABLE_SHOW_STATE& state) const
{
    const int cell = FindCell(point);
    if (cell < 0) {
        state.state = 0;
        return false;
    }
    state.state = m_Cells[cell]->GetShow() ? 1 : 2;
    return true;
}
