"""Which simulated model offers a function, decided by the generated tables
alone: veltosdk.tables.OFFERED (the offered table, with the families built on
another's model in it) and SIMULATED_PRODUCTS (a product served as another is
named as that one), so that a new family or version needs no list here."""
from veltosdk import tables

SERVED_AS = {product: served for product, _, served in tables.SIMULATED_PRODUCTS if served}


def offers(function, model):
    """Whether a model ("Halvo_4", "Brask") offers a function ("SetFinderEnable",
    without "VeltoSDK_"): every model offers a function the table has no row of."""
    if function not in tables.OFFERED:
        return True
    product, _, version = model.partition("_")
    product = SERVED_AS.get(product, product)
    v = int(version) if version else 0
    return any(p == product and (v == 0 or (a <= v and (b == 0 or v <= b))) for p, a, b in tables.OFFERED[function])
