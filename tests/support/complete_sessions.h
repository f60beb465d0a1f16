// Complete console sessions of the built generators, shared by the tests
// that cut, pad or garble them.
#pragma once

#include <ostream>
#include <vector>

#include "tests/support/session.h"

namespace vasko::testing {

struct CompleteSession {
  const char* name;
  Session session;
};

/// Each session answers every question of one dialogue against the numbered
/// catalog and ends with status 0. Refused answers ("maybe", "x", "16",
/// NXGRID 1, the reserved name "pi") are part of the dialogue too: they are
/// logged like accepted ones.
const std::vector<CompleteSession>& complete_sessions();

/// Test listings show the session's name, not its bytes.
inline void PrintTo(const CompleteSession& s, std::ostream* os) { *os << s.name; }

}  // namespace vasko::testing
