#!/usr/bin/env python3
"""scripts/docs_check.py against small pages: each stale name is found, and only it, and a true
page passes; the real repository and its build answer.

    tests/scripts/docs_check_test.py BUILD_DIR TEST_BINARY [CTEST]
"""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import docs_check  # noqa: E402

BUILD, GTEST = sys.argv[1], sys.argv[2]
CTEST = sys.argv[3] if len(sys.argv) > 3 else "ctest"

# Each kind of name the pages hold, true.
TRUE_PAGE = textwrap.dedent("""\
    # A true page

    `ProgramClasses.TableAndRegistryMatchBothWays` and the rest of `ProgramClasses.*`, the run
    `NetGameLanRecipe` (`tests/netgame/lan_recipe.sh`), the chapter runs `DesktopPlayChapter<N>`
    such as `DesktopPlayChapter7`, the suite `LocalPilot` and its `LostAtWave`; the files
    `src/app/ProgramClasses.cpp`, `game/session/GameField.h`, `tests/app/golden/`,
    `src/app/classes/<Folder>Classes.cpp`, `docs/game-wave*.png`, `start_game.sh`, the build's
    `build-test/game/`, `build/tools/settings/bvm_settings`, `build-fuzz/corpus` and the fuzz build's
    `build-fuzz/NetDatagramFuzzer crash-1`, the program folder's `BVM.dat.1252` and the data
    folder's `BVM.cfg`, `crash.BVM.log` and `BVM.pro.W…`;
    `./test.sh
    -L desktop`, `ctest -R '^DesktopPlayChapter8$'`, `bvm_savegame --planet-level=3`, `bvm -U3stop`,
    `bvm_settings allowCheats on`, `-DBVM_FUZZ=ON`, `FUZZ_SEED=0`, `[OxaNetwork]`,
    [the testing page](testing.md), [a heading](adding-a-class.md#the-row), [the README](../README.md).

    - A list item's `scripts/fuzz.sh SECONDS [TARGET...]`.

        BVM_WRITE_GOLDEN=1 build-test/bvm_tests --gtest_filter='ProgramClasses.*:ProgramCalls.*'

    ```sh
    git diff --stat tests/app/golden/
    taskset -c 0-9 ctest -R ProgramClassesTree -j 6
    ```
    """)

# (what, page, the problems: one fragment of each message, in the page's order)
CASES = [
    ("a true page", TRUE_PAGE, []),
    ("what names nothing", textwrap.dedent("""\
        Prose names nothing: NoSuchThing.cpp, ProgramCallz.Nothing. Nor do `while :; do :; done`,
        `0.75`, `127.0.0.1`, `a.b.c.d:port`, `{1, 2},  // NoSuchThing`, `.cpp`, `http://x.example/y`,
        `ci phase: NAME took N s` or `$XDG_DATA_HOME/NoSuch/`.

        ```cpp
        NoSuchThing thing;  // fenced code of another kind
        ```
        """), []),
    ("a stale test name, a stale path and a stale command", textwrap.dedent("""\
        `ProgramCalls.EveryDeclaredArgumentRefusesWhatItCannotTake` checks it, in
        `src/app/NoSuchClasses.cpp`; run `scripts/no_such_check.sh 20`.
        """), ["`ProgramCalls.EveryDeclaredArgumentRefusesWhatItCannotTake`: no GoogleTest test",
               "`src/app/NoSuchClasses.cpp`: no such file",
               "`scripts/no_such_check.sh`: no such program"]),
    ("a filter that leaves out what it names", textwrap.dedent("""\
        ```sh
        BVM_WRITE_GOLDEN=1 build-test/bvm_tests --gtest_filter='ProgramClasses.*:ProgramCallz.*'
        ```
        """), ["pattern `ProgramCallz.*` matches no GoogleTest test"]),
    ("a CTest test, a regex and a label that match none", textwrap.dedent("""\
        `DesktopPlayChapter13`, `DesktopNoSuchRun<N>`, `ctest -R '^NoSuchTest$'` and `./test.sh -L
        nosuchlabel`.
        """), ["`DesktopPlayChapter13`: no CTest test", "`DesktopNoSuchRun<N>`: no CTest test begins",
               "`ctest -R ^NoSuchTest$`: no CTest test", "`ctest -L nosuchlabel`: no CTest label"]),
    ("names the code no longer has", textwrap.dedent("""\
        `WithoutWaveClass` and `NoSuchWave::controller()`, `BVM_NO_SUCH=1`, the row
        `{"NoSuchRow", &make<FoodBubble>}` and `OXA_NO_SUCH_MACRO(FoodBubble, Enemy, ...)`.
        """), ["`WithoutWaveClass`: no file of the repository spells WithoutWaveClass", "spells NoSuchWave",
               "`BVM_NO_SUCH`: no file", "`NoSuchRow`: no file", "`OXA_NO_SUCH_MACRO`: no file"]),
    ("files and folders gone", textwrap.dedent("""\
        `no_such_run.sh`, `BVM.nosuch`, `tests/game/NoSuch<Kind>Test.cpp`, `build-test/tools/nosuch/`,
        `build-nosuch/game/` and [a page](nosuch.md), [a heading](testing.md#no-such-heading).
        """), ["`no_such_run.sh`: no file", "`BVM.nosuch`: no file", "NoSuch<Kind>Test.cpp`: no such file",
               "`build-test/tools/nosuch/` is not made by the build", "`build-nosuch/` is no build folder",
               "no docs/nosuch.md in the repository", "testing.md has no heading #no-such-heading"]),
    ("programs and options that do not exist", textwrap.dedent("""\
        `bvm_nosuch --classes`, `bvm_savegame --no-such-level=2`, `build/game/bvm_nosuch docs`,
        `build-fuzz/NoSuchFuzzer -runs=1` and

            build-test/tools/nosuch/bvm_nosuch
        """), ["`bvm_nosuch`: the build makes no program", "bvm_savegame has no option --no-such-level",
               "`build/game/bvm_nosuch` is not made by the build", "`build-fuzz/NoSuchFuzzer` is not made",
               "`build-test/tools/nosuch/bvm_nosuch` is not made by the build"]),
]


class DocsCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.checker = docs_check.Checker(docs_check.Facts(ROOT, BUILD, GTEST, CTEST))

    def test_each_stale_name_is_found_and_only_it(self):
        for what, page, wanted in CASES:
            with self.subTest(what):
                found = [message for _, message in self.checker.check(page, "docs/fixture.md")]
                self.assertEqual(len(found), len(wanted), "\n".join(found))
                for message, fragment in zip(found, wanted):
                    self.assertIn(fragment, message)

    def test_each_problem_names_its_line(self):
        page = "# Title\n\nline three `NoSuchName1`\nand a span over\n`scripts/no_such.sh\n--flag` here\n"
        lines = [number for number, _ in self.checker.check(page, "docs/fixture.md")]
        self.assertEqual(lines, [3, 5])

    def test_the_program_fails_on_a_stale_page_and_passes_a_true_one(self):
        true_page = "`ProgramClasses.*` in `src/app/ProgramClasses.cpp`, run by `./test.sh -L desktop`.\n"
        for what, page, stale in (("a true page", true_page, 0), (CASES[2][0], CASES[2][1], len(CASES[2][2]))):
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "page.md")
                with open(path, "w", encoding="utf-8") as out:
                    out.write(page)
                run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "docs_check.py"), "--build", BUILD,
                                      "--gtest", GTEST, "--ctest", CTEST, path], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if stale else 0, run.stdout + run.stderr)
                self.assertEqual(run.stdout.count(path + ":"), stale, run.stdout)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
