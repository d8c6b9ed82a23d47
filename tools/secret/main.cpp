// zxsecret set NAME: stores its standard input (less one trailing line end) as the secret NAME in
// the secret store of the suite's home folder (ZX_HOME, else the user's), for scripts that seed a
// home. The value never travels on a command line, where every local user sees it.
//
// Exit codes: 0 stored, 1 the store cannot be used, 2 a wrong command line.

#include "platform/profile/Profile.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "set") != 0 || argv[2][0] == '\0') {
        std::fputs("usage: zxsecret set NAME  (the value on standard input)\n", stderr);
        return 2;
    }
    std::string value((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (!value.empty() && value.back() == '\n')
        value.pop_back();
    if (!win::secrets::Set(argv[2], value)) {
        std::fprintf(stderr, "zxsecret: the secret store cannot be used\n");
        return 1;
    }
    return 0;
}
