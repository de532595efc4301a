"""What the generator's case scripts share: a product line added to a copy
of the header, after its last (tests/tools/gen_capi_built_on_cases.py,
tests/tools/gen_capi_model_sentence_cases.py)."""
import re

import gen_capi


def last_product(header):
    """Where the product table's last value ends, whether a comma follows
    it (C allows one after an enum's last value, as after the others), and
    where its line ends, its comment included however many lines it takes:
    (value end, comma, end), the product read as the generator reads the
    table (the enum's last value)."""
    enums = {item[1]: item[3] for item in gen_capi.Header(header).items if item[0] == "enum"}
    at = re.search(rf"^    {enums['VeltoSimulatedProduct'][-1]} = \d+", header, re.M)
    rest = re.match(r"[ \t]*(,?)([ \t]*/\*.*?\*/)?", header[at.end():], re.S)
    return at.end(), bool(rest.group(1)), at.end() + rest.end()


def with_product(header, product_line):
    """The header with one more product line after its last (a comma after
    the last value where it has none)."""
    value, comma, end = last_product(header)
    return header[:value] + ("" if comma else ",") + header[value:end] + "\n    " + product_line + header[end:]
