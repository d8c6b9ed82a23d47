/*
 * Opens, refreshes and closes the auditorium map through the dialog's own static functions,
 * without keeping a pointer to it. Refreshing and clearing look the open map up afresh and do
 * nothing when there is none; OpenOrClearSelection makes a new one instead.
 */
#include "client/app/seating/ProgramSeatMap.h"

#include "client/community/seating/CAuditoriumMapDlg.h"

#include <random>

void ProgramSeatMap::CreateSeatMap()
{
    // The occupied seats' looks only vary the picture; any seed serves.
    CAuditoriumMapDlg::Make(m_site, m_layout,
                            [engine = std::minstd_rand(std::random_device{}())]() mutable { return unsigned(engine()); });
}

void ProgramSeatMap::CloseSeatMap()
{
    CAuditoriumMapDlg::End();
}

void ProgramSeatMap::Refresh()
{
    if (CAuditoriumMapDlg* map = GetAuditoriumMapDlg())
        map->Refresh();
}

void ProgramSeatMap::ClearSelection()
{
    if (CAuditoriumMapDlg* map = GetAuditoriumMapDlg())
        map->ClearSelection();
}

void ProgramSeatMap::OpenOrClearSelection()
{
    if (CAuditoriumMapDlg* map = GetAuditoriumMapDlg())
        map->ClearSelection();
    else
        CreateSeatMap();
}
