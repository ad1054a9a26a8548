#pragma once

namespace toolkit {

// The main thread is the thread of the Qt application object, or, before one
// exists, the first thread that asked. Any thread may ask.
bool isMainThread();

// Guards an entry point that only the main thread may call. Called from any
// other thread it writes one line naming `what` on standard error and aborts
// the process: such a call would race the main thread's unlocked data, and a
// crash at the call beats a corrupted heap later. Checked in every build.
void requireMainThread(const char* what);

}  // namespace toolkit
