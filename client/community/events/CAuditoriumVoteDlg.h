#pragma once
// "Auditorium Vote" (360): modeless, at most one, no parent. The stage's vote: one check box per
// option with its note beside it, laid out in the group box (grown for many options); Vote Now
// sends the ticked options in the order they were ticked. Deletes itself with its window.

#include "client/community/dialogs/SingleModelessDialog.h"
#include "client/community/events/VoteText.h"
#include "resources/ZxStringIds.h"

#include <string>
#include <vector>

class IEventServiceSite;
class IMessageBoxes;

class CAuditoriumVoteDlg : public SingleModelessDialog<CAuditoriumVoteDlg>
{
public:
    static constexpr win::UINT kTemplate = 360;
    static constexpr int kOptionsGroup = 767, kFirstCheck = 1153, kFirstNote = 1163, kQuestion = 779,
                         kVoteNow = 1173;
    static constexpr win::UINT kSelectOne = 1316, kSelectUpTo = 1317, kTooMany = 298,
                               kNotActive = kStrAuditoriumInactive;

    // Reads the stage's line and shows the vote; false, with nothing shown, for a malformed line.
    static bool Make(const std::string& line, IEventServiceSite& site, IMessageBoxes& boxes);

    const std::vector<int>& Selected() const { return m_selected; }

protected:
    CAuditoriumVoteDlg(VoteText vote, IEventServiceSite& site, IMessageBoxes& boxes)
        : m_vote(std::move(vote)), m_site(site), m_boxes(boxes)
    {
    }

    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    int OptionCount() const { return static_cast<int>(m_vote.labels.size()); }
    void LayOutOptions();
    void OnOption(win::UINT id);
    void OnVoteNow();
    // The box that tells how many options may be ticked; the focus goes to option 1.
    void RefuseSelection();
    void SetCheck(int option, bool checked);

    VoteText m_vote;
    IEventServiceSite& m_site;
    IMessageBoxes& m_boxes;
    std::vector<int> m_selected;
};
