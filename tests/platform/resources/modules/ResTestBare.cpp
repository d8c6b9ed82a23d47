// A library without resources: it can still be loaded for its functions.

extern "C" __attribute__((visibility("default"))) int ResTestBareAnswer()
{
    return 7;
}
