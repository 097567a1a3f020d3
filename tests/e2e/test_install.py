# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT

"""The game as a player installs it: `cmake --install` into a prefix, its desktop entry, icons,
AppStream data and manual pages, the installed game started from another directory, and the
Debian package as lintian judges it.

Run: /usr/bin/python3 tests/e2e/test_install.py path/to/kluckerhof [more programs]

The given binary is a development build, which reads its assets from the working directory,
so this script makes a build for installing of its own, in install-test/ beside that binary.
"""

import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

BINARY = None
CAPTION = "Kluckerhof! \N{CHICKEN}"
# What the game loads; the picture sources and the icon have no place in its data folder.
ASSETS = ["BG.png", "GameOverScreen.png", "WinScreen.png", "chickensleep.png", "chickensleep1.png",
          "chicken0.png", "chicken1.png", "chicken2.png", "chicken3.png",
          "place.wav", "match.wav", "win.wav", "gameover.wav", "intro.wav", "end.wav", "music.wav"]
APPSTREAM_ID = "io.github.kluckerhof.kluckerhof"
METAINFO = f"share/metainfo/{APPSTREAM_ID}.metainfo.xml"
INSTALLED = sorted(["games/kluckerhof",
                    "share/applications/kluckerhof.desktop",
                    "share/icons/hicolor/256x256/apps/kluckerhof.png",
                    "share/icons/hicolor/scalable/apps/kluckerhof.svg",
                    METAINFO,
                    "share/man/man6/kluckerhof.6.gz",
                    "share/man/de/man6/kluckerhof.6.gz",
                    "share/doc/kluckerhof/copyright",
                    "share/doc/kluckerhof/changelog.Debian.gz",
                    "share/lintian/overrides/kluckerhof"]
                   + [f"share/games/kluckerhof/assets/{name}" for name in ASSETS])
LIBRARIES = ["libc6", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0",
             "libsdl2-gfx-1.0-0", "fonts-dejavu-core", "fonts-dejavu-extra"]


def run(args, log, **kwargs):
    """Run a step of the build; on failure the assertion shows the end of its output."""
    with open(log, "a") as out:
        out.write(f"\n$ {' '.join(args)}\n")
        out.flush()
        done = subprocess.run(args, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, **kwargs)
    if done.returncode != 0:
        with open(log) as f:
            tail = f.read()[-4000:]
        raise AssertionError(f"{' '.join(args)} failed with {done.returncode}:\n{tail}")


def tool(name):
    """The path of a program the checks need; a missing one fails the test, it never skips it."""
    path = shutil.which(name)
    if path is None:
        raise AssertionError(f"{name} is not installed; tools/setup installs it from tools/packages.txt")
    return path


def files_below(root):
    return sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs)


def desktop_entry(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return keys


def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        return next(line.split("=", 1)[1].strip() for line in f if line.startswith("CMAKE_PROJECT_VERSION:"))


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build = os.path.join(os.path.dirname(os.path.abspath(BINARY)), "install-test")
        cls.prefix = os.path.join(cls.build, "prefix")
        os.makedirs(cls.build, exist_ok=True)
        log = os.path.join(cls.build, "steps.log")
        open(log, "w").close()
        started = time.monotonic()

        def configure(prefix):
            # Ninja recompiles only the one source whose definitions name the prefix.
            run(["cmake", "-S", harness.PROJECT_ROOT, "-B", cls.build, "-G", "Ninja",
                 "-DCMAKE_BUILD_TYPE=Release", "-DKLUCKERHOF_PACKAGE=ON", "-DBUILD_TESTING=OFF",
                 f"-DCMAKE_INSTALL_PREFIX={prefix}"], log)
            run(["cmake", "--build", cls.build, "-j2"], log)

        configure(cls.prefix)
        shutil.rmtree(cls.prefix, ignore_errors=True)
        run(["cmake", "--install", cls.build], log)

        # The package is built for /usr, where its compiled-in data folder points.
        configure("/usr")
        for old in glob.glob(os.path.join(cls.build, "kluckerhof_*.deb")):
            os.remove(old)
        run(["cpack", "-G", "DEB"], log, cwd=cls.build)
        debs = glob.glob(os.path.join(cls.build, "kluckerhof_*.deb"))
        if len(debs) != 1:
            raise AssertionError(f"cpack should make one kluckerhof_*.deb, made {debs}")
        cls.deb = debs[0]
        print(f"build, install and package: {time.monotonic() - started:.1f} s, "
              f"{os.path.getsize(cls.deb)} bytes", file=sys.stderr)

    # --- cmake --install --------------------------------------------------------------

    def test_installed_files(self):
        self.assertEqual(files_below(self.prefix), INSTALLED)
        self.assertTrue(os.access(os.path.join(self.prefix, "games/kluckerhof"), os.X_OK))

    def test_desktop_entry(self):
        path = os.path.join(self.prefix, "share/applications/kluckerhof.desktop")
        checked = subprocess.run([tool("desktop-file-validate"), path], capture_output=True, text=True)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))
        keys = desktop_entry(path)
        for key, value in {"Type": "Application", "Name": "Kluckerhof!", "Name[de]": "Kluckerhof!",
                           "Exec": os.path.join(self.prefix, "games/kluckerhof"), "Icon": "kluckerhof",
                           "Terminal": "false",
                           "Categories": "Game;LogicGame;"}.items():
            self.assertEqual(keys.get(key), value, key)
        self.assertIn("Hühner", keys.get("Comment", ""), "the main comment is German")
        self.assertEqual(keys.get("Comment[de]"), keys.get("Comment"))
        self.assertIn("chickens", keys.get("Comment[en]", ""))

    def test_icons(self):
        with open(os.path.join(self.prefix, "share/icons/hicolor/256x256/apps/kluckerhof.png"), "rb") as f:
            header = f.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")), (256, 256))
        # The theme holds the icon alone, so it may not draw from other files.
        root = ET.parse(os.path.join(self.prefix, "share/icons/hicolor/scalable/apps/kluckerhof.svg")).getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        outside = [value for el in root.iter() for name, value in el.attrib.items()
                   if name.endswith("href") and not value.startswith("#")]
        self.assertEqual(outside, [], "the scalable icon refers to other files")

    def test_installed_game_starts_from_root(self):
        # As a menu would: the entry's command, from a directory without assets.
        program = desktop_entry(os.path.join(self.prefix, "share/applications/kluckerhof.desktop"))["Exec"]
        self.assertTrue(os.access(program, os.X_OK), program)
        with harness.game(program, cwd="/") as g:
            self.assertEqual(harness.caption(g), CAPTION)
            # The story screen shows the game-over picture at its own size: the pictures were found.
            shot = harness.screenshot(g, "install-intro")
            picture = harness.read_png(os.path.join(self.prefix, "share/games/kluckerhof/assets/GameOverScreen.png"))
            rows = 400 * 712 * 3
            self.assertTrue(shot.rgb[:rows] == picture.rgb[:rows], "the intro picture differs")
            harness.close_window(g)
            status = harness.wait_exit(g)
            self.assertEqual(status, 0, harness.output(g)[1])

    def test_appstream_metainfo(self):
        path = os.path.join(self.prefix, METAINFO)
        checked = subprocess.run([tool("appstreamcli"), "validate", "--pedantic", "--no-net", "--no-color", path],
                                 capture_output=True, text=True)
        report = checked.stdout + checked.stderr
        # Not a single remark at any level, pedantic ones included.
        issues = [line for line in report.splitlines() if re.match(r"^[EWIP]: ", line)]
        self.assertEqual((checked.returncode, issues), (0, []), report)

        root = ET.parse(path).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"

        def texts(tag):
            return {el.get(lang, "en"): "".join(el.itertext()).strip() for el in root.findall(tag)}

        self.assertEqual(root.get("type"), "desktop-application")
        self.assertEqual(root.findtext("id"), APPSTREAM_ID)
        self.assertEqual((root.findtext("metadata_license"), root.findtext("project_license")), ("MIT", "MIT"))
        self.assertEqual(texts("name"), {"en": "Kluckerhof!", "de": "Kluckerhof!"})
        self.assertIn("chickens", texts("summary")["en"])
        self.assertIn("Hühner", texts("summary")["de"])
        paragraphs = texts("description/p")
        self.assertIn("chickens", paragraphs["en"])
        self.assertIn("Hühner", paragraphs["de"])
        self.assertEqual(root.find("content_rating").get("type"), "oars-1.1")

        # It describes what is installed beside it: the menu entry, its categories, the program.
        entry = desktop_entry(os.path.join(self.prefix, "share/applications/kluckerhof.desktop"))
        self.assertEqual(root.findtext("launchable[@type='desktop-id']"), "kluckerhof.desktop")
        categories = [el.text for el in root.findall("categories/category")]
        self.assertEqual(categories, [c for c in entry["Categories"].split(";") if c])
        self.assertEqual([el.text for el in root.findall("provides/binary")], [os.path.basename(entry["Exec"])])
        newest = root.find("releases/release")
        self.assertEqual(newest.get("version"), project_version(self.build), "the newest release is this version")
        self.assertRegex(newest.get("date", ""), r"^\d{4}-\d{2}-\d{2}$")

    def test_manual_pages(self):
        # What the page must tell, in each language: the program, where the high scores live, the exit status.
        pages = {"man/man6": ["kluckerhof - puzzle game", "CONTROLS", "EXIT STATUS", "highscores.json"],
                 "man/de/man6": ["kluckerhof - Legespiel", "Hühner", "STEUERUNG", "EXIT-STATUS", "highscores.json"]}
        env = {**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"}
        for folder, wanted in pages.items():
            with self.subTest(folder):
                page = os.path.join(self.prefix, "share", folder, "kluckerhof.6.gz")
                shown = subprocess.run([tool("man"), "--warnings", "-E", "UTF-8", "-l", page],
                                       capture_output=True, text=True, env=env)
                self.assertEqual((shown.returncode, shown.stderr), (0, ""))
                text = shown.stdout
                for phrase in wanted + [f"Kluckerhof! {project_version(self.build)}"]:
                    self.assertIn(phrase, text)

    # --- the Debian package -----------------------------------------------------------

    def test_lintian(self):
        checked = subprocess.run([tool("lintian"), "--fail-on", "error,warning", self.deb],
                                 capture_output=True, text=True)
        report = checked.stdout + checked.stderr
        complaints = [line for line in report.splitlines() if re.match(r"^[EW]: ", line)]
        self.assertEqual((checked.returncode, complaints), (0, []), report)

    def test_package_contents(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], capture_output=True, text=True, check=True).stdout
        paths = [line.split()[-1] for line in listing.splitlines()]
        outside = [p for p in paths if not p.startswith("./usr/")]
        self.assertEqual(outside, [], "everything belongs below /usr")
        files = sorted(p[len("./usr/"):] for p in paths if not p.endswith("/"))
        self.assertEqual(files, INSTALLED)

    def test_package_fields(self):
        def field(name):
            return subprocess.run(["dpkg-deb", "-f", self.deb, name], capture_output=True, text=True,
                                  check=True).stdout.strip()

        # The Debian revision is the changelog's: its newest entry names this very version.
        with tempfile.TemporaryDirectory(prefix="kluckerhof-deb-") as unpacked:
            subprocess.run(["dpkg-deb", "-x", self.deb, unpacked], check=True)
            with gzip.open(os.path.join(unpacked, "usr/share/doc/kluckerhof/changelog.Debian.gz"), "rt") as f:
                newest = f.readline()
        self.assertEqual(field("Package"), "kluckerhof")
        self.assertRegex(field("Version"), rf"^{re.escape(project_version(self.build))}-\d+$")
        self.assertTrue(newest.startswith(f"kluckerhof ({field('Version')}) "), newest)
        self.assertEqual(field("Section"), "games")
        self.assertRegex(field("Maintainer"), r"^[^<>]+ <[^<>@]+@[^<>]+>$")
        description = field("Description")
        self.assertIn("puzzle game", description)
        self.assertIn("Legespiel", description)
        depends = [d.split()[0] for d in field("Depends").split(", ")]
        missing = [lib for lib in LIBRARIES if lib not in depends]
        self.assertEqual(missing, [], f"Depends: {depends}")

    def test_packaged_game_reads_usr_share(self):
        # Run the packaged binary unpacked elsewhere, from the project root: neither its own folder
        # nor the working directory may serve, so it must stop at the first picture under /usr.
        if os.path.exists("/usr/share/games/kluckerhof"):
            self.skipTest("a kluckerhof package is installed on this machine")
        with tempfile.TemporaryDirectory(prefix="kluckerhof-deb-") as unpacked:
            subprocess.run(["dpkg-deb", "-x", self.deb, unpacked], check=True)
            env = {**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy", "HOME": unpacked}
            done = subprocess.run([os.path.join(unpacked, "usr/games/kluckerhof")], cwd=harness.PROJECT_ROOT,
                                  env=env, capture_output=True, text=True, timeout=harness.EXIT_TIMEOUT,
                                  stdin=subprocess.DEVNULL)
        self.assertGreater(done.returncode, 0, done.stderr)
        self.assertIn("/usr/share/games/kluckerhof/assets/BG.png", done.stderr)


if __name__ == "__main__":
    BINARY = harness.binaries_from_argv(sys.argv)[0]
    unittest.main(verbosity=2)
