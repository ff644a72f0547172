// The sanitizer build of the export tests runs without the leak check at exit:
// there LeakSanitizer's tracer stops on its own (a segmentation fault while it
// walks the main thread's thread-local blocks, after the embedded engine has
// been shut down), although every test has passed. Memory errors and undefined
// behaviour are still checked.
#ifdef ESOCIAL_SANITIZE
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif
