#pragma once

#include <functional>

namespace velmira {

// Runs work on a thread of its own and returns when it is done. Meanwhile
// this thread's event loop keeps running without user input, so windows
// repaint and events posted by the work (ArchiveEvents::PostedTo) arrive.
// Whatever work throws is thrown again here. work must not touch objects
// of this thread (a Dm's connection included).
void RunInBackground(const std::function<void()>& work);

}  // namespace velmira
