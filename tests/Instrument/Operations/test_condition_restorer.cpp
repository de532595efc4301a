// The restorer an operation puts its changed conditions back with: every
// recorded condition is written back in order on every way out, past a
// write that fails, a failed write once more; the operation's own first
// error stands, a put-back failure only where there is none (or where the
// link failed); the settle step runs before the writes, once it failed no
// more, and the guards see the put-back while it writes.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/ConditionRestorer.h"

namespace velto::test {
namespace condition_restorer {
namespace {

// The code a call throws, 0 for none, 1 for an exception without one.
template <class Call>
int CodeOf(Call&& call) {
    try {
        call();
        return 0;
    } catch (const VeltoException& e) {
        return e.GetCode();
    } catch (...) {
        return 1;
    }
}

// A write-back that logs its name and fails its first `failures` tries with
// `code`.
struct Condition {
    std::string name;
    int failures = 0;
    int code = VELTO_ERROR_ER2_BIT00;
};

class Restorer : public ::testing::Test {
protected:
    ConditionRestorer::Action WriteBack(Condition& c) {
        return [this, &c] {
            written_.push_back(c.name + (state_.Active() ? "" : " (no put-back)"));
            if (c.failures > 0) {
                --c.failures;
                throw VeltoException(c.code);
            }
        };
    }
    PutBackState state_;
    std::vector<std::string> written_;
};

TEST_F(Restorer, EveryWayOutWritesEachConditionBackInOrderPastAFailure) {
    struct Case {
        const char* what;
        int bodyCode;       // 0: the body succeeds
        int failures[3];    // of the three write-backs
        int failCode;
        int expected;       // the call's code
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"success", 0, {0, 0, 0}, 0, 0, {"a", "b", "c"}},
        {"own error", VELTO_ERROR_LAMP_INTENSITY, {0, 0, 0}, 0, VELTO_ERROR_LAMP_INTENSITY, {"a", "b", "c"}},
        {"a refused write, tried again", 0, {1, 0, 0}, VELTO_ERROR_MECHANISM_BUSY, 0, {"a", "b", "c", "a"}},
        {"a write that stays refused: the others still go", 0, {2, 0, 0}, VELTO_ERROR_ER2_BIT00,
         VELTO_ERROR_ER2_BIT00, {"a", "b", "c", "a"}},
        {"own error over a refused write", VELTO_ERROR_MECHANISM_BUSY, {0, 2, 0}, VELTO_ERROR_ER2_BIT00,
         VELTO_ERROR_MECHANISM_BUSY, {"a", "b", "c", "b"}},
        {"the link gone replaces another error", VELTO_ERROR_LAMP_INTENSITY, {0, 2, 2}, VELTO_ERROR_TIMEOUT,
         VELTO_ERROR_TIMEOUT, {"a", "b", "c", "b", "c"}},
        {"the link gone, own error a time-out too", VELTO_ERROR_PORT_IO, {2, 2, 2}, VELTO_ERROR_TIMEOUT,
         VELTO_ERROR_PORT_IO, {"a", "b", "c", "a", "b", "c"}},
        {"first of two failures", 0, {2, 0, 2}, VELTO_ERROR_ER1_BIT00, VELTO_ERROR_ER1_BIT00,
         {"a", "b", "c", "a", "c"}},
        {"a motor that did not arrive: not written twice", 0, {1, 0, 0}, VELTO_ERROR_MOTOR_TIMEOUT,
         VELTO_ERROR_MOTOR_TIMEOUT, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        written_.clear();
        Condition a{"a", c.failures[0], c.failCode}, b{"b", c.failures[1], c.failCode},
            cc{"c", c.failures[2], c.failCode};
        int out = -1;
        ConditionRestorer restore(state_);
        const int code = CodeOf([&] {
            out = restore.Run([&] {
                restore.Record("a", WriteBack(a));
                restore.Record("b", WriteBack(b));
                restore.Record("c", WriteBack(cc));
                if (c.bodyCode != 0) throw VeltoException(c.bodyCode);
                return 7;
            });
        });
        EXPECT_EQ(code, c.expected);
        EXPECT_EQ(written_, c.written);
        EXPECT_EQ(out, c.expected == 0 ? 7 : -1) << "the result only after a clean put-back";
        EXPECT_FALSE(state_.Active());
    }
}

TEST_F(Restorer, OnlyWhatWasRecordedBeforeTheFailureIsWrittenBack) {
    Condition a{"a"}, b{"b"};
    ConditionRestorer restore(state_);
    const bool fail = true;
    EXPECT_EQ(CodeOf([&] {
                  restore.Run([&] {
                      restore.Record("a", WriteBack(a));
                      if (fail) throw VeltoException(VELTO_ERROR_TIMEOUT);
                      restore.Record("b", WriteBack(b));
                  });
              }),
              VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(written_, std::vector<std::string>{"a"});
    EXPECT_TRUE(restore.PutBack()) << "nothing left to write";
    EXPECT_EQ(written_.size(), 1u);
}

TEST_F(Restorer, TheSettleStepRunsBeforeEachWriteUntilItFails) {
    std::vector<std::string> steps;
    int settles = 0;
    ConditionRestorer restore(state_, [&] {
        steps.push_back("settle");
        if (++settles == 2) throw VeltoException(VELTO_ERROR_MOTOR_TIMEOUT);
    });
    for (const char* name : {"a", "b", "c"})
        restore.Record(name, [&steps, name] { steps.push_back(name); });
    EXPECT_EQ(CodeOf([&] { restore.Run([] {}); }), 0) << "a motor that does not stop is gone past";
    EXPECT_EQ(steps, (std::vector<std::string>{"settle", "a", "settle", "b", "c"}));
}

// A change meant to stay once it succeeded: kept on success, put back on
// a failure, the failure's own error standing over a refused write-back.
TEST_F(Restorer, AKeptChangeIsPutBackOnlyAfterAFailure) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failure" : "success");
        written_.clear();
        Condition a{"a", 2, VELTO_ERROR_CONDITION_CONFLICT};
        ConditionRestorer restore(state_);
        const int code = CodeOf([&] {
            restore.Run([&] {
                restore.Record("a", WriteBack(a));
                if (fail) throw VeltoException(VELTO_ERROR_MOTOR_TIMEOUT);
                restore.Keep();
            });
        });
        EXPECT_EQ(code, fail ? VELTO_ERROR_MOTOR_TIMEOUT : 0);
        EXPECT_EQ(written_, fail ? (std::vector<std::string>{"a", "a"}) : std::vector<std::string>{});
    }
}

// An exception of another kind (no memory) puts back too, and so does the
// restorer's end when the operation never ran Run.
TEST_F(Restorer, AnyOtherWayOutPutsBack) {
    Condition a{"a"}, b{"b"};
    {
        ConditionRestorer restore(state_);
        EXPECT_EQ(CodeOf([&] {
                      restore.Run([&] {
                          restore.Record("a", WriteBack(a));
                          throw std::bad_alloc();
                      });
                  }),
                  1);
        EXPECT_EQ(written_, std::vector<std::string>{"a"});
        ConditionRestorer left(state_);
        left.Record("b", WriteBack(b));
    }
    EXPECT_EQ(written_, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace condition_restorer
}  // namespace velto::test
