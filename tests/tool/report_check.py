#!/usr/bin/env python3
"""Checks an HTML page of velto's as a reader's browser meets it.

    report_check.py PAGE.html OUTDIR [HEADER]

1. It parses as HTML5 without a single parse error (html5lib, strict).
2. It is self-contained: no script, no stylesheet or font from elsewhere,
   no address to fetch (src, href, url() and @import refer to nothing
   outside the page).
3. Where Chromium and its driver are installed (Debian: chromium,
   chromium-driver, python3-selenium): headless Chromium opens it with no
   error on its console, a screenshot (OUTDIR/page.png) is not blank, and
   it prints to PDF on A4 and on Letter (OUTDIR/page-a4.pdf,
   OUTDIR/page-letter.pdf), each of two pages or more.
4. With HEADER, where pdftotext is installed (Debian: poppler-utils): every
   page of each PDF shows HEADER (the running header) and "page i of N",
   N its page count.

   With HEADER, the pages that print nothing else (bare), those that end
   in a heading whose section begins on the next page (orphans: the text
   of an <h2> as the page's last line), and those that hold the signature
   lines alone (lonely: "Approved by" with nothing of the report beside
   it) are counted too.

5. With --words FILE (one word a line), where pdftotext is installed: on
   the pages of each PDF that print the samples' table, how many of the
   words print whole (a word of the PDF's text as pdftotext splits it),
   how many verdicts (PASS, FAIL) print whole, and the right edge of the
   rightmost text against the right edge of the page's content box (the
   paper less the page's 14-mm margin), in points.

Prints one line "svg N pages-a4 N pages-letter N smallest-pt X" (the
browser's figures "-" where it is missing), with HEADER " numbered-a4 N
numbered-letter N" (the pages that show both) and " bare-a4 N orphans-a4
N lonely-a4 N" and the same for Letter, with --words " words-a4 N
verdicts-a4 N right-a4 X edge-a4 Y" and the same for Letter, and exits 0;
1 with the reason when a check fails; 77 when html5lib is not there.
"""
import base64
import html
import os
import pathlib
import re
import shutil
import subprocess
import sys
import zlib


def fail(why):
    print("report_check: " + why, file=sys.stderr)
    sys.exit(1)


def parse(text):
    try:
        import html5lib
    except ImportError:
        print("report_check: html5lib is not installed (Debian: python3-html5lib)", file=sys.stderr)
        sys.exit(77)
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        return parser.parse(text)
    except html5lib.html5parser.ParseError as e:
        fail("not valid HTML5: %s" % e)


def self_contained(tree, text):
    for element in tree.iter():
        tag = element.tag if isinstance(element.tag, str) else ""
        if tag.split("}")[-1] in ("script", "link", "iframe", "object", "embed", "img"):
            fail("the page has a <%s> element" % tag)
        for name, value in element.attrib.items():
            if name.split("}")[-1] in ("src", "href") and not value.startswith("#"):
                fail("the page refers to %s=%r" % (name, value))
    if re.search(r"url\s*\(|@import", text):
        fail("the page's style refers to something outside it")


def png_varied(data):
    """Whether a PNG holds more than one colour (its rows decoded)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(body[9], 3)
            if body[8] != 8:
                return True  # another depth: not decoded, taken as drawn
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    for row in range(height):
        line = raw[row * (stride + 1):(row + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            left = cur[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                cur[i] = (cur[i] + left) & 255
            elif kind == 2:
                cur[i] = (cur[i] + up) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                cur[i] = (cur[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        if row % 8 == 0:
            for i in range(0, stride, channels * 8):
                colours.add(bytes(cur[i:i + 3]))
        previous = cur
        if len(colours) > 2:
            return True
    return len(colours) > 2


def unisolated(text):
    """The text without the isolates that keep a name's direction to itself
    (U+2068, U+2069): pdftotext gives them or not, as its version does."""
    return text.replace("\u2068", "").replace("\u2069", "")


def numbered(pdf, pages, header):
    """The pages of a PDF that show the running header and "page i of N"
    (their text as pdftotext gives it); None without pdftotext."""
    tool = shutil.which("pdftotext")
    if not tool:
        return None
    shown = 0
    for i in range(1, pages + 1):
        text = subprocess.run([tool, "-f", str(i), "-l", str(i), "-enc", "UTF-8", str(pdf), "-"],
                              capture_output=True, check=True).stdout.decode("utf-8")
        text = " ".join(unisolated(text).split())
        # (Spaces beside an isolate print or not, as Chromium sets them.)
        if header.replace(" ", "") in text.replace(" ", "") and ("page %d of %d" % (i, pages)) in text:
            shown += 1
    return shown


def page_lines(pdf, pages, header):
    """Each page's lines of text (pdftotext's), without the running header
    and the page number; None without pdftotext."""
    tool = shutil.which("pdftotext")
    if not tool:
        return None
    squeezed = header.replace(" ", "")
    out = []
    for i in range(1, pages + 1):
        text = subprocess.run([tool, "-f", str(i), "-l", str(i), "-enc", "UTF-8", str(pdf), "-"],
                              capture_output=True, check=True).stdout.decode("utf-8")
        lines = []
        for line in unisolated(text).split("\n"):
            line = " ".join(line.split())
            flat = line.replace(" ", "")
            if not line or flat == squeezed or line == "page %d of %d" % (i, pages):
                continue
            # (The header and the number may share a line, or be cut in two.)
            flat = flat.replace(squeezed, "").replace("page%dof%d" % (i, pages), "")
            if not flat:
                continue
            lines.append(line)
        out.append(lines)
    return out


def layout_faults(pdf, pages, header, headings):
    """The bare, orphaned and lonely pages of a PDF (see above); None
    without pdftotext."""
    seen = page_lines(pdf, pages, header)
    if seen is None:
        return None
    bare = sum(1 for lines in seen if not lines)
    orphans = sum(1 for i, lines in enumerate(seen[:-1]) if lines and lines[-1] in headings)
    signature = {"Checked by", "Approved by", "Date", "Checked by Date", "Approved by Date"}
    lonely = sum(1 for lines in seen
                 if any("Approved by" in line for line in lines) and all(line in signature for line in lines))
    return bare, orphans, lonely


# The page's side and top margins (the report's @page rule), in points.
MARGIN_PT = 14 / 25.4 * 72
TOP_PT = 16 / 25.4 * 72


def printed_words(pdf):
    """Each word of the PDF's pages that print the samples' table (the
    pages that show its head, "Verdict") with its right edge, in points
    (pdftotext -bbox; the right edge 0 for a word of the margins' running
    header and page number), and the first page's width; None without
    pdftotext."""
    tool = shutil.which("pdftotext")
    if not tool:
        return None
    xhtml = subprocess.run([tool, "-bbox", "-enc", "UTF-8", str(pdf), "-"], capture_output=True, check=True).stdout
    text = xhtml.decode("utf-8")
    page = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', text)
    width, height = float(page.group(1)), float(page.group(2))
    words = []
    for body in text.split("<page ")[1:]:
        found = re.findall(r'<word xMin="[\d.]+" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', body)
        if not any(html.unescape(w) == "Verdict" for _, _, _, w in found):
            continue
        for top, x, bottom, w in found:
            inside = float(top) >= TOP_PT and float(bottom) <= height - TOP_PT
            words.append((html.unescape(w), float(x) if inside else 0.0))
    return words, width


def whole_words(pdf, wanted):
    seen = printed_words(pdf)
    if seen is None:
        return None
    words, width = seen
    present = {w for w, _ in words}
    found = sum(1 for w in wanted if w in present)
    verdicts = sum(1 for w, _ in words if w in ("PASS", "FAIL", "FAIL:"))
    right = max((x for _, x in words), default=0.0)  # (0: no page shows "Verdict" whole)
    return found, verdicts, right, width - MARGIN_PT


def browser(page, out):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        return None
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver_path = shutil.which("chromedriver")
    if not chromium or not driver_path:
        return None
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--window-size=1100,1400", "--no-first-run", "--disable-extensions"):
        options.add_argument(flag)
    # The browser's profile, caches and crash reports in the test's own
    # folder: a browser of another run beside this one shares none of them.
    home = out / "browser-home"
    home.mkdir(exist_ok=True)
    options.add_argument("--user-data-dir=%s" % (home / "profile"))
    env = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(home / "config"), XDG_CACHE_HOME=str(home / "cache"))
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(driver_path, env=env), options=options)
    try:
        driver.get(page.resolve().as_uri())
        errors = [e for e in driver.get_log("browser") if e.get("level") in ("SEVERE", "ERROR")]
        if errors:
            fail("the browser's console: %s" % errors)
        png = driver.get_screenshot_as_png()
        (out / "page.png").write_bytes(png)
        if not png_varied(png):
            fail("the screenshot is blank")
        svg = driver.execute_script("return document.querySelectorAll('svg').length")
        drawn = driver.execute_script(
            "return Array.from(document.querySelectorAll('svg')).every(s => s.getBoundingClientRect().width > 100)")
        if not drawn:
            fail("an SVG chart is not drawn")
        # Every label ends inside its chart: none is cut at the chart's edge
        # (a rotated label is left out: its box is in the rotated frame).
        cut = driver.execute_script("""
            return Array.from(document.querySelectorAll('svg')).flatMap(s => {
                const w = s.viewBox.baseVal.width;
                return Array.from(s.querySelectorAll('text')).filter(t => {
                    if (t.closest('[transform]')) return false;
                    const b = t.getBBox();
                    return b.width > 0 && (b.x < -0.5 || b.x + b.width > w + 0.5);
                }).map(t => t.textContent.slice(0, 40));
            });""")
        if cut:
            fail("SVG labels run past their chart's edge: %s" % cut)
        pages = {}
        for name, (w, h) in {"a4": (8.27, 11.69), "letter": (8.5, 11.0)}.items():
            pdf = base64.b64decode(driver.execute_cdp_cmd(
                "Page.printToPDF", {"paperWidth": w, "paperHeight": h, "printBackground": True})["data"])
            if not pdf.startswith(b"%PDF"):
                fail("printing to PDF (%s) gave no PDF" % name)
            (out / ("page-%s.pdf" % name)).write_bytes(pdf)
            pages[name] = len(re.findall(rb"/Type\s*/Page(?![a-zA-Z])", pdf))
        # The smallest text as it prints: each element's computed font size
        # (an SVG's scaled by the chart's size on the page), in points.
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        smallest = driver.execute_script("""
            let least = Infinity;
            for (const el of document.querySelectorAll('body *')) {
                if (el.closest('title')) continue;
                const own = Array.from(el.childNodes).some(n => n.nodeType === 3 && n.textContent.trim());
                if (!own) continue;
                let px = parseFloat(getComputedStyle(el).fontSize);
                if (el instanceof SVGGraphicsElement) { const m = el.getScreenCTM(); px *= Math.hypot(m.a, m.b); }
                least = Math.min(least, px);
            }
            return least * 0.75;""")
        return svg, pages, smallest
    finally:
        driver.quit()


def main():
    args = sys.argv[1:]
    wanted = None
    if "--words" in args:
        at = args.index("--words")
        if at + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            sys.exit(2)
        wanted = [w for w in pathlib.Path(args[at + 1]).read_text(encoding="utf-8").split("\n") if w]
        del args[at:at + 2]
    if len(args) not in (2, 3):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    page, out = pathlib.Path(args[0]), pathlib.Path(args[1])
    header = " ".join(unisolated(args[2]).split()) if len(args) == 3 else None
    text = page.read_text(encoding="utf-8")
    tree = parse(text)
    self_contained(tree, text)
    seen = browser(page, out)
    if seen is None:
        print("svg - pages-a4 - pages-letter - (no Chromium with its driver and selenium)")
        return
    svg, pages, smallest = seen
    line = "svg %d pages-a4 %d pages-letter %d smallest-pt %.2f" % (svg, pages["a4"], pages["letter"], smallest)
    if header is not None:
        for name in ("a4", "letter"):
            n = numbered(out / ("page-%s.pdf" % name), pages[name], header)
            line += " numbered-%s %s" % (name, "-" if n is None else n)
        headings = {" ".join(unisolated(html.unescape(re.sub(r"<[^>]*>", "", h))).split())
                    for h in re.findall(r"<h2>(.*?)</h2>", text, re.S)}
        for name in ("a4", "letter"):
            faults = layout_faults(out / ("page-%s.pdf" % name), pages[name], header, headings)
            if faults is None:
                line += " bare-%s - orphans-%s - lonely-%s -" % (name, name, name)
            else:
                line += " bare-%s %d orphans-%s %d lonely-%s %d" % (name, faults[0], name, faults[1], name, faults[2])
    if wanted is not None:
        for name in ("a4", "letter"):
            seen = whole_words(out / ("page-%s.pdf" % name), wanted)
            if seen is None:
                line += " words-%s - verdicts-%s - right-%s - edge-%s -" % (name, name, name, name)
            else:
                line += " words-%s %d verdicts-%s %d right-%s %.1f edge-%s %.1f" % (
                    (name, seen[0], name, seen[1], name, seen[2], name, seen[3]))
    print(line)


if __name__ == "__main__":
    main()
