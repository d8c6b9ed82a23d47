#pragma once
// The people area in the program: it makes the page the people manager's frame holds, with the
// sites that reach the application, and takes the place's events for the people list from the
// client core and the member and group objects to the frame, writing the entered and left lines
// into the transcript whether or not a frame exists. It answers the place's whisper handler
// whether the host let an audience member speak.

#include "client/app/people/ProgramPeopleListSite.h"
#include "client/app/people/ProgramPeoplePageSite.h"
#include "client/core/neighbours/IChatAllowance.h"
#include "client/core/neighbours/IPeopleUi.h"
#include "client/room/avatars/AvatarWindowSites.h"

#include <cstdint>
#include <memory>
#include <string>

class CPeoplePage;
class CPplManager;
class CRarozedApp;
class IPeoplePane;
class ProgramChatWindow;
class ProgramMemberWindows;
class ZxElement;
class ZxElementData;

class ProgramPeople : public IChatAllowance, public IPeopleUi
{
public:
    // Each outlives this object.
    ProgramPeople(CRarozedApp& app, ProgramChatWindow& chat, ProgramMemberWindows& members,
                  AvatarWindowSites windowSites);
    ProgramPeople(const ProgramPeople&) = delete;
    ProgramPeople& operator=(const ProgramPeople&) = delete;

    // The page for a new people manager's frame.
    std::unique_ptr<IPeoplePane> MakePane();
    // Null while the chat window or its page does not exist.
    CPplManager* Manager() const;
    CPeoplePage* Page() const { return m_page; }

    // ---- what the client core asks ----
    bool PeopleManagerExists() override { return Manager() != nullptr; }
    void SetPeopleManagerTitle(const std::string& title) override;
    void RebuildPeople(int refill) override;
    void RedrawPeople() override;
    // The list has a row for the member.
    bool PeoplePageKnows(uint32_t memberId) override;
    void ForwardDescription(uint32_t kind, const ZxElementData& description) override;
    // The people manager holds no broadcast banner, so the banner's other calls are never reached.
    bool HasBroadcastBanner() override { return false; }
    bool BannerShowing() override { return false; }
    void SetBannerPermanent() override {}
    void SetBannerDisplayTime(uint32_t /*number*/, uint16_t /*permanentTime*/) override {}
    void SetBannerTexts(const std::string& /*text*/, const std::string& /*url*/) override {}
    void ShowReceivedBroadcast() override {}

    // ---- the member and group objects ----
    void Entered(ZxElement& element);
    void Left(ZxElement& element);
    void Moved(ZxElement& element);
    void FoundedGroup(ZxElement& element);
    void RemoveEntry(ZxElement& element);
    void RedrawMyRow();

    bool IsAllowedToChat(uint32_t memberId, const std::string& name) override;

private:
    CRarozedApp& m_app;
    ProgramChatWindow& m_chat;
    ProgramMemberWindows& m_members;
    AvatarWindowSites m_windowSites;
    ProgramPeopleListSite m_listSite;
    ProgramPeoplePageSite m_pageSite;
    CPeoplePage* m_page = nullptr;
};
