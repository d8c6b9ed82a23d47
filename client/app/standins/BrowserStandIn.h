#pragma once
// The place's browser frame until it is built: no page is shown, but it keeps a page address:
// the start place when start-up finishes making it, then every address it is asked to open or
// show. So "connected" navigates to the start place, and what the session reads back is the
// address it gave. The addresses it is given also go to the chat window's browser frame (CSpyWnd),
// whose plain view is the place's view: the room fills it from its top-left corner. A place link it
// is given goes to the place-link parsers the program hands it once they are made.

#include "client/core/neighbours/IBrowserUi.h"

class ProgramChatWindow;

class BrowserStandIn : public IBrowserUi
{
public:
    // The chat window's holder outlives this object.
    explicit BrowserStandIn(ProgramChatWindow& chat) : m_chat(chat) {}
    // The parsers outlive their use here (null: none yet, place links are refused).
    void UsePlaceLinks(IPlaceLinkParsers* links) { m_links = links; }

    // ---- the kept address ----
    void FinishCreate(int first, int second) override;
    std::string GetCurrentUrl() override { return m_address; }
    std::string GetPageUrl() override { return m_address; }
    void SetPageToOpen(const std::string& text) override;
    void SetLastUrl(const std::string& text) override;

    // ---- the place's view ----
    void GetOrigin(int& x, int& y) override;
    void GetSize(int& cx, int& cy) override;

    // ---- not built yet ----
    bool FrameExists() override;
    void SetHistoryRecording(int record) override;
    void OpenPage(const std::string& path) override;
    void UpdateParticipateButton() override;
    void UpdateTitle() override;
    void OnPageChanged(const std::string& url, const std::string& second) override;
    std::string GetPageText() override;
    void CloseDirectoryWindow() override;
    bool OpenDirectoryWindow(int mode, int show) override;
    void NavigateDirectoryWindow(const std::string& address) override;
    bool OfferUrlReply(uint32_t number, const std::string& text, const TmblList& list) override;

protected:
    void SetCheckedLocation(const std::string& address, int flag) override;
    void OpenCheckedUrl(const std::string& address, int store) override;
    IPlaceLinkParsers* PlaceLinks() override { return m_links; }

private:
    ProgramChatWindow& m_chat;
    IPlaceLinkParsers* m_links = nullptr;
    std::string m_address;
    std::string m_lastUrl;
};
