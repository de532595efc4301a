"""The package's modules stand in no import loop, as their sources say: the
imports of the package's own modules, at any level of a source (a
function's, one for type checkers alone), form no cycle, so each module
can be read, and loaded, after those it needs."""
import ast
import pathlib

PACKAGE = pathlib.Path(__file__).resolve().parents[2] / "python" / "veltosdk"


def imports(source, modules):
    """The package's modules (of ``modules``) that a module's source
    imports: relatively (``from . import x``, ``from .x import y``) or by the
    package's name (``import veltosdk.x``, ``from veltosdk import x``); a
    name that is no module of the package is the package's own
    (``__init__``)."""
    found = set()
    for node in ast.walk(ast.parse(source)):
        if isinstance(node, ast.Import):
            found |= {a.name.split(".")[1] for a in node.names if a.name.startswith("veltosdk.")}
            found |= {"__init__" for a in node.names if a.name == "veltosdk"}
        elif isinstance(node, ast.ImportFrom) and (node.level == 1 or (node.module or "").split(".")[0] == "veltosdk"):
            module = (node.module or "").split(".")
            inner = module[1:] if module[0] == "veltosdk" else module
            if inner and inner[0]:
                found.add(inner[0])
            else:
                found |= {a.name if a.name in modules else "__init__" for a in node.names}
    return {m for m in found if m in modules}


def cycle(graph):
    """A cycle of the graph (module: the modules it imports), as the list of
    its modules in import order, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for start in sorted(graph):
        if start not in state:
            found = visit(start, [start])
            if found:
                return found
    return None


def test_the_check_reads_every_form_of_import_and_finds_a_loop():
    modules = {"__init__", "a", "b", "c", "d"}
    source = ("from . import a\nfrom .b import name\nimport veltosdk.c\nfrom veltosdk import d\nimport os\n"
              "from typing import TYPE_CHECKING\nif TYPE_CHECKING:\n    from .e import E\n"
              "def f():\n    from . import version\n")
    assert imports(source, modules | {"e"}) == {"a", "b", "c", "d", "e", "__init__"}
    assert cycle({"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"a"}}) == ["a", "b", "c", "a"]
    assert cycle({"a": {"b", "c"}, "b": {"c"}, "c": set()}) is None


def test_the_package_s_modules_stand_in_no_import_loop():
    sources = {path.stem: path.read_text(encoding="utf-8") for path in PACKAGE.glob("*.py")}
    graph = {name: imports(source, set(sources)) - {name} for name, source in sources.items()}
    # (The hold machinery is below the Instrument: it imports none of the
    # modules that build on it.)
    assert not graph["_holds"] & {"instrument", "settings", "targets", "finder", "simulator", "__init__"}
    assert cycle(graph) is None, " -> ".join(cycle(graph))
