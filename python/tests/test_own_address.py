"""The tests' own loopback addresses (own_address.py): an octet claimed is
never granted again while its holder runs, so no two processes share one."""
import own_address


def test_a_claimed_octet_is_granted_once_and_every_later_pick_passes_it_over():
    mine = own_address.own_octet()
    assert mine not in (0, 119, 255)
    assert own_address.own_address(5, 7) == f"127.{mine}.5.7"
    assert own_address._claim_octet(mine) is None, f"the claim of {mine} was granted twice"
    others = [own_address._claim_octet(o) for o in (mine + 1, mine + 2) if o < 255 and o != 119]
    try:
        # A free octet is granted, then refused to the next claimant.
        for sock in others:
            if sock is not None:
                octet = int(sock.getsockname()[0].split(".")[1])
                assert own_address._claim_octet(octet) is None
    finally:
        for sock in others:
            if sock is not None:
                sock.close()
    assert own_address.own_octet() == mine  # picked once for the process
