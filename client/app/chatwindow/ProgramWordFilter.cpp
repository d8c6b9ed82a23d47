#include "client/app/chatwindow/ProgramWordFilter.h"

#include "client/core/app/CRarozedApp.h"
#include "client/core/commands/StringTokenizer.h"
#include "client/core/place/CPlace.h"

bool ProgramWordFilter::IsFilterOn() const
{
    const CPlace* place = m_app.GetPlace();
    return place && place->IsFilterOn();
}

void ProgramWordFilter::ApplyWordFilter(std::string& text) const
{
    m_app.GetWordList().MaskAll(text);
}

std::string ProgramWordFilter::FilterWords(const std::string& text) const
{
    std::string shown = text;
    if (IsFilterOn())
        ApplyWordFilter(shown);
    return shown;
}
