#pragma once
// Operations of the application object that later client-core work builds and the session
// calls: the favourites menu. Until they are built, tests use a recording stand-in.

class IAppServices
{
public:
    virtual ~IAppServices() = default;

    // CRarozedApp::LoadFavourites: false when the favourites could not be loaded.
    virtual bool LoadFavourites() = 0;
    virtual void ResetFavouritesMenu() = 0;
};
