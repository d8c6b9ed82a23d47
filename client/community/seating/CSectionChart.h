#pragma once
// The seat map's chart: picture 348, a floor plan of 108 sections, with the sections not in use
// greyed, the shown section green, the member's own section blue with a pointer from the legend,
// and the legend's lines below. Its hit test uses the same table the picture was drawn from.

#include "platform/gdi/WinGdi.h"
#include "resources/ZxStringIds.h"

#include <memory>

class CDib;

class CSectionChart
{
public:
    static constexpr int kWidth = 187, kHeight = 260;
    static constexpr win::WORD kPicture = 348;
    static constexpr win::COLORREF kSelectedColour = 0x00008000, kCurrentColour = 0x00FF0000,
                                   kLegendColour = 0x00800000, kLegendBackground = 0x00FFFFFF;
    static constexpr int kUnusedColourIndex = 0;
    static constexpr unsigned kStringSection = kStrSection;

    explicit CSectionChart(win::POINT origin);
    ~CSectionChart();

    void SetInUseCount(int count) { m_inUseCount = count; }
    // An index outside 0..107 stores -1 and answers false.
    bool SetCurrent(int section);
    bool SetSelected(int section);
    int GetCurrent() const { return m_currentSection; }
    int GetSelected() const { return m_selectedSection; }
    // The section under the point (dialog coordinates), -1 for none.
    int HitTest(int x, int y) const;
    win::RECT GetRect() const { return m_rect; }
    // The centre of the section's bounding box, in dialog coordinates.
    win::POINT SectionCentre(int section) const;
    void Paint(win::HDC dc);

private:
    win::HRGN SectionRegion(int section) const;
    void FillSection(win::HDC dc, int section, win::COLORREF colour) const;

    win::RECT m_rect;
    win::POINT m_origin;
    win::POINT m_legendPoint;
    win::POINT m_pointerStart;
    int m_currentSection = -1;
    int m_selectedSection = -1;
    int m_inUseCount = 108;
    std::unique_ptr<CDib> m_picture;
};
