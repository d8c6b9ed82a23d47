/*
 * Finds the disk serial by putting both disk sources through one filter, TakeSerial, and formats
 * an adapter address as a separate step for the caller to choose. Serial texts are first packed
 * into IDENTIFY words, so both sources meet the same 20-byte limit and the same tests. The forms
 * without a readers argument use the Linux readers.
 */
#include "client/core/signon/MachineSerial.h"

#include "client/core/signon/LinuxMachineIdReaders.h"
#include "platform/base/Format.h"

namespace {

bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string SerialFromWords(const IdentifyWords& words, int first, int last)
{
    std::string text;
    for (int i = first; i <= last; ++i) {
        // The word 0x5741 gives 'W', then 'A'.
        text += char(words[size_t(i)] >> 8);
        text += char(words[size_t(i)] & 0xFF);
    }
    size_t end = text.size();
    // Twenty spaces shrink to one, not to none; TakeSerial then refuses it, as neither character
    // it tests is a letter or digit.
    while (end > 1 && text[end - 1] == ' ')
        --end;
    text.resize(end);
    return text;
}

IdentifyWords WordsFromSerialText(std::string_view text)
{
    IdentifyWords words{};
    char bytes[20];
    for (size_t i = 0; i < 20; ++i)
        bytes[i] = i < text.size() ? text[i] : ' ';
    for (size_t i = 0; i < 10; ++i)
        words[10 + i] = uint16_t(uint8_t(bytes[2 * i]) << 8 | uint8_t(bytes[2 * i + 1]));
    return words;
}

bool TakeSerial(std::string& serialBuffer, int /*drive*/, const IdentifyWords& words)
{
    std::string serial = SerialFromWords(words);
    // The raw twentieth character decides too, before the trailing spaces went.
    const char twentieth = char(words[19] & 0xFF);
    if (!serialBuffer.empty() || serial.empty() ||
        !(IsLetterOrDigit(serial[0]) || IsLetterOrDigit(twentieth)))
        return false;
    // A zero byte ends the text, as it ends the buffer it is copied into.
    serial.resize(std::min(serial.find('\0'), serial.size()));
    // A serial that starts with a zero byte can pass the test above by its twentieth character,
    // yet is empty once cut.
    if (serial.empty())
        return false;
    serialBuffer = std::move(serial);
    return true;
}

std::string ReadMachineSerial(IMachineIdReaders& readers)
{
    std::string serial;
    int drive = 0;
    for (const std::string& text : readers.DiskSerialTexts()) {
        // An empty text is passed over here, but its drive is still counted below.
        if (!text.empty() && TakeSerial(serial, drive, WordsFromSerialText(text)))
            return serial;
        ++drive;
    }
    drive = 0;
    for (const IdentifyWords& words : readers.DiskIdentifyData()) {
        if (TakeSerial(serial, drive++, words))
            return serial;
    }
    return serial;
}

std::string ReadMachineSerial()
{
    LinuxMachineIdReaders readers;
    return ReadMachineSerial(readers);
}

std::string& AdapterText(std::string& out, IMachineIdReaders& readers)
{
    out.clear();
    static constexpr AdapterAddress placeholder = {'D', 'E', 'S', 'T', 0, 0};
    for (const AdapterAddress& a : readers.AdapterAddresses()) {
        if (a == placeholder)
            continue;
        // The loop runs on, so each later address overwrites the one before.
        out = win::Format("%02X%02X%02X%02X%02X%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    }
    return out;
}

std::string& AdapterText(std::string& out)
{
    LinuxMachineIdReaders readers;
    return AdapterText(out, readers);
}
