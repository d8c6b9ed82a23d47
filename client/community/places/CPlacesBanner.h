#pragma once
// The picture across the top of the places manager (bitmap 438) with the number of people in the
// community at its right end, over the application's background picture. Without the picture
// there is no banner window and its height is 0.

#include "platform/framework/CWnd.h"

#include <cstdint>
#include <memory>

class CDib;
class IRoomApp;

class CPlacesBanner : public win::CWnd
{
public:
    static constexpr win::WORD kPicture = 438;

    // The application, whose window list the banner joins and whose background and edition it
    // draws with, outlives it.
    explicit CPlacesBanner(IRoomApp& app);
    ~CPlacesBanner() override;

    using win::CWnd::Create;
    win::BOOL Create(win::CWnd* parent);
    int GetHeight() const;
    void SetPeopleCount(uint32_t count);
    uint32_t GetPeopleCount() const { return m_peopleCount; }

protected:
    void OnPaint() override;
    win::BOOL OnEraseBkgnd(win::CDC*) override { return TRUE; }

private:
    IRoomApp& m_app;

    void DrawCount(win::HDC dc, const win::RECT& client);

    std::unique_ptr<CDib> m_picture;
    uint32_t m_peopleCount = 0;
};
