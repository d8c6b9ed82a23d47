#pragma once
// A gesture named in a chat line, as the balloon plays it: the gesture palette finds its file,
// which loads from the settings' gesture folder with its animation and sound. Null when no file
// has that name or the file does not load.

#include <memory>
#include <string>

class CGesture;
class CRarozedApp;

std::unique_ptr<CGesture> LoadNamedGesture(CRarozedApp& app, const std::string& name);
