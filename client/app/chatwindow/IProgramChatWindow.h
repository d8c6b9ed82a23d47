#pragma once
// What the program's room sites use of its chat window: the window itself (the balloon timer's
// owner and the parent of the own avatar until it is placed), the place's view inside it, and its
// balloon manager. Each answer is null while that part does not exist.

class CBalloonManager;

namespace win {
class CWnd;
} // namespace win

class IProgramChatWindow
{
public:
    virtual ~IProgramChatWindow() = default;
    virtual win::CWnd* ChatWindow() = 0;
    virtual win::CWnd* PlaceView() = 0;
    virtual CBalloonManager* Balloons() = 0;
};
