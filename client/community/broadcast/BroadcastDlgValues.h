#pragma once
// The broadcast dialog's values: a later opening while the program runs starts from those of
// the last preview or send, so the program keeps one of these for the whole run.

#include <string>

struct BroadcastDlgValues
{
    std::string file;
    std::string graphicUrl;
    std::string text;
    std::string messageUrl;
    int sendUponConnection = 0;
    int blink = 1;
    int permanent = 0;
    int nonRectangular = 0;
    int blinkTime = 2;
    int displayTime = 25;
    int content = 0;
    int monitor = 1;
    int whatsHot = 1;
};
