#pragma once

namespace velmira::bench {

// The main of a benchmark program: a Qt application (with widgets when
// asked, on the offscreen platform unless another is set), then every
// registered benchmark. Errors of the data set-up are printed, not thrown.
int RunBenchmarks(int argc, char** argv, bool widgets = false);

}  // namespace velmira::bench
