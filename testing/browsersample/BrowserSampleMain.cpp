// The browser sample's entry: the one application object and the framework's main.

#include "testing/browsersample/BrowserSampleApp.h"

CBrowserSampleApp theApp;

int main(int argc, char** argv)
{
    return win::AfxWinMain(argc, argv);
}
