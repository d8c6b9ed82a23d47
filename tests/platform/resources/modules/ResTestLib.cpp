// A library with resources (ResTestLib.zxr) and one function, for the loader tests.

extern "C" __attribute__((visibility("default"))) int ResTestLibAnswer()
{
    return 42;
}
