/*
 * Routes the auditorium's incoming texts and pictures to its dialogs; a text that cannot be read
 * opens none. m_question holds the open question, which the Participate button follows and the
 * participate dialog is given. A dialog to be replaced is ended before the new one is made, and
 * CloseAuditoriumDialogs ends them all without touching m_question.
 */
#include "client/community/events/AuditoriumEvents.h"

#include "client/community/events/CAuditoriumVoteDlg.h"
#include "client/community/events/CAuditoriumWelcomeDlg.h"
#include "client/community/events/CInteractionQueueDlg.h"
#include "client/community/events/CInviteeResponseDlg.h"
#include "client/community/events/CParticipateDlg.h"
#include "client/community/events/EventQuestionText.h"
#include "client/community/events/IEventServiceSite.h"
#include "client/community/events/InteractionItemText.h"
#include "client/community/seating/CAuditoriumMapDlg.h"
#include "client/core/neighbours/IBrowserUi.h"
#include "client/core/services/IMessageBoxes.h"
#include "client/room/files/CPictureAttr.h"
#include "platform/framework/CWinApp.h"

void AuditoriumEvents::ReplaceVoteDialog(const std::string& line)
{
    // MarkOpen overwrites the single open pointer, so an older vote left up could no longer be
    // reached by End. The old vote closes even when the new line turns out malformed.
    CAuditoriumVoteDlg::End();
    CAuditoriumVoteDlg::Make(line, m_sites.vote, m_sites.boxes);
}

void AuditoriumEvents::OnEventQuestion(const std::string& text)
{
    // Clearing comes before reading, so a malformed text or an unknown event leaves no earlier
    // question open.
    m_question.Clear();
    CParticipateDlg::End();
    std::optional<EventQuestionText> read = ReadEventQuestionText(text);
    if (read && !read->unknownEvent)
        m_question.Open(text, read->labels);
    // The button follows the count on every path, so a cleared question hides it too.
    UpdateParticipateButton();
    if (read && read->unknownEvent)
        m_sites.boxes.PostMessageText(1, win::AfxLoadString(kNotActive));
    if (!read || read->unknownEvent)
        return;
    // A picture still to come is enough to open a welcome without text, since SetWelcomeEvent
    // needs an open dialog to put it in.
    if (read->welcome.empty() && !read->pictureExpected)
        return;
    CAuditoriumWelcomeDlg::End();
    CAuditoriumWelcomeDlg::Make(m_sites.welcome, read->welcome, read->pictureExpected);
}

bool AuditoriumEvents::WelcomeDialogOpen()
{
    return CAuditoriumWelcomeDlg::Open() != nullptr;
}

void AuditoriumEvents::SetWelcomeEvent(const TmblBuffer& picture)
{
    CAuditoriumWelcomeDlg* welcome = CAuditoriumWelcomeDlg::Open();
    // A picture that arrives after the welcome was closed is dropped.
    if (!welcome)
        return;
    auto attribute = std::make_unique<CPictureAttr>(picture.length(), picture.data());
    attribute->Decode();
    welcome->SetEvent(std::move(attribute));
}

void AuditoriumEvents::AddInteractionItem(uint32_t senderId, const std::string& text)
{
    // A malformed item opens no empty queue.
    std::optional<InteractionItemText> item = ReadInteractionItemText(text);
    if (!item)
        return;
    // Without a queue dialog the item is dropped.
    if (CInteractionQueueDlg* queue = CInteractionQueueDlg::OpenOrMake(m_sites.queue, m_sites.boxes))
        queue->AddItem(senderId, std::move(*item));
}

void AuditoriumEvents::OpenParticipateDialog()
{
    CParticipateDlg::End();
    CParticipateDlg::Make(m_sites.participate, m_sites.boxes, m_question);
}

void AuditoriumEvents::DestroyParticipateDialog()
{
    CParticipateDlg::End();
}

void AuditoriumEvents::CloseAuditoriumDialogs()
{
    CAuditoriumVoteDlg::End();
    CAuditoriumWelcomeDlg::End();
    CParticipateDlg::End();
    CInviteeResponseDlg::End();
    CInteractionQueueDlg::End();
    CAuditoriumMapDlg::End();
}

void AuditoriumEvents::UpdateParticipateButton()
{
    // With no browser frame there is no button to update, and the question is kept all the same.
    if (m_sites.browser.FrameExists())
        m_sites.browser.UpdateParticipateButton();
}
