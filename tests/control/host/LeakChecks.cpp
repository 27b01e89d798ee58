// Leak checks of the host test: fontconfig's caches stay until the program releases them, and this one does not.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
