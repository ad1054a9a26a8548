#include "toolkit/foundation/socket_send.h"

#include <sys/socket.h>

#include <cerrno>

namespace toolkit {

bool sendAll(int socket, const QByteArray& bytes) {
  if (socket < 0) return false;
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(socket, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += n;
  }
  return true;
}

}  // namespace toolkit
