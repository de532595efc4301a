// Sets the rule of evidence of the links made in one scope, and restores
// production's afterwards.  TakeRepliesAsTheyCome() is the rule of a test
// that holds a line's commands to an exact list where its scripted
// instrument answers two calls alike in quick succession: the link would
// ask the identity question between them, a command the list leaves out.
#pragma once

#include "Communication/Communication.h"

namespace velto::test {

inline LinkMachine::Rules TakeRepliesAsTheyCome() {
    LinkMachine::Rules rules;
    rules.askKnown = false;
    rules.resendReads = false;
    return rules;
}

class LinkRulesScope {
public:
    explicit LinkRulesScope(const LinkMachine::Rules& rules = TakeRepliesAsTheyCome()) {
        CCommunication::SetDefaultRules(rules);
    }
    ~LinkRulesScope() { CCommunication::ResetDefaultRules(); }
    LinkRulesScope(const LinkRulesScope&) = delete;
    LinkRulesScope& operator=(const LinkRulesScope&) = delete;
};

}  // namespace velto::test
