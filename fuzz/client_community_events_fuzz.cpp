// The auditorium's readers on any bytes: a vote, an event question and an ITEM read from the
// same text. None reads past it (the sanitizer watches the fuzzer's exact buffer); a vote has 1 to
// 10 options with labels and notes of at most 51 bytes, an event question at most 6 labels, and
// no field is longer than the text.
#include "client/community/events/EventQuestionText.h"
#include "client/community/events/InteractionItemText.h"
#include "client/community/events/VoteText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto vote = ReadVoteText(text)) {
        const size_t count = vote->labels.size();
        if (count < 1 || count > size_t(VoteText::kMaxOptions) || vote->notes.size() != count)
            __builtin_trap();
        if (vote->maxSelect < 1 || size_t(vote->maxSelect) > count || vote->question.size() > size)
            __builtin_trap();
        for (size_t k = 0; k < count; ++k)
            if (vote->labels[k].size() > VoteText::kMaxLabelBytes || vote->notes[k].size() > VoteText::kMaxLabelBytes)
                __builtin_trap();
    }
    if (const auto question = ReadEventQuestionText(text)) {
        if (question->labels.size() > size_t(EventQuestionText::kMaxOptions) || question->welcome.size() > size)
            __builtin_trap();
        if (question->unknownEvent && !question->labels.empty())
            __builtin_trap();
    }
    if (const auto item = ReadInteractionItemText(text)) {
        if (item->kindLabel.size() + item->ref.size() + item->senderName.size() + item->text.size() + 8 > size)
            __builtin_trap();
    }
    return 0;
}
