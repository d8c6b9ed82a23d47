#pragma once
// A free seat of the auditorium row strip: a cell that shows the empty-seat picture, names itself
// "Seat #n" in the name bubble, takes the own avatar when it is dropped there, and offers
// "Choose This Seat" in its menu. An occupant window: ended only through CZxWnd::Destroy.

#include "client/room/occupants/CZxWnd.h"

class CRowWnd;

class CEmptySeatWnd : public CZxWnd
{
public:
    // The strip outlives its seats.
    CEmptySeatWnd(int seatNumber, CRowWnd& rowWnd);

    // The picture every empty seat of the process shares; null when it cannot be loaded.
    CDib* GetPicture() override;
    void Draw(win::CDC* dc, const win::RECT& rect) override;
    std::string GetName() override;

    using win::CWnd::Create;
    virtual bool Create(win::CWnd* strip, int x, int y, int width, int height);
    // On showing, the seat goes back to its cell.
    virtual void Show(bool show);
    // Into the strip at its cell, unless the strip has no cell for it.
    void Place();

    int SeatNumber() const { return seatNumber; }

protected:
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

private:
    int seatNumber;
    CRowWnd& rowWnd;
};
