#pragma once
// "Participate In The Event" (359): modeless, at most one, no parent. One button per option of
// the open event question, spread across the dialog (widened for many); the member types a
// question or comment and sends it, as the option of the button pressed, in an ADD text.
// Deletes itself with its window.

#include "client/community/dialogs/SingleModelessDialog.h"
#include "resources/ZxStringIds.h"

#include <cstddef>
#include <string>
#include <vector>

class EventQuestion;
class IMessageBoxes;
class IParticipateDlgSite;

class CParticipateDlg : public SingleModelessDialog<CParticipateDlg>
{
public:
    static constexpr win::UINT kTemplate = 359;
    static constexpr int kFirstButton = 1147, kAnonymous = 757, kQuestion = 756, kSendAsFrame = 510,
                         kPrompt = 1194;
    static constexpr win::UINT kTypeYour = 514, kPromptEnd = 380, kEnterYour = kStrPleaseEnterYour,
                               kNotActive = kStrAuditoriumInactive;
    static constexpr size_t kMaxQuestionBytes = 200;
    static constexpr int kMaxOptions = 6;

    // Shows the dialog for the open question; false, with nothing shown, when none is open.
    static bool Make(IParticipateDlgSite& site, IMessageBoxes& boxes, const EventQuestion& question);

    // "Type your A, B,  or C here, ...": the options' labels in the prompt's sentence.
    static std::string PromptText(const std::vector<std::string>& labels);

    int LastOption() const { return m_lastOption; }

protected:
    CParticipateDlg(IParticipateDlgSite& site, IMessageBoxes& boxes, std::vector<std::string> labels)
        : m_site(site), m_boxes(boxes), m_labels(std::move(labels))
    {
    }

    win::BOOL OnInitDialog() override;
    void OnCancel() override;
    const win::MessageMap* GetMessageMap() const override;

private:
    int OptionCount() const { return static_cast<int>(m_labels.size()); }
    void LayOutButtons();
    void OnOption(win::UINT id);
    void OnQuestionChange();

    IParticipateDlgSite& m_site;
    IMessageBoxes& m_boxes;
    std::vector<std::string> m_labels;
    int m_lastOption = 1;
};
