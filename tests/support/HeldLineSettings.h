// The settings a program holding a serial line may give it (9600 baud, two
// stop bits, a read timer of 0.7 s), for the tests in which another open of
// the line is refused: the holder's line must keep them.  POSIX.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace velto::test {

// Gives the line open at `fd` the holder's settings.
inline void GiveHoldersSettings(int fd) {
    termios held{};
    ASSERT_EQ(::tcgetattr(fd, &held), 0) << std::strerror(errno);
    ::cfsetispeed(&held, B9600);
    ::cfsetospeed(&held, B9600);
    held.c_cflag |= CSTOPB;
    held.c_cc[VTIME] = 7;
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &held), 0) << std::strerror(errno);
}

// The line open at `fd` still has them; `who` names what may have changed
// them ("the refused open").
inline void ExpectHoldersSettings(int fd, const std::string& who) {
    termios now{};
    ASSERT_EQ(::tcgetattr(fd, &now), 0) << std::strerror(errno);
    EXPECT_EQ(::cfgetospeed(&now), static_cast<speed_t>(B9600)) << who << " set the line's speed";
    EXPECT_NE(now.c_cflag & CSTOPB, 0u) << who << " set the line's stop bits";
    EXPECT_EQ(now.c_cc[VTIME], 7) << who << " set the line's read timer";
}

}  // namespace velto::test
