#!/usr/bin/env python3
"""Every test, file and command that the README and the docs/ pages name exists.

    scripts/docs_check.py --build BUILD_DIR --gtest TEST_BINARY [--ctest CTEST] [PAGE...]

Reads README.md and every docs/**/*.md (or the PAGEs given) and prints, as PAGE:LINE: ..., each
name that nothing answers to; the status is 1 when there is one. BUILD_DIR is a built test build
(build-test/), TEST_BINARY its GoogleTest program.

What a page names: the text of each inline code span (`...`, also when it runs over a line
break), each link's target ([text](target), ![alt](target)) and each command line of a code
block (a fenced block marked sh, bash, shell or console or with no mark, or an indented block).
Plain prose, fenced code of other kinds (cpp) and quoted text are not names. A code span is read
by the first rule that fits:

- A span with a space in it is a command when its first word, after VAR=value assignments, is a
  program: one of the project's (a relative path, ./x, or bvm or bvm_*, which the build must
  make), one of the build and shell tools the pages use (SHELL_TOOLS), or a wrapper (WRAPPERS:
  taskset -c 0-3 ctest ..., whose command is the project's program or ctest within it). A code
  block's line is a command by the same rule, else it names nothing.
- In a command: the project's program must exist (a script in the repository, a program in the
  build folder); each of its options (-x, --xyz, --xyz=..., also inside [ ]) must be one the
  program spells: its bytes (a built program's literals, a script's text) hold the option. A
  script that hands its arguments to ctest ("$@" on its ctest line, ./test.sh) has them read as
  ctest's. ctest's -R, -E, -L and -LE must match a test or label of ctest --show-only=json-v1; a
  --gtest_filter's every pattern must match a test of TEST_BINARY --gtest_list_tests. A plain path
  argument (letters, digits, _ . - / and placeholders) must exist, whatever the program.
- Any other span with a space: C++ (beginning with { or NAME(: a table row, a call) names every
  identifier in it but those in // comments and <placeholders>; one starting with an option names
  the option; one starting with a script's file name (x.sh, x.py) names the file; words that are
  all identifiers name each; anything else (a log line's form, shell syntax) names nothing.
- `Suite.Case`, `Suite.*`, `Prefix/Suite.Case/Param`: a GoogleTest name or pattern, which must
  match a test of the listing (or be a parameterised test as its source names it, Suite.Case).
- VAR=value names VAR, [Section] names Section, -DNAME=... names NAME, --option names the option:
  each must be spelled by some file of the repository other than the pages.
- A span with a slash is a path. Under a build folder (one that a tracked script configures with
  -B NAME: build/, build-test/, build-fuzz/; one CMake project, so one tree) the rest must exist
  in BUILD_DIR or be made by a CMake file at ${CMAKE_BINARY_DIR}/rest (what another
  configuration makes: the fuzz build's corpus, and its targets, a program for each source of a
  glob that the top CMakeLists.txt makes one each of; their options are not checked). Any other relative path must be a
  tracked file or folder or the end of one (`game/session/GameField.h` is src/'s). Absolute
  paths, ~ and $VAR paths and URLs are the user's, not checked.
- An identifier (Name, name_2, Outer::inner(), Name<T>): when it begins with a prefix that two or
  more of the CTest names outside GoogleTest share (Desktop..., NetGame...), a CTest name, which
  must exist (Name<N>: some CTest name begins with Name); else it must be a CTest name, a
  GoogleTest suite or a word of some file of the repository other than the pages. Name* must
  match a CTest name or a GoogleTest suite. The shell tools' names pass.
- A file name (name.ext): a tracked file's or folder's name, a file of the build's program
  folder (the data set: BVM.dat...), or a name that some file of the repository other than the
  pages spells (what the program writes in its data folder: BVM.cfg, crash.BVM.log). A bare
  extension (`.cpp`) names no file.
- Anything else (numbers, addresses, punctuation) names nothing.
In names, <word>, ... (or …) and * stand for any text. A link's target must be a file or folder
beside the page (or at the root for /x), and its #anchor a heading of that page; links with a
scheme (https:, mailto:) are not followed. The words and spellings are taken from every tracked
file (and every new one git does not ignore) but the pages themselves, this script and its test,
which name stale things on purpose.
"""
import argparse
import fnmatch
import json
import os
import re
import shlex
import subprocess
import sys

SCRIPT = os.path.abspath(__file__)
ROOT = os.path.dirname(os.path.dirname(SCRIPT))
TEST_OF_SCRIPT = os.path.join("tests", "scripts", "docs_check_test.py")

# The build and shell tools the pages' commands start with: their own options are not checked,
# their path arguments are (and ctest's test patterns).
SHELL_TOOLS = {"cmake", "ctest", "ninja", "git", "python3", "apt-get", "grep", "awk", "wc", "xdotool", "Xvfb",
               "ls", "cat", "diff"}
# Programs that run another: the command is the one they run.
WRAPPERS = {"taskset", "sudo", "env", "xvfb-run", "nice", "time"}
OPERATORS = {"|", "||", "&&", ";", "&", "(", ")", ";;", ">", ">>", "<", "2>", "&>"}
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
GTEST_NAME = re.compile(r"^(?:[A-Za-z0-9_]+/)?[A-Z][A-Za-z0-9_]*\.(?:\*|[A-Z][A-Za-z0-9_]*\*?)(?:/[\w<>…*]+)?$")
IDENTIFIER = re.compile(r"^~?[A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)*(?:<[^<>\s]*>)?(?:\(\))?$")
FILE_NAME = re.compile(r"^[\w\-<>…*]*(?:\.[\w\-<>…*]+)+$")
IDENTIFIER_GLOB = re.compile(r"^[A-Za-z_]\w*\*$")
PLAIN_PATH = re.compile(r"^[\w.\-/<>…*\[\]]+$")
PLACEHOLDER = re.compile(r"<[^<>/]*>|…|\.\.\.")
ASSIGNMENT = re.compile(r"^([A-Za-z_]\w*)=(.*)$")
CAMEL_WORD = re.compile(r"[A-Z][a-z0-9]+")


def glob_of(name):
    """A name with placeholders as an fnmatch pattern; None when it has none."""
    if not PLACEHOLDER.search(name) and "*" not in name:
        return None
    return PLACEHOLDER.sub("*", name)


def camel_prefix(names):
    """The CamelCase words that all of names begin with."""
    split = [CAMEL_WORD.findall(n) for n in names]
    common = []
    for words in zip(*split):
        if len(set(words)) != 1:
            break
        common.append(words[0])
    return "".join(common)


class Facts:
    """What the repository and its build hold: files, words, tests, programs."""

    def __init__(self, root, build=None, gtest=None, ctest="ctest"):
        self.root = os.path.abspath(root)
        self.build = os.path.abspath(build) if build else None
        self.gtest_binary = gtest
        self.ctest_command = ctest
        self._tracked()
        self._words()
        self._cmake()
        self._build_tree()
        self._tests()

    def _tracked(self):
        try:
            out = subprocess.run(["git", "-C", self.root, "ls-files", "--cached", "--others", "--exclude-standard"],
                                 check=True, capture_output=True, text=True).stdout.splitlines()
        except (OSError, subprocess.CalledProcessError):
            out = []
            for folder, dirs, files in os.walk(self.root):
                rel = os.path.relpath(folder, self.root)
                dirs[:] = [d for d in dirs if d != ".git" and not (rel == "." and d.startswith("build"))]
                out += [os.path.normpath(os.path.join(rel, f)) for f in files]
        # Deleted files the index still holds are gone.
        self.files = sorted(f for f in out if os.path.lexists(os.path.join(self.root, f)))
        self.paths = set(self.files)
        for f in self.files:
            parts = f.split("/")
            for i in range(1, len(parts)):
                self.paths.add("/".join(parts[:i]))
        self.basenames = {p.rsplit("/", 1)[-1] for p in self.paths}
        self.pages = [f for f in self.files if f == "README.md" or (f.startswith("docs/") and f.endswith(".md"))]

    def _words(self):
        skip = set(self.pages) | {os.path.relpath(SCRIPT, self.root), TEST_OF_SCRIPT}
        texts = []
        for f in self.files:
            if f in skip:
                continue
            path = os.path.join(self.root, f)
            try:
                if os.path.getsize(path) > 4 << 20:
                    continue
                with open(path, "rb") as handle:
                    data = handle.read()
            except OSError:
                continue
            if b"\0" in data[:8192]:
                continue
            texts.append(data.decode("utf-8", "replace"))
        self.text = "\n\0\n".join(texts)
        self.words = set(WORD.findall(self.text))
        # Path parts count as words: a folder or file stem is a name the repository holds.
        for p in self.paths:
            self.words.update(WORD.findall(p))

    def spelled(self, literal):
        """Whether some file other than the pages spells literal (with placeholders: any text)."""
        pattern = glob_of(literal)
        if pattern is None:
            return literal in self.text
        regex = "".join(r"[^\s\"'`]*" if part == "*" else re.escape(part) for part in re.split(r"(\*)", pattern))
        return re.search(regex, self.text) is not None

    def _cmake(self):
        """Build folders the scripts configure, what CMake writes in a build folder, and the
        programs it makes of a folder's sources one each."""
        self.build_folders = set()
        self.binary_outputs = set()
        self.game_folder = "game"
        for f in self.files:
            path = os.path.join(self.root, f)
            if f.endswith(".sh") or (os.access(path, os.X_OK) and os.path.getsize(path) < 1 << 20):
                with open(path, encoding="utf-8", errors="replace") as handle:
                    self.build_folders.update(re.findall(r"\s-B\s+([\w.\-]+)", handle.read()))
            if not (f.endswith("CMakeLists.txt") or f.endswith(".cmake")):
                continue
            with open(path, encoding="utf-8", errors="replace") as handle:
                text = handle.read()
            written = re.findall(r"\$\{CMAKE_BINARY_DIR\}/([\w.\-/]+)", text)
            self.binary_outputs.update(m.rstrip("/") for m in written)
            game = re.search(r"set\(BVM_GAME_DIR\s+\$\{CMAKE_BINARY_DIR\}/([\w.\-]+)\)", text)
            if game:
                self.game_folder = game.group(1)
            if f != "CMakeLists.txt":
                continue
            # foreach(src ${SOURCES}) get_filename_component(name ${src} NAME_WE) add_executable(${name} ...):
            # a program at the build folder's top for each source the glob finds (the fuzz
            # targets, which only the fuzz build makes).
            globs = {v: pats.split() for v, pats in re.findall(r"file\(GLOB\s+(\w+)\s+(?:CONFIGURE_DEPENDS\s+)?([^)]*)\)", text)}
            for loop, source_list, body in re.findall(r"foreach\((\w+)\s+\$\{(\w+)\}\)(.*?)endforeach", text, re.S):
                stem = re.search(r"get_filename_component\((\w+)\s+\$\{" + loop + r"\}\s+NAME_WE\)", body)
                if stem and re.search(r"add_executable\(\$\{" + stem.group(1) + r"\}", body):
                    for pattern in globs.get(source_list, []):
                        self.binary_outputs.update(os.path.splitext(os.path.basename(t))[0] for t in self.files
                                                   if fnmatch.fnmatchcase(t, pattern))

    def _build_tree(self):
        self.programs = {}
        self.game_files = set()
        if not self.build:
            return
        for folder, dirs, files in os.walk(self.build):
            dirs[:] = [d for d in dirs if d != "CMakeFiles" and not d.startswith(".")]
            for f in files:
                path = os.path.join(folder, f)
                if os.access(path, os.X_OK) and not f.endswith((".sh", ".py", ".so", ".a")):
                    self.programs.setdefault(f, path)
        game = os.path.join(self.build, self.game_folder)
        if os.path.isdir(game):
            self.game_files = set(os.listdir(game))

    def _tests(self):
        self.gtests, self.gtest_suites, self.gtest_sources = [], set(), set()
        if self.gtest_binary:
            out = subprocess.run([self.gtest_binary, "--gtest_list_tests"], check=True, capture_output=True,
                                 text=True).stdout
            suite = None
            for line in out.splitlines():
                if not line.strip() or line.startswith(("Running main()", "[")):
                    continue
                if not line.startswith(" "):
                    suite = line.split("#")[0].strip().rstrip(".")
                    self.gtest_suites.add(suite.split("/")[-1])
                elif suite:
                    self.gtests.append(suite + "." + line.split("#")[0].strip())
        # A parameterised test as its source names it, TEST_P(Suite, Case): without the
        # instantiation's prefix and the parameter's suffix.
        self.gtest_sources = {re.sub(r"^[^./]+/|/[^.]+$", "", t) for t in self.gtests if "/" in t}
        self.ctests, self.labels, self.families = set(), set(), set()
        if self.build:
            out = subprocess.run([self.ctest_command, "--show-only=json-v1"], cwd=self.build, check=True,
                                 capture_output=True, text=True).stdout
            for test in json.loads(out).get("tests", []):
                self.ctests.add(test["name"])
                for prop in test.get("properties", []):
                    if prop["name"] == "LABELS":
                        self.labels.update(prop["value"])
        # The prefixes that the project's own CTest names (not GoogleTest's) share.
        groups = {}
        for name in self.ctests:
            words = CAMEL_WORD.findall(name)
            if "." not in name and words and name.startswith(words[0]):
                groups.setdefault(words[0], []).append(name)
        self.families = {camel_prefix(g) for g in groups.values() if len(g) >= 2}

    # -- the kinds of name ---------------------------------------------------------------------

    def path_exists(self, path):
        """A relative path: a tracked file or folder, or the end of one."""
        path = path.strip("/")
        if path.startswith("./"):
            path = path[2:]
        pattern = glob_of(path)
        if pattern is None:
            if path in self.paths:
                return True
            tail = "/" + path
            return any(p.endswith(tail) for p in self.paths)
        depth = pattern.count("/") + 1
        for p in self.paths:
            parts = p.split("/")
            if len(parts) >= depth and fnmatch.fnmatchcase("/".join(parts[-depth:]), pattern):
                return True
        return False

    def build_path_problem(self, path, program=False):
        """None when a path under a build folder is one the build makes."""
        first, _, rest = path.partition("/")
        if first not in self.build_folders:
            return f"`{first}/` is no build folder that a script configures"
        rest = rest.strip("/")
        if not self.build:
            return "names a build's file, and no build folder was given"
        pattern = glob_of(rest)
        local = os.path.join(self.build, rest)
        if pattern is None and os.path.exists(local) and (not program or os.access(local, os.X_OK)):
            return None
        if pattern is not None:
            for folder, dirs, files in os.walk(self.build):
                if any(fnmatch.fnmatchcase(os.path.relpath(os.path.join(folder, n), self.build), pattern)
                       for n in dirs + files):
                    return None
        if any(rest == o or (not program and rest.startswith(o + "/")) for o in self.binary_outputs):
            return None
        return f"`{path}` is not made by the build ({'no program' if program else 'nothing'} at {rest or '.'})"

    def gtest_matches(self, pattern):
        return any(fnmatch.fnmatchcase(t, pattern) for t in self.gtests)


class Checker:
    """Finds the stale names of one page."""

    def __init__(self, facts):
        self.facts = facts
        self._headings = {}

    # -- reading a page ------------------------------------------------------------------------

    @staticmethod
    def named(text):
        """(line, kind, value) for each code span ('span'), link target ('link') and code block
        command line ('command') of a Markdown page."""
        lines = text.split("\n")
        items = []
        block, block_start = [], 0
        fence = None
        code_ok = False
        list_indent = 0
        previous_blank = True

        def flush():
            nonlocal block
            if block:
                items.extend(Checker._inline("\n".join(block), block_start))
            block = []

        i = 0
        while i < len(lines):
            line = lines[i]
            number = i + 1
            stripped = line.strip()
            if fence:
                if stripped.startswith(fence):
                    fence = None
                elif code_ok:
                    items.extend(Checker._command_lines(line, number))
                i += 1
                continue
            fenced = re.match(r"^\s*(```+|~~~+)\s*([\w+-]*)", line)
            if fenced:
                flush()
                fence = fenced.group(1)
                code_ok = fenced.group(2) in ("", "sh", "bash", "shell", "console")
                i += 1
                previous_blank = False
                continue
            indent = len(line) - len(line.lstrip(" "))
            if stripped and previous_blank and indent >= list_indent + 4:
                flush()
                while i < len(lines) and (not lines[i].strip() or lines[i].startswith(" " * (list_indent + 4))):
                    items.extend(Checker._command_lines(lines[i], i + 1))
                    i += 1
                previous_blank = True
                continue
            if not stripped:
                flush()
                previous_blank = True
                i += 1
                continue
            item = re.match(r"^(\s*)([-*+]|\d+[.)])\s+", line)
            if item or stripped.startswith(("#", "|")):
                flush()
                block_start = number
            elif not block:
                block_start = number
            if item:
                list_indent = len(item.group(0))
            elif previous_blank and indent == 0:
                list_indent = 0
            block.append(line)
            previous_blank = False
            i += 1
        flush()
        return items

    @staticmethod
    def _inline(text, first_line):
        items = []
        masked = list(text)
        at = 0
        while True:
            start = text.find("`", at)
            if start < 0:
                break
            run = len(text[start:]) - len(text[start:].lstrip("`"))
            ticks = "`" * run
            end = start + run
            while True:
                end = text.find(ticks, end)
                if end < 0 or text[end + run:end + run + 1] != "`":
                    break
                end += len(text[end:]) - len(text[end:].lstrip("`"))
            if end < 0:
                break
            content = text[start + run:end].replace("\n", " ")
            if content.startswith(" ") and content.endswith(" ") and content.strip():
                content = content[1:-1]
            items.append((first_line + text.count("\n", 0, start), "span", content))
            for k in range(start, end + run):
                if masked[k] != "\n":
                    masked[k] = " "
            at = end + run
        plain = "".join(masked)
        for m in re.finditer(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)", plain):
            items.append((first_line + plain.count("\n", 0, m.start()), "link", m.group(1)))
        return items

    @staticmethod
    def _command_lines(line, number):
        stripped = line.strip()
        if stripped.startswith("$ "):
            stripped = stripped[2:]
        if not stripped or stripped.startswith("#"):
            return []
        return [(number, "command", stripped)]

    # -- checking ------------------------------------------------------------------------------

    def check(self, text, page):
        """The problems of a page's text, as (line, message)."""
        problems = []
        for number, kind, value in self.named(text):
            if kind == "link":
                found = self.link(value, page)
            elif kind == "command":
                found = self.command(value, block=True)
            else:
                found = self.span(value)
            problems += [(number, message) for message in found]
        return problems

    def link(self, target, page):
        if re.match(r"^[a-z][a-z0-9+.-]*:", target):
            return []
        path, _, anchor = target.partition("#")
        if path.startswith("/"):
            rel = os.path.normpath(path.lstrip("/"))
        elif path:
            rel = os.path.normpath(os.path.join(os.path.dirname(page), path))
        else:
            rel = page
        if rel not in self.facts.paths and not os.path.exists(os.path.join(self.facts.root, rel)):
            return [f"link to `{target}`: no {rel} in the repository"]
        if anchor and rel.endswith(".md"):
            if anchor not in self.headings(rel):
                return [f"link to `{target}`: {rel} has no heading #{anchor}"]
        return []

    def headings(self, page):
        if page not in self._headings:
            slugs = set()
            try:
                with open(os.path.join(self.facts.root, page), encoding="utf-8") as handle:
                    text = handle.read()
            except OSError:
                text = ""
            for line in text.split("\n"):
                m = re.match(r"^#+\s+(.*?)\s*#*\s*$", line)
                if m:
                    slug = re.sub(r"[^\w\- ]", "", m.group(1).lower()).replace(" ", "-")
                    slugs.add(slug)
            self._headings[page] = slugs
        return self._headings[page]

    def span(self, span):
        span = span.strip()
        if not span:
            return []
        if re.search(r"\s", span):
            return self.command(span, block=False)
        return self.token(span)

    def token(self, t):
        f = self.facts
        if "://" in t or t.startswith(("http:", "https:", "mailto:")):
            return []
        assignment = ASSIGNMENT.match(t)
        if assignment:
            return self.word(assignment.group(1))
        if t.startswith("-"):
            return self.option(t)
        section = re.match(r"^\[(\w+)\]$", t)
        if section:
            return self.word(section.group(1))
        if GTEST_NAME.match(t):
            return self.gtest_pattern(t)
        if "/" in t:
            return self.path(t)
        if t in SHELL_TOOLS or t in WRAPPERS:
            return []
        if IDENTIFIER_GLOB.match(t):
            if any(fnmatch.fnmatchcase(n, t) for n in f.ctests | f.gtest_suites):
                return []
            return [f"`{t}`: matches no CTest test nor GoogleTest suite"]
        if IDENTIFIER.match(t):
            return self.identifier(t)
        if FILE_NAME.match(t) and re.search(r"\.[^.]*[A-Za-z<…*]", t):
            if t.startswith(".") and t.count(".") == 1:
                return []
            pattern = glob_of(t)
            if pattern is None and (t in f.basenames or t in f.game_files):
                return []
            if pattern is not None and any(fnmatch.fnmatchcase(b, pattern) for b in f.basenames | f.game_files):
                return []
            if f.spelled(t):
                return []
            return [f"`{t}`: no file of that name in the repository or the program folder, and nothing spells it"]
        return []

    def word(self, name):
        if name in self.facts.words:
            return []
        return [f"`{name}`: no file of the repository spells it"]

    def option(self, t):
        if t.startswith("--gtest_filter="):
            return self.gtest_filter(t.split("=", 1)[1])
        define = re.match(r"^-D(\w+)(=.*)?$", t)
        if define:
            return self.word(define.group(1))
        name = t.split("=", 1)[0]
        if self.facts.spelled(name):
            return []
        return [f"`{t}`: no file of the repository spells the option {name}"]

    def identifier(self, t):
        f = self.facts
        head = re.sub(r"\(\)$", "", t)
        template = re.search(r"<([^<>]*)>$", head)
        name = head[:template.start()] if template else head
        family = next((p for p in f.families if name.startswith(p) and len(name) > len(p)
                       and (name[len(p)].isupper() or name[len(p)].isdigit())), None)
        if family:
            if template:
                if any(c.startswith(name) for c in f.ctests):
                    return []
                return [f"`{t}`: no CTest test begins with {name}"]
            if name in f.ctests:
                return []
            return [f"`{t}`: no CTest test of that name (`ctest -N`)"]
        if name in f.ctests or name in f.gtest_suites:
            return []
        missing = [w for w in name.replace("~", "").split("::") if w not in f.words]
        if missing:
            return [f"`{t}`: no file of the repository spells {', '.join(missing)}"]
        return []

    def gtest_pattern(self, pattern):
        if not self.facts.gtests:
            return [f"`{pattern}`: a test name, and no GoogleTest listing was given"]
        glob = glob_of(pattern) or pattern
        if self.facts.gtest_matches(glob) or pattern in self.facts.gtest_sources:
            return []
        return [f"`{pattern}`: no GoogleTest test matches it (`--gtest_list_tests`)"]

    def gtest_filter(self, value):
        positive, _, negative = value.partition("-")
        problems = []
        for pattern in positive.split(":") + negative.split(":"):
            if pattern and not self.facts.gtest_matches(pattern):
                problems.append(f"--gtest_filter pattern `{pattern}` matches no GoogleTest test")
        return problems

    def path(self, t):
        f = self.facts
        if t.startswith(("/", "~", "$")) or "$" in t:
            return []
        t = re.sub(r"/(\.\.\.|…)$", "", t)
        first = t.split("/", 1)[0]
        if first in f.build_folders or re.match(r"^build(-\w+)?$", first):
            problem = f.build_path_problem(t)
            return [problem] if problem else []
        if f.path_exists(t):
            return []
        return [f"`{t}`: no such file or folder in the repository"]

    @staticmethod
    def project_shaped(token):
        """A token that names one of the project's programs: a relative path, bvm, bvm_*."""
        return (("/" in token and PLAIN_PATH.match(token) is not None and not token.startswith("/"))
                or token == "bvm" or token.startswith("bvm_"))

    def code(self, text):
        """A code span of C++ (a table row, a call): the identifiers it names; None for others."""
        if not re.match(r"^(\{|[A-Za-z_][\w:]*\()", text):
            return None
        text = re.sub(r"//.*$", "", text)
        text = re.sub(r"<[^<>]*>|\.\.\.", " ", text)
        problems = []
        for name in dict.fromkeys(WORD.findall(text)):
            problems += self.word(name)
        return problems

    def command(self, text, block):
        """A command line; block: from a code block, where each line is one."""
        if not block:
            code = self.code(text)
            if code is not None:
                return code
        try:
            lexer = shlex.shlex(text, posix=True, punctuation_chars="|&;()<>")
            lexer.whitespace_split = True
            tokens = list(lexer)
        except ValueError:
            return []
        segments, current = [], []
        for token in tokens:
            if token in OPERATORS or set(token) <= set("|&;()<>"):
                segments.append(current)
                current = []
            else:
                current.append(token)
        segments.append(current)
        problems = []
        for n, segment in enumerate(segments):
            while segment and ASSIGNMENT.match(segment[0]):
                problems += self.word(ASSIGNMENT.match(segment[0]).group(1))
                segment = segment[1:]
            if not segment:
                continue
            if segment[0] in WRAPPERS:
                # taskset -c 0-3 ctest ..., xvfb-run -s "..." build/game/bvm_shots ...: the wrapped program.
                inner = next((i for i, t in enumerate(segment) if i and (self.project_shaped(t) or t == "ctest")), None)
                if inner is not None:
                    segment = segment[inner:]
            program = segment[0]
            project = self.project_shaped(program)
            if n == 0 and not project and program not in SHELL_TOOLS | WRAPPERS:
                # No command: a line of a block that is none names nothing; a span may still
                # name an option, a script or identifiers.
                if block:
                    return problems
                if program.startswith("-") and len(program) > 1:
                    return problems + self.option(program)
                if program.endswith((".sh", ".py")):
                    return problems + self.token(program)
                if all(IDENTIFIER.match(t) for t in segment):
                    return problems + [p for t in segment for p in self.identifier(t)]
                return problems
            if project:
                problems += self.project_command(program, segment[1:])
            elif program == "ctest":
                problems += self.ctest_arguments(segment[1:])
            else:
                problems += self.plain_arguments(segment[1:])
        return problems

    def resolve_program(self, program):
        """(file, problem) for a project program."""
        f = self.facts
        if "/" not in program:
            path = f.programs.get(program)
            return (path, None) if path else (None, f"`{program}`: the build makes no program of that name")
        name = program[2:] if program.startswith("./") else program
        first = name.split("/", 1)[0]
        if first in f.build_folders or re.match(r"^build(-\w+)?$", first):
            problem = f.build_path_problem(name, program=True)
            local = os.path.join(f.build, name.partition("/")[2])
            # A program of another configuration (a fuzz target) has no file here to read.
            return (local if not problem and os.path.isfile(local) else None), problem
        path = os.path.join(f.root, name)
        if name in f.paths and os.access(path, os.X_OK):
            return path, None
        return None, f"`{program}`: no such program in the repository"

    def project_command(self, program, arguments):
        path, problem = self.resolve_program(program)
        if problem:
            return [problem]
        if not path:
            return self.plain_arguments([a for a in arguments if not a.startswith("-")])
        with open(path, "rb") as handle:
            data = handle.read()
        forwards = not data.startswith(b"\x7fELF") and any(
            re.search(rb"\bctest\b", line) and b'"$@"' in line for line in data.split(b"\n"))
        if forwards:
            return self.ctest_arguments(arguments)
        problems = []
        for argument in arguments:
            argument = argument.strip("[]")
            if argument.startswith("-") and argument != "--":
                name = argument.split("=", 1)[0]
                if name.startswith("--gtest_"):
                    if name == "--gtest_filter":
                        problems += self.gtest_filter(argument.split("=", 1)[1] if "=" in argument else "")
                elif name.encode() not in data:
                    problems.append(f"`{program} {argument}`: {os.path.basename(program)} has no option {name}")
            else:
                problems += self.plain_arguments([argument])
        return problems

    def ctest_arguments(self, arguments):
        f = self.facts
        problems = []
        i = 0
        while i < len(arguments):
            argument = arguments[i]
            value = arguments[i + 1] if i + 1 < len(arguments) else ""
            if argument in ("-R", "--tests-regex", "-E", "--exclude-regex"):
                if not any(re.search(value, t) for t in f.ctests):
                    problems.append(f"`ctest {argument} {value}`: no CTest test matches it")
                i += 2
            elif argument in ("-L", "--label-regex", "-LE", "--label-exclude"):
                if not any(re.search(value, label) for label in f.labels):
                    problems.append(f"`ctest {argument} {value}`: no CTest label matches it")
                i += 2
            else:
                problems += self.plain_arguments([argument])
                i += 1
        return problems

    def plain_arguments(self, arguments):
        problems = []
        for argument in arguments:
            if argument.startswith("--gtest_filter="):
                problems += self.gtest_filter(argument.split("=", 1)[1])
            elif "/" in argument and PLAIN_PATH.match(argument) and not argument.startswith(("/", "-", "[")):
                problems += self.path(argument)
        return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="a built test build folder")
    parser.add_argument("--gtest", required=True, help="its GoogleTest program")
    parser.add_argument("--ctest", default="ctest", help="the ctest program")
    parser.add_argument("pages", nargs="*", help="pages, relative to the repository (default: all)")
    args = parser.parse_args()
    facts = Facts(ROOT, args.build, args.gtest, args.ctest)
    checker = Checker(facts)
    pages = args.pages or facts.pages
    stale = 0
    for page in pages:
        text = open(os.path.join(ROOT, page), encoding="utf-8").read()
        for number, message in checker.check(text, page):
            print(f"{page}:{number}: {message}")
            stale += 1
    print(f"docs_check: {len(pages)} pages, {stale} stale names")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
