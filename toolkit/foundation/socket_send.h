#pragma once

#include <QByteArray>

namespace toolkit {

// Writes `bytes` in full to the stream socket `socket`, however many calls it
// takes. False when the other end no longer reads (it closed, or its process
// ended): the write fails instead of raising SIGPIPE. Blocks until all is
// written. Any thread.
bool sendAll(int socket, const QByteArray& bytes);

}  // namespace toolkit
