#pragma once
// The settings' picture file of face (mood) 1 to 4: "PictureNormal", "PictureHappy",
// "PictureAngry" and "PictureSad". Null for any other face.

#include <string>

class CAppSettings;

std::string* FacePictureSetting(CAppSettings& settings, int face);
