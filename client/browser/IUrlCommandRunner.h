#pragma once
// The application's carrying out of a parsed place address (CRarozedApp::RunUrlCommand): move
// to the place or start the game the address names. flag 1: a directory window handed it over.

class CPlaceAddress;

class IUrlCommandRunner
{
public:
    virtual ~IUrlCommandRunner() = default;
    virtual void RunUrlCommand(CPlaceAddress& address, int flag) = 0;
};
