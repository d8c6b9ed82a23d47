#pragma once
// The base of every window that shows a conversation: the operations through which the
// instant-message manager and the conference client talk to a window, each with a body that does
// nothing, and the window's participant records.

#include "buddylist/messages/IMessageSender.h"
#include "buddylist/messages/ParticipantList.h"
#include "platform/framework/CDialog.h"

#include <string>

class CMessageDlgBase : public win::CDialog
{
public:
    explicit CMessageDlgBase(win::UINT templateId) : win::CDialog(templateId) {}

    using win::CDialog::Create;
    // Makes the window as a child of parent; the base makes none.
    virtual bool Create(win::DWORD member, const std::string& name, IMessageSender& owner, win::CWnd* parent);
    virtual void Activate() {}
    virtual void Close() {}
    virtual bool GetPlacement(win::RECT& /*placement*/) { return false; }
    virtual void AddParticipant(const ParticipantRecord& /*record*/) {}
    virtual void RemoveParticipant(win::DWORD /*member*/) {}
    virtual void Show(bool /*shown*/) {}
    virtual bool HitParticipantList(int /*x*/, int /*y*/) { return false; }
    virtual void TakeText(const std::string& /*text*/) {}
    // A line as it is given; a line by name with the window's colours and alerts; a notice (an
    // empty one is a rule kept with the last line).
    virtual void ShowLine(const std::string& /*name*/, const std::string& /*text*/, win::COLORREF /*colour*/) {}
    virtual void AddMessage(const std::string& /*name*/, const std::string& /*text*/, bool /*outgoing*/) {}
    virtual void ShowNotice(const std::string& /*text*/) {}
    // Frees every record, then tells the window.
    virtual void ClearParticipants();
    virtual void OnParticipantsCleared() {}
    virtual void SetMember(win::DWORD /*member*/) {}
    virtual void LayOut(const win::RECT& /*client*/) {}
    virtual void SetTopMost(bool /*topMost*/) {}
    virtual void MoveTo(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}

    ParticipantList& Participants() { return m_participants; }
    // A conference window alerts with the conference settings.
    void SetConference(bool conference) { m_conference = conference; }
    bool IsConference() const { return m_conference; }

protected:
    IMessageSender* m_owner = nullptr;

private:
    ParticipantList m_participants;
    bool m_conference = false;
};
