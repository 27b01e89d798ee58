// QM_RUNTIME: the mark of a run-time call the other libraries of the same build make into libqmcalendar.so.
#pragma once

// The libraries are built with every name hidden; a function or member marked here stays in libqmcalendar.so's
// dynamic symbol table, where its version script binds it to the private node QMCALENDAR_PRIVATE (no program may
// use it; the packages tie the libraries of one build together by their exact version).
#define QM_RUNTIME __attribute__((visibility("default")))
