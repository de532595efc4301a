// Sets what the links of the process take for a copy of a reply (the
// window after a reply within which one alike it may be its copy) for one
// scope, 0 (none) by default, and restores the link's own afterwards.  For
// a test that holds a line's commands to an exact list where its scripted
// instrument answers two calls alike in quick succession: the link would
// ask the identity question between them, a command the list leaves out.
#pragma once

#include "Communication/Communication.h"

namespace velto::test {

class CopyWindowScope {
public:
    explicit CopyWindowScope(int ms = 0) { CCommunication::SetCopyWindowMs(ms); }
    ~CopyWindowScope() { CCommunication::SetCopyWindowMs(-1); }
    CopyWindowScope(const CopyWindowScope&) = delete;
    CopyWindowScope& operator=(const CopyWindowScope&) = delete;
};

}  // namespace velto::test
