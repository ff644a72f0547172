// A stand-in signing library that answers success and leaves the file as it was.
extern "C" __attribute__((visibility("default"))) int SignFileWithSHA256Ansi(const char*, const char*, const char*,
                                                                           const char*)
{
    return 0;
}
