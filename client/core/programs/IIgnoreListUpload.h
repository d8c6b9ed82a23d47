#pragma once
// The ignore-list upload: one worker at a time fetches an address and discards the answer (the
// platform's HTTP(S) downloader does the work). Tests use a recording stand-in.

#include <string>

class IIgnoreListUpload
{
public:
    virtual ~IIgnoreListUpload() = default;
    // The worker of the last upload is still running.
    virtual bool Running() = 0;
    // Starts a worker that fetches the address; the answer is not kept.
    virtual void Start(const std::string& address) = 0;
};
