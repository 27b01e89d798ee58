// Golden images: compares a picture with its stored PNG under tests/golden/, with a small tolerance.
#pragma once
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace qm::test {

// How far a picture may stray from its golden image: a pixel differs when one of its channels is further than
// `channel` from the golden's, and the picture matches while at most `fraction` of its pixels differ.
struct GoldenTolerance {
  int channel = 24;
  double fraction = 0.002;
};

// Compares `actual` with tests/golden/<relativePath> (a PNG). On a mismatch the result names the first differing
// pixel and the actual picture is written to <build folder>/golden-actual/<relativePath>. With the environment
// variable QM_UPDATE_GOLDENS=1 the golden image is replaced by `actual` instead, and the comparison passes.
::testing::AssertionResult MatchesGolden(cairo_surface_t* actual, const std::string& relativePath,
                                         GoldenTolerance tolerance = {});

}  // namespace qm::test
