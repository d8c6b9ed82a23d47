#pragma once
// The transcript of kesto's message windows: the shared transcript view with kesto's options
// (control characters dropped on entry, grey rules and dark red notices, its own hand cursor and
// emoticon rules), under the names the message windows call, plus the messages' binary file.

#include "widgets/CTranscriptView.h"

#include <string>
#include <vector>

class CTranscriptCtrl : public CTranscriptView
{
public:
    static constexpr win::UINT kKestoHandCursorId = 205;
    static constexpr win::COLORREF kRuleColour = win::RGB(100, 100, 100);
    static constexpr win::COLORREF kNoticeColour = win::RGB(100, 0, 0);

    enum class FileFormat
    {
        Text = 1,
        Binary = 2,
    };

    CTranscriptCtrl();
    // Gives a model kesto's cleaning and notice colours (the control's own model has them).
    static void ConfigureModel(TranscriptModel& model);

    bool CreateFromDlgItem(win::CWnd* owner, int id) { return CreateOver(owner, id); }
    using CTranscriptView::Create;
    // Made at rect with the system font and a tab stop.
    bool Create(win::CWnd* parent, const win::RECT& rect, win::UINT id);

    void AddMessage(const std::string& name, const std::string& text, win::COLORREF colour)
    {
        AddLine(name, text, colour);
    }
    void AddNotice(const std::string& text, bool keep) { AddSeparator(text, keep ? 1 : 0); }
    void SetNotice(const std::string& text) { ReplaceSeparator(text); }
    void CopySelection() { Copy(); }
    void SaveAs() { Save(); }
    void DoEditCommand(win::UINT command) { OnEditCommand(command); }
    win::UINT CanDoEditCommand(win::UINT command) const { return CanEditCommand(command); }
    bool HasMessages() const { return HasLines(); }
    void SetEmoticonSet(const std::string& path, bool display, int maximumPerMessage)
    {
        ApplyEmoticonSettings(path, display, maximumPerMessage);
    }

    // Appends every message, oldest first, and its sender's name.
    void GetMessages(std::vector<CTranscriptLine>& lines, std::vector<std::string>& names) const;
    // Nothing is written without a message; false when the file could not be written.
    bool SaveTo(const std::string& path, FileFormat format) const;
    // Replaces the messages by those of a binary file; a file that cannot be read or is malformed
    // leaves the transcript empty. False then.
    bool LoadFrom(const std::string& path);
};
