#pragma once
// What the welcome dialog asks of the program: the Download Transcript command of its button.

class IWelcomeDlgSite
{
public:
    virtual ~IWelcomeDlgSite() = default;

    virtual void DownloadTranscript() = 0;
};
