/*
 * Gives a pointer to the string inside the settings object, so callers can read or change the
 * setting through it; it is valid only as long as that object lives.
 */
#include "client/app/avatarsites/FacePictureSetting.h"

#include "client/core/settings/CAppSettings.h"

std::string* FacePictureSetting(CAppSettings& settings, int face)
{
    switch (face) {
    case 1:
        return &settings.PictureNormal;
    case 2:
        return &settings.PictureHappy;
    case 3:
        return &settings.PictureAngry;
    case 4:
        return &settings.PictureSad;
    default:
        return nullptr;
    }
}
