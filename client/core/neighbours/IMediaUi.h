#pragma once
// What the application object and the place session use of voice chat and file transfer: the
// in-place transfer manager, the running voice call and peer-to-peer file session, and the
// dialogs that ask the user about a call or an offered file. The voice and file transfer
// subsystem implements it; until it does, tests use a recording stand-in.

#include <cstdint>
#include <string>
#include <vector>

class TmblBuffer;
class TmblList;

class IMediaUi
{
public:
    virtual ~IMediaUi() = default;

    // ---- in-place transfer (CInPlaceTransfer) ----
    virtual void EnableTransferDialogs(bool enable) = 0;
    virtual bool OnRequestDone(uint32_t number, uint16_t code) = 0;
    virtual void OnOffer(uint32_t number, const TmblList& list) = 0;
    virtual void OnWhisperData(uint32_t senderId, const std::string& name, const TmblBuffer& data) = 0;

    // ---- voice calls ----
    virtual bool VoiceCallRunning() = 0;
    // The running call's answer to a request failure; true when it was its request.
    virtual bool VoiceCallTakesFailure(uint32_t number, uint16_t code) = 0;
    virtual void GiveToVoiceCall(uint32_t senderId, const std::string& name, const TmblBuffer& data,
                                 const std::string& text) = 0;
    // The modal Incoming Call dialog (567): true unless it ends with Cancel or No.
    virtual bool RunIncomingCallDialog(const std::string& name) = 0;
    // Makes the modeless Voice Call dialog (565), the running call, centred and shown.
    virtual void StartVoiceCall(uint32_t senderId, const std::string& name, const std::string& text) = 0;

    // ---- peer-to-peer files ----
    virtual bool FileSessionRunning() = 0;
    virtual void GiveToFileSession(uint32_t senderId, const std::string& name, const std::string& text,
                                   const TmblBuffer& data) = 0;
    // The modal Receive File dialog (570): true unless it ends with Cancel or No.
    virtual bool RunReceiveFileDialog(const std::string& name, const std::vector<std::string>& fields) = 0;
    // Makes the modeless file receiver (571) for the chosen path, the running session.
    virtual void StartFileReceiver(uint32_t senderId, const std::string& name,
                                   const std::vector<std::string>& fields, const std::string& path) = 0;
};
