#pragma once
// More Info (122), modeless under its identity viewer: the member's gender, hobbies, occupation
// and personal quote as the member's own client sent them, beside the viewer's picture. OK or
// closing hands it back to the viewer, which frees it.

#include "client/community/identity/MemberWindowLayout.h"
#include "platform/framework/CDialog.h"

#include <cstdint>
#include <string>

class CIdentityDlg;

struct MemberProfile
{
    std::string gender, hobbies, occupation, quote;
};

class CMoreInfoDlg : public win::CDialog
{
public:
    static constexpr win::UINT kTemplate = 122;
    static constexpr int kFrame = 1005, kNickname = 1083, kGenderLabel = 1069, kHobbiesLabel = 1070,
                         kOccupationLabel = 1071, kQuoteLabel = 1072, kGender = 1076, kHobbies = 1075,
                         kOccupation = 1074, kQuote = 1073;
    static constexpr unsigned kMoreInfoWord = 583;

    CMoreInfoDlg(CIdentityDlg& viewer, std::string title, const win::RECT& anchor, MemberProfile profile);

protected:
    win::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    void PostNcDestroy() override;

private:
    CIdentityDlg& m_viewer;
    std::string m_title;
    win::RECT m_anchor;
    MemberProfile m_profile;
    MemberWindowFonts m_fonts;
};
