/*
 * Passes the events of a page view on to the page frame that owns this receiver. Most go through
 * unchanged; status texts are masked first, and the end of a download also writes a closing status
 * text. The receiver keeps no state of its own beyond the frame reference.
 */
#include "client/browser/spy/CSpyBrowserEvents.h"

#include "client/browser/spy/CSpyWnd.h"
#include "client/browser/view/MaskedStatusText.h"

void CSpyBrowserEvents::OnPageChanged(std::string address, std::string title)
{
    m_frame.OnPageChanged(address, title);
}

void CSpyBrowserEvents::OnPageNotLoaded(std::string address)
{
    m_frame.OnPageNotLoaded(address);
}

void CSpyBrowserEvents::OnDownloadBegin()
{
    m_frame.OnDownloadBegin();
}

void CSpyBrowserEvents::OnDownloadComplete(int busy)
{
    m_frame.ShowStatusText("Done.");
    m_frame.OnDownloadEnd(busy);
}

void CSpyBrowserEvents::OnStatusText(std::string text)
{
    m_frame.ShowStatusText(MaskedStatusText(text));
}

void CSpyBrowserEvents::OnProgress(int percent)
{
    m_frame.SetProgress(percent);
}

void CSpyBrowserEvents::OnTitle(std::string address, std::string title, int complete)
{
    m_frame.OnPageTitle(address, title, complete != 0);
}

void CSpyBrowserEvents::OnLocation(std::string address, int typed)
{
    m_frame.SetLocation(address, typed);
}
