#pragma once
// The About Me page of the identity sheet (template 120): gender, hobbies, occupation and the
// personal quote, each kept within its byte limit as it is typed.

#include "client/community/identity/PagePlacement.h"
#include "platform/framework/CPropertyPage.h"

#include <string>

class CAboutMe : public win::CPropertyPage, public PagePlacement
{
public:
    static constexpr win::UINT kTemplate = 120;
    static constexpr int kGender = 1058, kHobbies = 1061, kOccupation = 1064, kQuote = 1065;

    struct Values
    {
        std::string gender, hobbies, occupation, quote;
    };

    explicit CAboutMe(const Values& values);

    win::BOOL OnInitDialog() override;
    win::BOOL OnSetActive() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

    Values Read() const;

private:
    Values m_values;
};
