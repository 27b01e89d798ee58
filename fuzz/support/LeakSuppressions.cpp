// What the leak checker of a libFuzzer run leaves out: fontconfig's patterns, which it cannot follow.
//
// Fontconfig keeps a pattern's members behind an offset from the pattern rather than a pointer. The patterns the
// text stack's font caches hold for the whole run are alive, but the checker finds no pointer to their members and
// reports them (a few hundred bytes to some hundred KiB, depending on how many fonts the run has used) as lost. The
// test suite's sanitizer run leaves out the same (scripts/lsan.supp). Our own fontconfig calls (the font page's
// list of faces) destroy every pattern, object set and font set they make.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
