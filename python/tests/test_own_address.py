"""The tests' own loopback addresses (own_address.py): an octet claimed is
never granted again while its holder runs, so no two processes share one."""
import own_address


def test_the_claimed_octet_is_refused_to_every_later_claim():
    mine = own_address.own_octet()
    assert mine not in (0, 119, 255)
    assert own_address.own_address(5, 7) == f"127.{mine}.5.7"
    # As another process beside this one would try it.
    assert own_address._claim_octet(mine) is None, f"the claim of {mine} was granted twice"
    assert own_address.own_octet() == mine  # picked once for the process
