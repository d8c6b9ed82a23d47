/*
 * Holds the open question's text and labels, which Open replaces together and Clear empties
 * together.
 */
#include "client/community/events/EventQuestion.h"

void EventQuestion::Clear()
{
    m_text.clear();
    m_labels.clear();
}

void EventQuestion::Open(const std::string& text, std::vector<std::string> labels)
{
    m_text = text;
    m_labels = std::move(labels);
}

std::string EventQuestion::LabelOf(int option) const
{
    // Options count from 1: option 1 is m_labels[0].
    if (option < 1 || option > Count())
        return std::string();
    return m_labels[size_t(option - 1)];
}
