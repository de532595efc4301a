// An application's line in the library's log, through the installed logging
// header: the directory and the threshold set at run time, the level test,
// one line written.  log_app DIRECTORY; exits 0 when the level tests hold.
#include <cstdio>

#include "VeltoSDKLog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: log_app DIRECTORY\n");
        return 2;
    }
    LogPathChange(argv[1]);
    LogLevelChange(2);
    if (LogCheckLevel(1) || !LogCheckLevel(2)) {
        std::fprintf(stderr, "the threshold set is not the one tested\n");
        return 1;
    }
    LogPrint("APP", 2, __FILE__, __LINE__, "main", "written through %s", "VeltoSDKLog.h");
    return 0;
}
