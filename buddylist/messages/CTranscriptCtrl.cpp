/*
 * Fits the shared transcript view to the message windows: it sets the options, creates the control
 * where no dialog template provides a place, and moves messages to and from files. Saving reads
 * the model, where line i and name i make up one message. Loading feeds each stored message
 * through AddMessage, the same entry that new lines take.
 */
#include "buddylist/messages/CTranscriptCtrl.h"

#include "buddylist/messages/TranscriptBinaryFile.h"
#include "platform/controls/Controls.h"
#include "widgets/TranscriptExport.h"

CTranscriptCtrl::CTranscriptCtrl()
{
    SetHandCursorId(kKestoHandCursorId);
    SetEmoticonRules(EmoticonSetRules::MessageWindow());
    ConfigureModel(Model());
}

void CTranscriptCtrl::ConfigureModel(TranscriptModel& model)
{
    model.SetDropControlChars(true);
    model.SetSeparatorColour([](std::string_view text) { return text.empty() ? kRuleColour : kNoticeColour; });
}

bool CTranscriptCtrl::Create(win::CWnd* parent, const win::RECT& rect, win::UINT id)
{
    if (!parent)
        return false;
    // A stand-in for the placeholder a dialog would hold: its rectangle, id and the system font.
    win::RegisterControlClasses();
    win::HWND placeholder = win::CreateWindowEx(0, win::WC_STATIC, "", win::WS_CHILD, rect.left, rect.top,
                                                rect.right - rect.left, rect.bottom - rect.top, parent->m_hWnd,
                                                reinterpret_cast<win::HMENU>(intptr_t(id)), nullptr, nullptr);
    if (!placeholder)
        return false;
    // The font must be on the placeholder before CreateOver, which is given only the parent and
    // the id to find it by.
    win::SendMessage(placeholder, win::WM_SETFONT, win::WPARAM(win::GetStockObject(win::SYSTEM_FONT)), 0);
    if (!CreateOver(parent, int(id))) {
        // After a failure the placeholder may or may not still exist; if left, it would stay in
        // the parent as a child with the same id.
        if (win::IsWindow(placeholder))
            win::DestroyWindow(placeholder);
        return false;
    }
    ModifyStyle(0, win::WS_TABSTOP);
    return true;
}

void CTranscriptCtrl::GetMessages(std::vector<CTranscriptLine>& lines, std::vector<std::string>& names) const
{
    for (size_t i = 0; i < Model().LineCount(); ++i) {
        lines.push_back({Model().Line(i).text, Model().Line(i).colour, false, {}});
        names.push_back(Model().Name(i));
    }
}

bool CTranscriptCtrl::SaveTo(const std::string& path, FileFormat format) const
{
    // Only a failed write counts as failure, so true does not prove that a file was made.
    if (format == FileFormat::Text)
        return SaveTranscriptFile(path, Model().Names(), Model().Lines()) != TranscriptSaveResult::WriteFailed;
    // The binary format takes whole messages, so name, text and colour are joined by index first.
    std::vector<TranscriptMessage> messages;
    for (size_t i = 0; i < Model().LineCount(); ++i)
        messages.push_back({Model().Name(i), Model().Line(i).text, Model().Line(i).colour});
    return SaveTranscriptBinary(path, messages) != TranscriptFileResult::WriteFailed;
}

bool CTranscriptCtrl::LoadFrom(const std::string& path)
{
    ClearAll();
    const std::optional<std::vector<TranscriptMessage>> messages = LoadTranscriptBinary(path);
    // A missing result means failure; a file that loads with no messages is a success and leaves
    // the transcript empty.
    if (!messages)
        return false;
    for (const TranscriptMessage& message : *messages)
        AddMessage(message.name, message.text, message.colour);
    return true;
}
