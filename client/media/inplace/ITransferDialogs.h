#pragma once
// What the in-place transfer manager uses of its two dialogs. Each dialog window deletes itself
// when destroyed and reports that to the manager (OnSendDialogGone, OnReceiveDialogGone).

#include <cstdint>
#include <string>

class CTransferFile;
class TmblList;

namespace inplace {

class IReceiveFileDialog
{
public:
    virtual ~IReceiveFileDialog() = default;
    // The previewed file's data, delivered after the protocol engine has let go of its entry.
    virtual void OnPreviewData(const CTransferFile& file) = 0;
    // The file was saved: the dialog ends.
    virtual void Finish() = 0;
    // Stops waiting and destroys the window.
    virtual void Close() = 0;
    virtual void Enable(bool enable) = 0;
    virtual void OnLookupReply(uint32_t requestId, const TmblList& list) = 0;
};

class ISendFileDialog
{
public:
    virtual ~ISendFileDialog() = default;
    // True while the dialog's kind is a gesture and it waits for the palette's pick.
    virtual bool WaitsForGesture() const = 0;
    virtual void SetGesture(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual void Enable(bool enable) = 0;
};

} // namespace inplace
