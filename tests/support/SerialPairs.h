// The COM port numbers of the serial tests.  Each number n is a null-modem
// pair: the host side opens COM<n>, the instrument's side (the fake
// instrument, a test's own peer) COM<n+100>.  On Linux a fake instrument
// makes a pseudo-terminal of its own for any number; on Windows every pair
// must exist before the tests start, and tools/test_windows.sh makes the
// pairs of the ranges below under wine (two ptys joined by socat).  The
// script reads the lines `inline constexpr SerialPairs k<Name>{<first>,
// <last>};` of this file: keep that form.  The host side of a range whose
// name holds "Plain" keeps a pseudo-terminal's own settings (echo, XON/XOFF,
// CR translation), as a pty mapped straight to a COM port gives them to a
// Windows program; the other pairs are set raw on both sides.  Numbers
// outside every range have no port (COM39 and COM62 are tested as missing
// ports).  Two tests that may run at once never share a number: under wine
// the second program's bytes cross the first one's pair.  No host number is
// another pair's instrument side (n+100): under wine the two pairs would
// make one COM port, and one of them would lose its peer.
#pragma once

#include <initializer_list>

namespace velto::test {

// The pairs first..last, handed out one a test.
struct SerialPairs {
    int first;
    int last;
    // The i-th number of the range (from 1); 0, no port, past its end: a
    // test that needs more pairs widens the range.
    constexpr int At(int i) const { return i >= 1 && i <= last - first + 1 ? first + i - 1 : 0; }
};

// A test takes pairs of its own: CTest runs the tests in parallel, and on
// Windows a pair is one for every program.
inline constexpr SerialPairs kLinkSerialPairs{41, 60};      // Transports/LinkTest
inline constexpr SerialPairs kLinkCutSerialPairs{78, 78};   // Transports/LinkTest.AReplyCutShort...
inline constexpr SerialPairs kLinkOpenSerialPairs{61, 61};  // LinkOpen.PortNamePrefixSelectsTransport
inline constexpr SerialPairs kLinkInterruptSerialPairs{65, 66};  // Transports/LinkInterruptThreads
inline constexpr SerialPairs kWin32SerialPairs{69, 72};     // Win32SerialPair
inline constexpr SerialPairs kWin32PlainSerialPairs{73, 75};  // Win32SerialPair, a pty at its own settings
inline constexpr SerialPairs kSilentPlainSerialPairs{76, 76};  // SilentInstrumentThreads
inline constexpr SerialPairs kWin32LockSerialPairs{77, 77};  // Win32SerialLock
inline constexpr SerialPairs kDeviceNameSerialPairs{5, 5};  // Win32DeviceName: COM1-COM9 are device names
inline constexpr SerialPairs kHalvoSerialPairs{81, 88};     // OnlineHalvo
inline constexpr SerialPairs kRegistrySerialPairs{64, 64};  // ConnectsOfOneNameThread
inline constexpr SerialPairs kLineIdentitySerialPairs{89, 91};  // OneLineOneConnection
inline constexpr SerialPairs kSearchStormSerialPairs{67, 67};  // Lines/SearchBesideCallsThread
inline constexpr SerialPairs kClosingBoundSerialPairs{68, 68};  // ClosingBound
inline constexpr SerialPairs kLateReplySerialPairs{92, 97};  // LateReplyTable
inline constexpr SerialPairs kReplyFaultSerialPairs{10, 38};  // Faults/ReplyFaultTable, ReplyFaultTable

// The numbers the tests name as missing ports stay outside every range:
// under wine a number in a range is a port that opens.
inline constexpr int kMissingSerialPorts[] = {39, 62};
constexpr bool InAnyRange(int n) {
    for (const SerialPairs& p : {kLinkSerialPairs, kLinkCutSerialPairs, kLinkOpenSerialPairs, kLinkInterruptSerialPairs, kWin32SerialPairs,
                                 kWin32PlainSerialPairs, kSilentPlainSerialPairs, kWin32LockSerialPairs,
                                 kDeviceNameSerialPairs, kHalvoSerialPairs,
                                 kRegistrySerialPairs, kLineIdentitySerialPairs, kSearchStormSerialPairs, kClosingBoundSerialPairs,
                                 kLateReplySerialPairs, kReplyFaultSerialPairs})
        if (n >= p.first && n <= p.last) return true;
    return false;
}
static_assert(!InAnyRange(kMissingSerialPorts[0]) && !InAnyRange(kMissingSerialPorts[1]),
              "a missing port of the tests lies in a range of pairs");
constexpr bool AnInstrumentSideIsAHostNumber() {
    for (int n = 1; n <= 255; ++n)
        if (InAnyRange(n) && InAnyRange(n + 100)) return true;
    return false;
}
static_assert(!AnInstrumentSideIsAHostNumber(), "a pair's instrument side COM<n+100> is another pair's host number");

}  // namespace velto::test
