/* A library preloaded into a program under test that writes each dlopen of a library whose name holds
   QM_DLOPEN_MATCH into the file QM_DLOPEN_RECORD, a line each: the object that called dlopen, then the name
   asked for. The end-to-end tests read it to tell what the program itself loads from what a library it links
   (SDL, its sound libraries) loads for itself. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void* dlopen(const char* file, int mode) {
  static void* (*next)(const char*, int);
  if (!next) next = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
  const char* match = getenv("QM_DLOPEN_MATCH");
  const char* record = getenv("QM_DLOPEN_RECORD");
  if (file && match && record && strstr(file, match)) {
    Dl_info caller;
    const char* by = dladdr(__builtin_return_address(0), &caller) && caller.dli_fname ? caller.dli_fname : "?";
    FILE* out = fopen(record, "a");
    if (out) {
      fprintf(out, "%s %s\n", by, file);
      fclose(out);
    }
  }
  return next(file, mode);
}
