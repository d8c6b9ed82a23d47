#pragma once
// The identity sheet "My Identity": the Basic Info and About Me pages beside the avatar panel.
// Its one confirming button (Apply, relabelled "OK") stores the pages' values and saves the
// settings; while connected, a changed name, location or e-mail and a changed face also go to
// the server. Offline they are only stored and reach the server with the next sign-on.

#include "client/community/identity/CAboutMe.h"
#include "client/community/identity/CAvatarPanel.h"
#include "client/community/identity/CBasicInfo.h"
#include "platform/framework/CPropertySheet.h"
#include "resources/ZxStringIds.h"

class CRarozedApp;
class IAvatarGallery;
class IMemberAutomationNotices;
class ZxMember;

class CIdDialog : public win::CPropertySheet
{
    DECLARE_DYNAMIC(CIdDialog)

public:
    static constexpr unsigned kTitle = 449, kOkLabel = 542;
    static constexpr unsigned kBoxPrefix = kStrBlank, kFaceUnreadable = kStrFaceFileUnreadable;
    static constexpr uint16_t kFlipsAttribute = 30;

    // The application's settings, place and neighbours; the automation clients' notices; the
    // picture chooser "Change..." runs.
    CIdDialog(CRarozedApp& app, IMemberAutomationNotices& notices, IAvatarGallery& gallery,
              win::CWnd* parent = nullptr);

    win::BOOL OnInitDialog() override;
    win::BOOL OnCommand(win::WPARAM wParam, win::LPARAM lParam) override;

    CBasicInfo& BasicInfo() { return m_basicInfo; }
    CAboutMe& AboutMe() { return m_aboutMe; }
    CAvatarPanel& Panel() { return m_panel; }

private:
    // The local member while signed on, else null.
    ZxMember* ConnectedMyself() const;
    void PlacePanelAndPages();
    void Commit();
    void CommitIdentity(const CBasicInfo::Values& values);
    void CommitAvatar();

    CRarozedApp& m_app;
    IMemberAutomationNotices& m_notices;
    CAvatarPanel m_panel;
    CBasicInfo m_basicInfo;
    CAboutMe m_aboutMe;
    bool m_committed = false;
};
