#pragma once
// The auditorium's events in one place: the open event question and the five event dialogs
// (vote, welcome, participate, interaction queue, response), reached as the place and the
// application's commands reach them.

#include "client/community/events/EventQuestion.h"
#include "client/core/neighbours/IAuditoriumUi.h"
#include "resources/ZxStringIds.h"

#include <cstdint>
#include <string>

class IBrowserUi;
class IEventServiceSite;
class IMessageBoxes;
class IInteractionQueueSite;
class IParticipateDlgSite;
class IWelcomeDlgSite;
class TmblBuffer;

struct AuditoriumEventSites
{
    IEventServiceSite& vote;
    IParticipateDlgSite& participate;
    IInteractionQueueSite& queue;
    IWelcomeDlgSite& welcome;
    // The browser frame, whose Participate button follows the question.
    IBrowserUi& browser;
    // The boxes that tell the member what went wrong.
    IMessageBoxes& boxes;
};

class AuditoriumEvents : public IAuditoriumUi
{
public:
    static constexpr unsigned kNotActive = kStrAuditoriumInactive;

    explicit AuditoriumEvents(AuditoriumEventSites sites) : m_sites(sites) {}

    // A stage member's vote line: the open vote gives way to the new one (none for a malformed
    // line).
    void ReplaceVoteDialog(const std::string& line) override;
    // The service's event question: the old one is cleared and the participate dialog closed;
    // a question read opens its options and, with a welcome text, the welcome.
    void OnEventQuestion(const std::string& text) override;
    std::string GetEventQuestion() override { return m_question.Text(); }
    void ClearEventQuestion() override { m_question.Clear(); }
    bool EventQuestionHasEntries() override { return m_question.HasEntries(); }
    // The label of the open question's option; empty when none is open or the number is not one
    // of its options.
    std::string InteractionTypeName(int option) override { return m_question.LabelOf(option); }
    bool WelcomeDialogOpen() override;
    // The welcome picture arrived as a picture's bytes.
    void SetWelcomeEvent(const TmblBuffer& picture) override;
    // An ITEM whispered by a stage member: the queue opens first when none is.
    void AddInteractionItem(uint32_t senderId, const std::string& text) override;
    void OpenParticipateDialog() override;
    void DestroyParticipateDialog() override;
    // The place's auditorium reset: every event dialog closes, and the seat map with them.
    void CloseAuditoriumDialogs() override;

private:
    void UpdateParticipateButton();

    AuditoriumEventSites m_sites;
    EventQuestion m_question;
};
