"""The README and the pages of docs/ stay true: every relative link reaches a
file and a heading, every script and velto subcommand they name is there
and answers --help, and the front page's examples and velto commands run
as they stand."""
import os
import re
import shlex
import subprocess
import sys

import pytest

from conftest import ROOT
from veltosdk import tables

README = ROOT / "README.md"
PAGES = [README, *sorted((ROOT / "docs").glob("*.md"))]
TOOL = ROOT / "build" / "velto"
LIBRARY = ROOT / "build" / "libVeltoSDK.so.2"
# The velto options before the subcommand that take a value.
TOOL_VALUE_OPTIONS = {"--state", "--output-mode"}


def rel(page):
    return str(page.relative_to(ROOT))


def outside_fences(text):
    """The text with its fenced code blocks blanked (line numbers kept)."""
    out, fence = [], False
    for line in text.split("\n"):
        if line.startswith("```"):
            fence = not fence
            out.append("")
        else:
            out.append("" if fence else line)
    return "\n".join(out)


def anchors(page):
    """The anchors of a page's headings, as GitHub makes them: lower case,
    punctuation dropped, spaces as hyphens, a repeated one numbered."""
    seen, result = {}, set()
    for heading in re.findall(r"^#{1,6} +(.+?) *#*$", outside_fences(page.read_text()), re.M):
        slug = re.sub(r"[^\w\- ]", "", heading.replace("`", "").lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        result.add(slug if n == 0 else f"{slug}-{n}")
    return result


def links(page):
    """The relative links of a page (not those in code), as (target, anchor)."""
    text = re.sub(r"`[^`]*`", "", outside_fences(page.read_text()))
    for target in re.findall(r"\]\(([^)\s]+)\)", text):
        if re.match(r"[a-z]+:", target):
            continue
        path, _, anchor = target.partition("#")
        yield path, anchor


def commands(page):
    """The command lines a page shows: its indented code lines, the lines of
    its fenced shell blocks and its code spans, each cut at && and ;."""
    text = page.read_text()
    lines = re.findall(r"^ {4,}(\S.*)$", outside_fences(text), re.M)
    for block in re.findall(r"^```(?:sh|bash|console)?\n(.*?)^```", text, re.M | re.S):
        lines += block.split("\n")
    spans = re.findall(r"`([^`]+)`", outside_fences(text))
    lines += [" ".join(span.split()) for span in spans]
    for line in lines:
        for part in re.split(r"&&|;", line.split(" # ", 1)[0]):
            if part.strip():
                yield part.strip()


def velto_subcommand(command):
    """The subcommand of a velto command line, or None (no velto line, or
    velto without a subcommand: --version)."""
    words = command.split()
    if not words or words[0] not in ("velto", "build/velto"):
        return None
    rest = iter(words[1:])
    for word in rest:
        if word in TOOL_VALUE_OPTIONS:
            next(rest, None)
        elif not word.startswith("-"):
            return word.strip("()")
    return None


def test_the_readme_is_a_front_page_with_its_two_commands_near_the_top():
    lines = README.read_text().split("\n")
    assert len(lines) <= 250, f"README.md has {len(lines)} lines: move sections into docs/"
    top = "\n".join(lines[:60])
    run = top.find("build/velto measure Halvo_1")
    test = top.find("    tools/test.sh")
    assert run > 0 and test > 0, "the run and the test command are in the README's first 60 lines"
    # Each with the Debian packages it needs, given before it.
    assert "apt-get install" in top[:run] and "apt-get install" in top[run:test]
    assert "libgtest-dev" in top[run:test] and "python3-pytest" in top[run:test]


@pytest.mark.parametrize("page", PAGES, ids=rel)
def test_every_relative_link_reaches_a_file_and_its_heading(page):
    broken = []
    for path, anchor in links(page):
        target = (page.parent / path).resolve() if path else page
        if not target.exists():
            broken.append(f"{path}: no such file")
        elif anchor and (target.suffix != ".md" or anchor not in anchors(target)):
            broken.append(f"{path}#{anchor}: no such heading in {rel(target)}")
    assert not broken, f"{rel(page)}: " + "; ".join(broken)


def test_every_page_of_docs_is_linked_from_the_readme():
    linked = {(ROOT / path).resolve() for path, _ in links(README) if path}
    orphans = [rel(p) for p in PAGES[1:] if p.resolve() not in linked]
    assert not orphans, f"README.md links no {orphans}"
    # ... and every page leads back to it.
    for page in PAGES[1:]:
        assert "../README.md" in (path for path, _ in links(page)), f"{rel(page)} does not link README.md"


def named_scripts():
    scripts = set()
    for page in PAGES:
        scripts |= set(re.findall(r"(?<![\w/.])tools/[\w.-]+\.(?:sh|py)\b", page.read_text()))
    return sorted(scripts)


def test_the_pages_name_scripts():
    assert {"tools/test.sh", "tools/configure.sh", "tools/demo.sh", "tools/install_python.py"} <= set(named_scripts())


# The helper that the scripts taking "-j N" source (docs/build-and-test.md
# names it so): no script to run, so it answers nothing.
SOURCED_HELPER = "tools/script_options.sh"


@pytest.mark.parametrize("script", named_scripts())
def test_every_script_named_exists_and_answers_help(script):
    path = ROOT / script
    assert path.is_file(), f"{script} is named in the docs but does not exist"
    if script == SOURCED_HELPER:
        return
    command = [sys.executable, str(path)] if path.suffix == ".py" else [str(path)]
    result = subprocess.run([*command, "--help"], capture_output=True, text=True, timeout=60, cwd=ROOT)
    assert result.returncode == 0, result.stderr
    assert "usage" in (result.stdout + result.stderr).lower()


def named_subcommands():
    found = {}
    for page in PAGES:
        for command in commands(page):
            sub = velto_subcommand(command)
            if sub:
                found.setdefault(sub, f"{rel(page)}: {command}")
    return found


def test_the_pages_name_velto_subcommands():
    assert {"list", "info", "calibrate", "measure", "compare", "plot", "target", "help"} <= set(named_subcommands())


@pytest.mark.parametrize("subcommand", sorted(named_subcommands()))
def test_every_velto_subcommand_named_is_one_the_tool_takes(subcommand, tmp_path):
    assert TOOL.is_file(), "tools/test.sh builds build/velto"
    env = dict(os.environ, XDG_STATE_HOME=str(tmp_path))
    result = subprocess.run([str(TOOL), subcommand, "--help"], capture_output=True, text=True, timeout=60, env=env)
    where = named_subcommands()[subcommand]
    assert result.returncode == 0, f"{where}: velto {subcommand} --help: {result.stderr}"
    assert subcommand in result.stdout, where


def front_page_blocks(language):
    return re.findall(rf"^```{language}\n(.*?)^```", README.read_text(), re.M | re.S)


@pytest.fixture(scope="module")
def c_example_output(tmp_path_factory):
    """What examples/offline_connect.c prints."""
    from test_wheel import c_example_output as build_and_run
    out = build_and_run(tmp_path_factory.mktemp("c_example"), LIBRARY)
    assert out.startswith("L* = ")
    return out


def test_the_front_page_s_c_example_builds_cleanly_and_prints_the_c_program_s_values(tmp_path, c_example_output):
    from test_capi import compiler
    blocks = front_page_blocks("c")
    assert len(blocks) == 1
    source = tmp_path / "example.c"
    source.write_text(blocks[0])
    program = tmp_path / "example"
    built = subprocess.run([compiler(), "-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror",
                            "-I", str(ROOT / "include"), str(source), str(LIBRARY), "-o", str(program)],
                           capture_output=True, text=True)
    assert built.returncode == 0, built.stderr
    env = dict(os.environ, LD_LIBRARY_PATH=str(LIBRARY.parent))
    ran = subprocess.run([str(program)], capture_output=True, text=True, timeout=60, env=env)
    assert ran.returncode == 0, ran.stderr
    assert ran.stdout == c_example_output


def test_the_front_page_s_python_example_prints_the_c_program_s_values(tmp_path, c_example_output):
    blocks = front_page_blocks("python")
    assert len(blocks) == 1
    env = dict(os.environ, PYTHONPATH=str(ROOT / "python"))
    ran = subprocess.run([sys.executable, "-c", blocks[0]], capture_output=True, text=True, timeout=60, env=env,
                         cwd=tmp_path)
    assert ran.returncode == 0, ran.stderr
    assert ran.stdout == c_example_output


def test_the_front_page_s_velto_commands_run_in_order(tmp_path):
    """Each build/velto command of the front page, in its order, in a fresh
    folder and a fresh simulated state: the measurements succeed, the
    comparison ends with its summary (status 1 only for a row out of
    tolerance), and the files they name are written."""
    assert TOOL.is_file(), "tools/test.sh builds build/velto"
    lines = [c for c in commands(README) if c.startswith("build/velto ") and velto_subcommand(c) != "help"]
    assert [velto_subcommand(c) for c in lines] == ["measure", "measure", "measure", "compare"], lines
    env = dict(os.environ, XDG_STATE_HOME=str(tmp_path / "state"), HOME=str(tmp_path))
    for line in lines:
        words = shlex.split(line)
        ran = subprocess.run([str(TOOL), *words[1:]], capture_output=True, text=True, timeout=120, env=env,
                             cwd=tmp_path)
        allowed = (0, 1) if velto_subcommand(line) == "compare" else (0,)
        assert ran.returncode in allowed, f"{line}: {ran.returncode}: {ran.stderr}"
        if velto_subcommand(line) == "compare":
            assert "summary:" in ran.stdout, ran.stdout
        for name in words[words.index("-o") + 1:words.index("-o") + 2] if "-o" in words else []:
            assert (tmp_path / name).stat().st_size > 0, name
    series = (tmp_path / "series.cgats").read_text()
    rows = series.split("BEGIN_DATA\n", 1)[1].split("END_DATA", 1)[0].strip().split("\n")
    assert len(rows) == 10


LAYOUT = ROOT / "docs" / "layout.md"
# The folders whose subfolders the layout page names: every folder below
# src/, and the first level below the others.
SOURCE_TREES = {"src": None, "include": 1, "apps": 1, "tests": 1, "python": 1, "fuzz": 1}
PATH_ROOTS = ("src", "tests", "apps", "include", "python", "fuzz", "bench", "data", "tools", "examples", "docs", "cmake")


def floors_of_the_layer_list():
    lines = (ROOT / "src" / "layers.txt").read_text().split("\n")
    return [line.split("#", 1)[0].split() for line in lines if line.split("#", 1)[0].split()]


def floors_of_the_layout_page():
    """The folders of each numbered item of the page's floor list, as the
    item begins: `src/A`, `src/B`: ..."""
    floors = []
    for item in re.findall(r"^\d+\. ((?:`src/\w+`(?:, | and )?)+):", LAYOUT.read_text(), re.M):
        floors.append(re.findall(r"`src/(\w+)`", item))
    return floors


def test_the_layout_page_lists_the_floors_of_the_layer_list():
    assert floors_of_the_layout_page() == floors_of_the_layer_list()


def test_every_path_the_layout_page_names_is_there():
    spans = re.findall(r"`([^`\s]+)`", outside_fences(LAYOUT.read_text()))
    named = [s for s in spans if s.split("/", 1)[0] in PATH_ROOTS and "/" in s]
    missing = [s for s in named if not (ROOT / s.rstrip("/")).exists()]
    assert named and not missing, f"docs/layout.md names what is not there: {missing}"


def tracked_folders():
    """The folders that hold a file git tracks or would track, or None outside a checkout."""
    try:
        listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others", "--exclude-standard"], capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    folders = set()
    for name in listed.decode("utf-8", "replace").split("\0"):
        folders.update((ROOT / name).parents)
    return folders


def source_folders():
    # Only what the project holds: a build's leftovers (python/build, an
    # egg-info) are no source folder.
    tracked = tracked_folders()
    for top, depth in SOURCE_TREES.items():
        for folder in sorted((ROOT / top).rglob("*")):
            rel = folder.relative_to(ROOT / top)
            if not folder.is_dir() or (depth is not None and len(rel.parts) > depth):
                continue
            if tracked is not None and folder not in tracked:
                continue
            if any(part.startswith((".", "__")) for part in rel.parts) or folder.name.endswith(".egg-info"):
                continue
            yield folder


def test_the_layout_page_names_every_source_folder():
    text = LAYOUT.read_text()
    # A family built on another's model (the product table's BUILT_ON) has
    # its device class's folder in src/Instrument alone, which the page
    # says once for all of them.
    built_on = re.search(r"A family built on another family's model \(its product comment in `include/VeltoSDK\.h` "
                         r"says \"built on\" and the model\) has a folder in `src/Instrument` alone",
                         " ".join(text.split()))
    assert built_on, "the layout page does not say where a family built on another's model has its folder"

    def named(folder):
        rel = str(folder.relative_to(ROOT))
        if folder.parent == ROOT / "src" / "Instrument" and folder.name in tables.BUILT_ON:
            return True
        return rel in text or re.search(rf"[`/]{re.escape(folder.name)}/?`", text)

    unnamed = [str(f.relative_to(ROOT)) for f in source_folders() if not named(f)]
    assert not unnamed, f"docs/layout.md does not name these folders: {unnamed}"


CONTRIBUTING = ROOT / "docs" / "contributing.md"


@pytest.mark.parametrize("page", [LAYOUT, CONTRIBUTING], ids=rel)
def test_every_concrete_path_the_layout_and_contributing_pages_name_is_there(page):
    # A path with a placeholder ("<Family>") or an ellipsis names no file.
    spans = re.findall(r"`([^`\s]+)`", outside_fences(page.read_text()))
    named = [s for s in spans if s.split("/", 1)[0] in PATH_ROOTS and "/" in s and not re.search(r"[<*]|\.\.\.", s)]
    missing = [s for s in named if not (ROOT / s.rstrip("/")).exists()]
    assert named and not missing, f"{rel(page)} names what is not there: {missing}"


# The banner of every file the generator writes (a file it writes from the
# offered table as well goes on "and tools/offered_functions.txt").
GENERATED_BANNER = "Generated by tools/gen_capi.py from include/VeltoSDK.h"


@pytest.mark.parametrize("page, said", [
    (LAYOUT, r"`tools/gen_capi.py` writes (\w+) files from (.*?); and \w+ texts"),
    (CONTRIBUTING, r"and (\w+) files from the header, all committed: (.*?)\. A function that"),
], ids=["layout", "contributing"])
def test_the_pages_count_and_name_the_files_the_generator_writes(page, said):
    """Each page's count of the generator's files is the number of files of
    the tree that carry the generator's banner, and it names each of them."""
    text = " ".join(page.read_text().split())
    m = re.search(said, text)
    assert m, f"{rel(page)} does not say which files tools/gen_capi.py writes"
    # The source tree's files: what a build or the wheel test copies into a
    # build folder (python/build/lib/...) is no file the generator writes.
    generated = {str(f.relative_to(ROOT)) for top in ("include", "python", "src", "tests")
                 for f in (ROOT / top).rglob("*") if f.suffix in (".py", ".h", ".hpp", ".inc") and f.is_file()
                 and "build" not in f.relative_to(ROOT).parts
                 and GENERATED_BANNER in f.read_text(errors="replace")[:2000]}
    named = set(re.findall(r"`([^`\s]+)`", m.group(2))) - {"include/VeltoSDK.h", "tools/offered_functions.txt"}
    numbers = {"seven": 7, "eight": 8, "nine": 9, "ten": 10, "eleven": 11, "twelve": 12}
    assert generated <= named, f"{rel(page)} leaves out {sorted(generated - named)}"
    assert numbers.get(m.group(1)) == len(generated)


# The texts the generator writes beside its files: the header's "Offered by"
# sentences, and each block of a page that it marks as its own ("<!-- the
# connect refusals: written by tools/gen_capi.py ..."), one text a kind of
# block whatever the pages it stands on.
@pytest.mark.parametrize("page, said", [
    (LAYOUT, r"; and (\w+) texts: (.*?); `--check`"),
    (CONTRIBUTING, r"`python3 tools/gen_capi.py` writes (\w+) texts, (.*?), and \w+ files from the header"),
], ids=["layout", "contributing"])
def test_the_pages_count_and_name_the_texts_the_generator_writes(page, said):
    text = " ".join(page.read_text().split())
    m = re.search(said, text)
    assert m, f"{rel(page)} does not say which texts tools/gen_capi.py writes"
    blocks = {}
    for doc in sorted((ROOT / "docs").glob("*.md")):
        for kind in re.findall(r"<!-- ([^:]*): written by tools/gen_capi\.py", doc.read_text()):
            blocks.setdefault(kind, set()).add(rel(doc))
    named = set(re.findall(r"`([^`\s]+)`", m.group(2)))
    assert '"Offered by"' in m.group(2), f"{rel(page)} leaves out the header's sentences"
    for kind, pages in blocks.items():
        assert pages <= named, f"{rel(page)} leaves out {kind} on {sorted(pages - named)}"
    numbers = {"two": 2, "three": 3, "four": 4, "five": 5}
    assert numbers.get(m.group(1)) == 1 + len(blocks), f"{rel(page)} counts {m.group(1)} texts"


def test_the_layout_page_names_every_program_of_tests_programs():
    text = " ".join(LAYOUT.read_text().split())
    said = re.search(r"`tests/programs` holds (\w+) small applications[^:]*: (.*?); `tests/install`", text)
    assert said, "the layout page does not say what tests/programs holds"
    named = set(re.findall(r"`([\w.]+)`", said.group(2)))
    files = {f.name for f in (ROOT / "tests" / "programs").iterdir() if f.is_file()}
    assert named == files
    numbers = {w: n for n, w in enumerate("one two three four five six seven eight nine ten eleven twelve thirteen "
                                          "fourteen fifteen sixteen seventeen eighteen nineteen twenty".split(), 1)}
    assert numbers.get(said.group(1)) == len(files)


def test_the_layout_page_names_the_families_whose_tests_sit_elsewhere():
    families = [f.name for f in (ROOT / "src" / "Instrument").iterdir()
                if f.is_dir() and list(f.glob(f"{f.name}Device*.h"))]
    # Every product of the header's table whose classes are its own has its
    # folder of device classes.
    assert sorted(families) == sorted(p for p, _, served in tables.SIMULATED_PRODUCTS if served is None)
    text = " ".join(LAYOUT.read_text().split())
    said = re.search(r"A family's tests sit in its folder of each layer where it has tests of its own: ([^.]*)\.", text)
    assert said, "the layout page does not say where a family's tests sit"
    # A family built on another's model (the product table's BUILT_ON) is
    # held by the every-model tests and StandingOnOthers, which the page
    # says once for all of them.
    assert re.search(r"A family built on another's model \(its product comment says \"built on\"\) has no folder of "
                     r"tests: it is held by the tests that run over every model and by `StandingOnOthers` "
                     r"\(`tests/Core/test_built_on_offline\.cpp`\)", text), \
        "the layout page does not say where the tests of a family built on another's model sit"
    assert (ROOT / "tests" / "Core" / "test_built_on_offline.cpp").is_file()
    for layer in ("Sensor", "Offline", "Instrument", "interface"):
        for family in families:
            if family in tables.BUILT_ON:
                continue
            if not (ROOT / "tests" / layer / family).is_dir():
                assert f"{family}'s" in said.group(1), f"tests/{layer}/{family} is missing and the page does not say where its tests are"


def test_the_fast_subset_of_the_contributing_page_names_programs_tests_and_suites_that_exist():
    text = CONTRIBUTING.read_text()
    block = text.split("## Running a fast subset of the tests", 1)[1].split("\n## ", 1)[0]
    cmake = "\n".join(p.read_text() for p in ROOT.glob("tests/**/CMakeLists.txt"))
    sources = "\n".join(p.read_text(errors="replace") for p in ROOT.glob("tests/**/*.cpp"))
    programs = set(re.findall(r"build/tests/(?:tool/)?(test_\w+)", block))
    assert programs
    layers = [f for floor in floors_of_the_layer_list() for f in floor]
    for program in programs:
        layer = program[len("test_"):]
        assert layer in layers + ["interface", "velto", "tool"], program
        if layer not in layers:
            assert re.search(rf"add_executable\({program}\b", cmake), program
    ctest = re.search(r"ctest -R '([^']+)'", block)
    assert ctest
    for name in ctest.group(1).split("|"):
        assert re.search(rf"add_test\(NAME {name}\b", cmake), name
    suites = {s.split(".")[0] for f in re.findall(r"--gtest_filter='([^']+)'", block) for s in f.split(":") if "*" not in s.split(".")[0]}
    assert suites
    for suite in suites:
        assert re.search(rf"\bTEST(?:_F|_P)?\({suite},", sources), suite
