#pragma once
// The open event question, one for the program: the text as received and its options' labels.
// No options means no open question; the browser frame shows Participate while there are some.

#include <string>
#include <vector>

class EventQuestion
{
public:
    void Clear();
    void Open(const std::string& text, std::vector<std::string> labels);

    const std::string& Text() const { return m_text; }
    int Count() const { return static_cast<int>(m_labels.size()); }
    bool HasEntries() const { return !m_labels.empty(); }
    const std::vector<std::string>& Labels() const { return m_labels; }
    // The label of option 1..Count(); empty for any other number, so a service's reply that
    // names no open option shows nothing.
    std::string LabelOf(int option) const;

private:
    std::string m_text;
    std::vector<std::string> m_labels;
};
