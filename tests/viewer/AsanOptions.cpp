// The web engine library frees some of its own objects with a sized delete of another size,
// which AddressSanitizer reports in every test that opens a web view; the check stays on for
// every other test executable.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
