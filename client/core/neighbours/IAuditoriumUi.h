#pragma once
// The auditorium's event dialogs and its open event question (AuditoriumEvents), as the place
// reaches them with the service's lines and the stage members' whispers, and the commands with
// Participate.

#include <cstdint>
#include <string>

class TmblBuffer;

class IAuditoriumUi
{
public:
    virtual ~IAuditoriumUi() = default;

    // Destroys the open vote, welcome, participate and map dialogs.
    virtual void CloseAuditoriumDialogs() = 0;
    virtual void DestroyParticipateDialog() = 0;
    virtual void ClearEventQuestion() = 0;
    virtual std::string GetEventQuestion() = 0;
    virtual void OnEventQuestion(const std::string& text) = 0;
    // Destroys the open vote dialog, creates one from the text and registers it.
    virtual void ReplaceVoteDialog(const std::string& text) = 0;
    virtual bool WelcomeDialogOpen() = 0;
    // Decodes the picture and gives the welcome dialog the event with it.
    virtual void SetWelcomeEvent(const TmblBuffer& picture) = 0;
    // Creates and registers the interaction-queue dialog when none is open, then adds the item the
    // sender (a stage member, whom the answer whispers) sent.
    virtual void AddInteractionItem(uint32_t senderId, const std::string& text) = 0;
    // The name of interaction type 1 to 6.
    virtual std::string InteractionTypeName(int type) = 0;
    // The open event question has options to answer with.
    virtual bool EventQuestionHasEntries() = 0;
    virtual void OpenParticipateDialog() = 0;
};
