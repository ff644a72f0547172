// Linked into the test programs that open the embedded database engine
// (add_esocial_test ... SEM_VAZAMENTOS_NA_SAIDA): their sanitizer build runs
// without the leak check at exit, where LeakSanitizer's tracer stops on its own
// (a segmentation fault while it walks the main thread's thread-local blocks,
// after the engine has been shut down) although every test has passed. Memory
// errors and undefined behaviour are still checked.
#ifdef ESOCIAL_SANITIZE
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif
