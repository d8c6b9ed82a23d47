/*
 * Masks the words of the application's word list in a text; FilterWords does so on a copy, and
 * only while the place's filter is on.
 */
#include "client/app/ProgramWordFilter.h"

#include "client/core/CPlace.h"
#include "client/core/CRarozedApp.h"
#include "client/core/StringTokenizer.h"

bool ProgramWordFilter::IsFilterOn() const
{
    const CPlace* place = m_app.GetPlace();
    // Without a place the filter counts as off, so FilterWords hands the text back unchanged.
    return place && place->IsFilterOn();
}

void ProgramWordFilter::ApplyWordFilter(std::string& text) const
{
    // Masks the caller's string in place and does not ask IsFilterOn; a caller that wants the
    // place's switch respected goes through FilterWords.
    m_app.GetWordList().MaskAll(text);
}

std::string ProgramWordFilter::FilterWords(const std::string& text) const
{
    std::string shown = text;
    if (IsFilterOn())
        ApplyWordFilter(shown);
    return shown;
}
