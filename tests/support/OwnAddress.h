// Loopback addresses of this process's own, for tests whose listeners take
// a fixed port on a loopback address (the instruments' port, which a port
// name "IP<address>" always reaches, or a discovery port).
//
//   FakeInstrument fake(FakeInstrument::Tcp(OwnAddress(4, host)));  // 127.<own>.4.<host>
//
// Every address 127.<own>.<net>.<host> belongs to this process while it
// runs: another run of the tests beside this one, or another test of the
// same run, never listens there, so a listener there is never refused for
// a port another process holds, and nothing listens at one the process
// does not listen at itself.  <own> is picked once per process: the search
// starts at an octet drawn from the process id and a random seed and takes
// the first whose claim the system grants, a listener at 127.<own>.255.254
// and the instruments' port held until the process ends; a claim refused
// (another process holds that octet) moves on to the next.  Octets 0 and
// 119 are never picked: tests of other checkouts listen at fixed addresses
// there.  The Python tests claim their octet the same way
// (python/tests/own_address.py).
#pragma once

#include <string>

namespace velto::test {

namespace own_address {

// Whether this process now holds the claim of `octet` (a listener that
// stays open until the process ends).
bool Claim(int octet);

// Whether an octet may be picked at all (0, 119 and 255 never are).
bool Pickable(int octet);

// The first octet from a drawn start whose claim the system grants.
int Pick();

}  // namespace own_address

// The second octet of this process's own loopback addresses.
int OwnOctet();

// "127.<own>.<net>.<host>": one of this process's own loopback addresses.
std::string OwnAddress(int net, int host);

}  // namespace velto::test
