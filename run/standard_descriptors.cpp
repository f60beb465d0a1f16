#include "run/standard_descriptors.h"

#include <fcntl.h>
#include <signal.h>

#include <cerrno>

namespace vasko {

namespace {

bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

}  // namespace

std::string prepare_standard_descriptors() {
  bool closed[3] = {};
  // In increasing order, so that open() returns the lowest free number: the
  // one just found closed.
  for (int fd = 0; fd < 3; ++fd) {
    closed[fd] = is_closed(fd);
    if (closed[fd] && ::open("/dev/null", O_RDWR) != fd) return "vasko: cannot open /dev/null";
  }
  ::signal(SIGPIPE, SIG_IGN);
  if (closed[0]) return "vasko: standard input is closed";
  if (closed[1]) return "vasko: standard output is closed";
  return "";
}

}  // namespace vasko
