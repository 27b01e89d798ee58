/// \file
/// QM_EXPORT, the mark of a class or function the libraries show to programs.
#pragma once

/// Marks a class or function of the published interface: the libraries are built with every other name hidden
/// (-fvisibility=hidden), so that only what carries this mark is in their dynamic symbol tables.
#define QM_EXPORT __attribute__((visibility("default")))
