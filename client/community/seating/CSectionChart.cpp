/*
 * Draws a floor plan with its sections recoloured on top, and turns a point back into a section
 * number. Filling and hit testing both build their GDI regions from the same quad table, shifted
 * by the chart's origin, so the area that is coloured is the area that answers. The setters just
 * store numbers, which take effect at the next Paint. Inside Paint the order matters, because
 * later fills cover earlier ones.
 */
#include "client/community/seating/CSectionChart.h"

#include "client/community/seating/SeatMapText.h"
#include "client/community/seating/SectionQuads.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"
#include "widgets/RoomPictures.h"

#include <algorithm>
#include <string>

// The rectangle, legend and pointer start are shifted by the origin once, here; the quad table
// stays relative to the chart and is shifted at each use.
CSectionChart::CSectionChart(win::POINT origin)
    : m_rect{origin.x, origin.y, origin.x + kWidth, origin.y + kHeight}, m_origin(origin),
      m_legendPoint{origin.x + 10, origin.y + 201}, m_pointerStart{origin.x + 126, origin.y + 197},
      m_picture(CreateFromResourceId(kPicture))
{
}

// Defined here because the header only forward-declares CDib, and unique_ptr needs the complete
// type to delete it.
CSectionChart::~CSectionChart() = default;

bool CSectionChart::SetCurrent(int section)
{
    const bool valid = section >= 0 && section < kSectionCount;
    m_currentSection = valid ? section : -1;
    return valid;
}

bool CSectionChart::SetSelected(int section)
{
    const bool valid = section >= 0 && section < kSectionCount;
    m_selectedSection = valid ? section : -1;
    return valid;
}

// The caller owns the region and must delete it. The index is not checked, so it has to be within
// 0..107.
win::HRGN CSectionChart::SectionRegion(int section) const
{
    // A copy, so that the shift leaves the shared table alone.
    SectionQuad quad = kSectionQuads[section];
    for (win::POINT& p : quad) {
        p.x += m_origin.x;
        p.y += m_origin.y;
    }
    return win::CreatePolygonRgn(quad.data(), static_cast<int>(quad.size()), win::ALTERNATE);
}

int CSectionChart::HitTest(int x, int y) const
{
    // Regions are made and freed one at a time, and on a shared edge the lowest section number
    // wins.
    for (int section = 0; section < kSectionCount; ++section) {
        win::HRGN region = SectionRegion(section);
        const bool inside = win::PtInRegion(region, x, y);
        win::DeleteObject(region);
        if (inside)
            return section;
    }
    return -1;
}

win::POINT CSectionChart::SectionCentre(int section) const
{
    const SectionQuad& quad = kSectionQuads[section];
    // Corner x values of 10, 14, 30 and 26 give (10 + 30) / 2 = 20, plus the origin.
    auto [minX, maxX] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    auto [minY, maxY] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    return {m_origin.x + (minX + maxX) / 2, m_origin.y + (minY + maxY) / 2};
}

void CSectionChart::FillSection(win::HDC dc, int section, win::COLORREF colour) const
{
    win::HRGN region = SectionRegion(section);
    win::HBRUSH brush = win::CreateSolidBrush(colour);
    win::FillRgn(dc, region, brush);
    win::DeleteObject(brush);
    win::DeleteObject(region);
}

void CSectionChart::Paint(win::HDC dc)
{
    if (m_picture && !m_picture->IsEmpty())
        m_picture->Draw(dc, m_rect);
    // A count of 100 greys sections 100 to 107; a negative count greys them all, and 108 or more
    // greys none.
    for (int section = std::max(m_inUseCount, 0); section < kSectionCount; ++section)
        FillSection(dc, section, ::GetColor(kUnusedColourIndex));

    // The legend stays on the chart: the rows panel stands a few pixels to its right.
    const int legendWidth = m_rect.right - m_legendPoint.x;
    // Both sentences are built before any drawing because one font has to fit the wider of them.
    // An absent one is empty and adds no width. Numbers are shown from one, so section 0 reads as
    // 1.
    const std::string viewing =
        m_selectedSection != -1 ? "You are viewing section " + std::to_string(m_selectedSection + 1) + "." : "";
    const std::string here = m_currentSection != -1 ? "You are here - " + win::AfxLoadString(kStringSection) + " " +
                                                          std::to_string(m_currentSection + 1) + "."
                                                    : "";
    win::HFONT legend = MakeFittingSeatMapFont(dc, "Arial", 14, win::FW_NORMAL, {viewing, here}, legendWidth);
    // Filled before the current section, so when both are the same section the current colour ends
    // up on top.
    if (m_selectedSection != -1) {
        FillSection(dc, m_selectedSection, kSelectedColour);
        DrawSeatMapText(dc, legend, m_legendPoint.x, m_legendPoint.y + 15, viewing, kSelectedColour,
                        CSectionChart::kLegendBackground);
    }
    const std::string place = "Place cursor over section to select.", click = "Click to view corresponding rows.";
    win::HFONT hint = MakeFittingSeatMapFont(dc, "Arial", 13, win::FW_NORMAL, {place, click}, legendWidth);
    DrawSeatMapText(dc, hint, m_legendPoint.x, m_legendPoint.y + 30, place, kLegendColour,
                    CSectionChart::kLegendBackground);
    DrawSeatMapText(dc, hint, m_legendPoint.x, m_legendPoint.y + 43, click, kLegendColour,
                    CSectionChart::kLegendBackground);
    if (m_currentSection != -1) {
        DrawSeatMapText(dc, legend, m_legendPoint.x, m_legendPoint.y, here, kCurrentColour,
                        CSectionChart::kLegendBackground);
        win::HPEN pen = win::CreatePen(win::PS_SOLID, 2, kCurrentColour);
        win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
        const win::POINT centre = SectionCentre(m_currentSection);
        win::MoveToEx(dc, m_pointerStart.x, m_pointerStart.y, nullptr);
        win::LineTo(dc, centre.x, centre.y);
        // The pen must be out of the device context before it is deleted.
        win::SelectObject(dc, oldPen);
        win::DeleteObject(pen);
        // Filled after the line, so the section covers the pointer's end.
        FillSection(dc, m_currentSection, kCurrentColour);
    }
    if (hint)
        win::DeleteObject(hint);
    if (legend)
        win::DeleteObject(legend);
}
