// The framework sample's entry: the one application object and the framework's main.

#include "testing/sample/SampleApp.h"

CSampleApp theApp;

int main(int argc, char** argv)
{
    return win::AfxWinMain(argc, argv);
}
