#pragma once
// The people manager's own tool bar: a row of picture buttons whose commands go to the chat
// window, as the chat window's own tool buttons' do, although the row stands in the people
// manager's frame.

#include "client/room/tabrows/CDragTabRow.h"

class CPeopleToolBar : public CDragTabRow
{
public:
    // The frame that receives the buttons' commands and enables them; it and the application
    // outlive the bar.
    CPeopleToolBar(win::CFrameWnd& target, IRoomApp& app) : CDragTabRow(app), m_target(target) {}

    win::CFrameWnd* GetOwnerFrame() const override { return &m_target; }

private:
    win::CFrameWnd& m_target;
};
